#pragma once
// AutoplayBot: plays rounds by itself, as a player would, for soak tests and demos. It taps
// play at the menu, steers with a held pointer drag through the input system towards the
// nearest thing its vacuum may swallow (keeping clear of holes and map edges), reports each
// round in one line and starts the next round a little while after one ends.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/match/i_game_event_receiver.h"

namespace game {
class Pickup;
class Player;
}  // namespace game

namespace app {

class AutoplayBot final : public engine::Behaviour, public game::IGameEventReceiver {
 public:
  static constexpr double kMenuPause = 1.0;         ///< real seconds at the menu before tapping play
  static constexpr double kAfterRoundPause = 3.0;   ///< real seconds after a round before the next
  static constexpr double kBeginTimeout = 60.0;     ///< real seconds a round may take to begin before a retry
  static constexpr double kRetargetSeconds = 0.25;  ///< real seconds between two target searches
  static constexpr double kStuckSeconds = 2.0;      ///< a target not come closer to in this long is dropped
  static constexpr double kBlockedSeconds = 0.5;    ///< this long pushing without getting anywhere: side-step
  static constexpr double kSidestepSeconds = 0.7;   ///< how long a side-step lasts

  int roundLimit = -1;  ///< stop the program after this many finished rounds; -1: never

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnLevelBegin() override;
  void OnLevelProgress() override {}
  void OnLevelComplete() override { RoundEnded(true); }
  void OnLevelFail() override { RoundEnded(false); }

  int roundsStarted() const { return roundsStarted_; }
  int roundsFinished() const { return roundsFinished_; }

 private:
  enum class Phase { AtMenu, Loading, InRound, AfterRound };
  struct Box {
    glm::vec3 min, max;
  };
  void RoundEnded(bool won);
  void Steer();
  void FindFallVolumes();
  void ChooseTarget(const game::Player& player, double now);
  bool NearFall(const glm::vec3& at, float margin) const;
  glm::vec3 AvoidFalls(const glm::vec3& from, glm::vec3 direction, float lookahead) const;
  glm::vec3 AroundObstacles(const game::Player& player, const glm::vec3& direction, double now);

  Phase phase_ = Phase::AtMenu;
  double phaseStart_ = 0.0;
  int roundsStarted_ = 0;
  int roundsFinished_ = 0;
  bool dragging_ = false;
  std::vector<Box> falls_;
  engine::Ref<game::Pickup> target_;
  std::vector<engine::Ref<game::Pickup>> givenUp_;
  double lastSearch_ = -1.0;
  double targetSince_ = 0.0;
  float bestDistance_ = 0.0f;
  glm::vec3 wander_{0.0f, 0.0f, 1.0f};
  double checkedAt_ = -1.0;      // real time of the last progress check
  glm::vec3 checkedFrom_{0.0f};  // where the vacuum stood then
  double sidestepUntil_ = -1.0;  // real time a side-step around an obstacle ends
  float sidestepSign_ = 1.0f;
};

}  // namespace app
