#pragma once
// NewAI: the behaviour of every rival. It hunts the visible pickups it may swallow, creeping up
// on the nearest for up to two seconds while its suction pulls it in; it wanders to navigation
// points (inside the house while small, to the richest outside point once large) or in a random
// direction; and it keeps the round close with score gifts while it is off screen, scaled by its
// intelligence, its size against the human's and the round's progress. A rival that gets nowhere
// for a moment turns away, so it never stays stuck against a wall.

#include <array>
#include <vector>

#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

#include "engine/core/random.h"
#include "engine/core/ref.h"
#include "game/ai/base_state.h"

namespace engine {
class Collider;
}

namespace game {
class Pickup;
}

namespace game::AI {

class NewAI : public BaseState {
 public:
  static constexpr int kSearchCapacity = 16;
  static constexpr float kSearchRadius = 12.0f;
  static constexpr float kCreepDistance = 5.0f;  ///< closer than this the rival creeps up
  static constexpr float kCreepSpeed = 0.05f;    ///< share of full speed while creeping
  static constexpr float kCreepFacing = 0.8f;    ///< dot product needed to keep creeping
  static constexpr float kCreepSeconds = 2.0f;   ///< longest creep before giving up
  static constexpr double kLeadLimit = 200.0;    ///< a lead in the first half that stops gifts
  static constexpr double kTrailLimit = 50.0;    ///< a strong rival this far behind gets more points
  static constexpr float kStuckSeconds = 1.0f;   ///< getting nowhere this long: turn away

  /// Draws the catch-up multiplier once, from `random`.
  explicit NewAI(engine::Random& random);

  glm::vec3 direction{0.0f};                       ///< wanted heading, horizontal
  float nextDirectionChange = 0.0f;                ///< game time after which a new wander direction may come
  float nextCheatTime = 0.0f;                      ///< game time of the next score-gift check
  float nextPickupSearchTime = 0.0f;               ///< game time of the next pickup search
  engine::Ref<Pickup> nearestPickup;               ///< the current target
  std::vector<engine::Ref<Pickup>> nearbyPickups;  ///< suitable pickups of the last search
  std::array<engine::Collider*, kSearchCapacity> radiusTestCollisions{};  ///< the search's buffer
  float decentAIScoringHelp = 1.0f;  ///< catch-up multiplier, in [0.6, 1.1]
  float timeHooveringNearby = 0.0f;  ///< seconds spent creeping up to the target

  /// A fresh draw between (2 - aiScoring) x 0.3 and 0.4.
  float randomCheatTime(AIPlayer& ai) const;
  /// Heads for a navigation point or a random direction; `msg` says why (for reading only).
  void SetRandomDirection(AIPlayer& ai, const char* msg);
  /// Looks for visible pickups the rival may swallow and targets the nearest.
  void FindPickups(AIPlayer& ai);
  /// The gift: a draw between half the class (rounded up) and the class + 2 (excluded), times the
  /// map's intelligence factor, rounded up.
  int Gift(AIPlayer& ai) const;

  void enter(AIPlayer& ai, std::string_view evt, BaseState* lastState) override;
  void frame(AIPlayer& ai) override;
  void fixedFrame(AIPlayer& ai) override;
  std::string debug() const override { return "Idle"; }
  bool steering() const override { return glm::length(direction) > 0.5f; }
  std::string className() const override { return "AI.NewAI"; }

 private:
  void ScoreGift(AIPlayer& ai, float now);
  void SteerAtTarget(AIPlayer& ai, float dt);
  void GiveUp(AIPlayer& ai);
  void WatchProgress(AIPlayer& ai, float now);

  float checkedAt_ = -1.0f;      // game time of the last progress check
  glm::vec3 checkedFrom_{0.0f};  // where the rival stood then
};

}  // namespace game::AI
