#pragma once
// Pickup: a thing on the map that a vacuum can swallow. It carries a size class, the flags that
// change how suction treats it and how it counts, and optional messages for its marker. Its money
// value is drawn from the settings document each time it is swallowed.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class BoxCollider;
class Rigidbody;
}  // namespace engine

namespace game {

class Pickup : public engine::Behaviour {
 public:
  /// The size classes; players use the same numbers and may take a pickup of their own class or
  /// below. There is no 0, and a player's class may grow past MAX.
  enum class SizeClass : std::int32_t {
    TINY = 1,
    SMALL = 2,
    MEDIUM = 3,
    LARGE = 4,
    HUGE = 5,
    MASSIVE = 6,
    SMALL_BUILDING = 7,
    MEDIUM_BUILDING = 8,
    SKYSCRAPER = 9,
    MAX = 10,
  };

  /// Mass every pickup's body gets when it starts.
  static constexpr float kMass = 0.6f;
  /// The layer of collectable things, named "Pickups".
  static constexpr int kPickupsLayer = 13;  // layers::kPickups, without the game set-up header
  /// Game seconds between two out-of-world checks.
  static constexpr double kOutsideCheckSeconds = 0.5;
  /// A pickup below this height has left the world.
  static constexpr float kOutsideHeight = -1.0f;

  SizeClass size = static_cast<SizeClass>(0);  ///< set by the map data; 0 until then
  std::vector<std::string> customMessages;     ///< optional marker messages, one drawn at random
  engine::Ref<engine::Rigidbody> body;         ///< the object's body, found or added at start
  engine::Ref<engine::BoxCollider> collider;   ///< the box collider added at start, if it had none
  bool useMeshCollider = false;                ///< with no collider: a mesh collider, kinematic body
  bool startStatic = false;                    ///< the body starts kinematic until sucked
  bool deParentOnSuck = false;                 ///< the first pull moves it to its grandparent
  bool dampenOnSuck = false;                   ///< set on broken wall pieces
  bool forceOnePoint = false;                  ///< swallowing grows the vacuum by 1 only
  bool dontCountTowardSizeUp = false;          ///< swallowing gives money but no growth
  float extraGravity = 0.0f;                   ///< marks fresh broken pieces; no force reads it
  bool isCar = false;                          ///< valued from the car range; counts for cars
  bool isPerson = false;                       ///< valued from the people range; counts for people
  bool sucked = false;                         ///< suction has taken hold of it at least once

  // Template fields that no behaviour reads; scenes may still set them.
  int pointsMultiplier = 1;
  int idleModeMoneyOverride = 0;
  bool isEiffelTower = false;
  bool isStatueLiberty = false;

  /// The value of this pickup, drawn anew at each call (GameManager::GetPickupValue).
  int GetMoneyValue() const;

  void Reflect(engine::FieldVisitor& v) override;
  /// Sets the body up and hands the pickup to the out-of-world check (PickupWatch).
  void Start() override;
  /// Still: a body held kinematic until suction first takes it. It cannot fall, so the
  /// out-of-world check leaves it alone until then.
  bool still() const { return startStatic && !sucked; }

 private:
  friend class PickupWatch;
  bool watched_ = false;  // in the watch's queue
};

}  // namespace game
