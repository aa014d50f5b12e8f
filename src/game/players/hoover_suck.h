#pragma once
// HooverSuck: the suction area in front of a vacuum's nozzle. Every physics step it pulls the
// pickups of its owner's class or smaller towards the nozzle mouth, breaks buildings of that
// class, turns passing traffic into pickups and, when players may eat each other, drags smaller
// rivals and their hoses in.
//
// Overlap queries cost the most, so each category is polled at most every 0.2 game seconds into
// buffers owned by the component; the steps in between push what the last poll found. Nothing
// here allocates per step.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class BoxCollider;
class Collider;
class PhysicsWorld;
}  // namespace engine

namespace game {

class BasePlayer;

class HooverSuck : public engine::Behaviour {
 public:
  static constexpr int kPickupCapacity = 32;
  static constexpr int kPlayerCapacity = 4;
  static constexpr int kCarCapacity = 4;
  static constexpr double kPollSeconds = 0.2;      ///< game seconds between two polls of a category
  static constexpr float kHosePullSeconds = 0.5f;  ///< a hose pull not renewed for this long lapses
  static constexpr float kPlayerPullFactor = 1.2f;

  using PollBuffer4 = std::array<engine::Ref<engine::Collider>, kPlayerCapacity>;

  engine::Ref<engine::SceneObject> suctionPoint;  ///< the nozzle mouth; everything is pulled towards it
  float suctionForce = 8.0f;                      ///< pull on pickups; the settings' value replaces it
  engine::Ref<engine::BoxCollider> box;           ///< size and centre offset of the suction area
  PollBuffer4 playerPoll;                         ///< last poll of player bodies
  PollBuffer4 playerPollBodies;                   ///< last poll of hose segments
  int numPlayerPoll = 0;
  int numPlayerPollBodies = 0;
  float lastPlayerPoll = 0.0f;
  std::array<engine::Ref<engine::Collider>, kCarCapacity> carPoll;  ///< last poll of cars
  int numCarPoll = 0;
  float lastCarPoll = 0.0f;
  engine::Ref<BasePlayer> ply;  ///< the owner, the nearest player among the parents
  float lastPollTime = 0.0f;
  int numPolledItems = 0;
  std::array<engine::Ref<engine::Collider>, kPickupCapacity> pickupsPoll;  ///< last poll of pickups

  /// The world box the area covers now: centre and half extents.
  void SuctionArea(glm::vec3& center, glm::vec3& halfExtents) const;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void FixedUpdate() override;

 private:
  template <std::size_t N>
  int Poll(int layer, std::array<engine::Ref<engine::Collider>, N>& into);
  void PullPickups();
  void PullPlayers(float now);
  void ConvertCars();
  glm::vec3 HorizontalDirectionTo(const glm::vec3& from) const;

  engine::PhysicsWorld* physics_ = nullptr;
  std::array<engine::Collider*, kPickupCapacity> scratch_{};  // raw query results, turned into Refs
};

}  // namespace game
