#pragma once
// AutoplayBot: plays rounds by itself, as a player would, for soak tests and demos. It walks the
// whole loop through the screens' own buttons: at the main menu it buys the cheapest upgrade it
// can afford and taps play; it winds the boost offer's dial and takes the boost when the offer
// shows; in the round it steers with a held pointer drag through the input system towards the
// nearest thing its vacuum may swallow (keeping clear of holes and map edges), and when screen
// pictures are taken it opens and closes the pause panel in its first round; it collects the reward, and once
// the payout has brought it back to the menu it reports the round in one line with the wallet.

#include <string>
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
  static constexpr double kMenuPause = 1.0;        ///< real seconds at the menu before tapping play
  static constexpr double kAfterRoundPause = 3.0;  ///< real seconds after a round before the reward is taken
  static constexpr double kMenuAfterRoundPause =
      4.0;                                       ///< real seconds at the menu after a payout (its flourish)
  static constexpr double kWindSeconds = 2.5;    ///< real seconds spent winding the boost offer's dial
  static constexpr double kPauseAt = 6.0;        ///< real seconds into the first round the pause panel opens
  static constexpr double kPauseSeconds = 1.0;   ///< and how long it stays open
  static constexpr double kScreenLookSeconds = 1.2;  ///< real seconds between two steps of the screens' visit
  static constexpr double kLastLookSeconds = 3.0;    ///< with pictures on: real seconds at the menu before stopping
  static constexpr double kBeginTimeout = 60.0;  ///< real seconds a round may take to begin before a retry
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
  enum class Phase { AtMenu, Loading, InRound, AfterRound, Payout };
  /// What the round line reports, taken when the round ends (the line waits for the payout).
  struct RoundReport {
    std::string map;
    int sizeClass = 0;
    double score = 0.0;
    int pickups = 0;
    int total = 0;
    bool won = false;
    std::vector<std::string> rivals;  // one line per rival that played, as the round ended
  };
  struct Box {
    glm::vec3 min, max;
  };
  void RoundEnded(bool won);
  void AtMenu(double now, double inPhase);
  void Loading(double now, double inPhase);
  void Paid();
  /// The menu's upgrade panel: taps the cheapest track the wallet can pay for, if any.
  void VisitUpgrades();
  /// The other menu screens: after the first round the bot opens the skin shop, looks at it,
  /// closes it, then does the same with the settings panel and the map picker, a step each
  /// kScreenLookSeconds.
  /// False while the visit still goes on (play waits for it).
  bool VisitOtherScreens(double now);
  /// Winds the boost offer's dial with the pointer: one step of a circle per frame.
  void Wind(double inWind);
  void PauseOnce(double inPhase);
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
  bool visited_ = false;        // the menu's screens were visited in this menu stay
  int screensStep_ = 0;         // the next step of the screens' visit
  double screensStepAt_ = 0.0;  // real time of the last step taken
  double quitAt_ = -1.0;        // real time to stop at once the rounds are played, -1: playing on
  double boostSeenAt_ = -1.0;   // real time the boost offer was first seen open, -1: not yet
  bool boostPressed_ = false;   // the boost button has been pressed for this offer
  bool winding_ = false;        // the pointer is held on the boost dial
  bool pausedOnce_ = false;     // the pause panel has been opened and closed
  double pauseOpenedAt_ = 0.0;  // time into the round the pause panel opened
  RoundReport report_;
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
