#pragma once
// AutoplayBot: plays rounds by itself, as a player would, for soak tests and demos. It taps
// play at the menu, steers with pointer drags through the input system while a round runs,
// and starts the next round a little while after one ends.

#include "engine/core/component.h"
#include "game/match/i_game_event_receiver.h"

namespace app {

class AutoplayBot final : public engine::Behaviour, public game::IGameEventReceiver {
 public:
  static constexpr double kMenuPause = 1.0;         ///< real seconds at the menu before tapping play
  static constexpr double kAfterRoundPause = 3.0;   ///< real seconds after a round before the next
  static constexpr double kSteerTurnSeconds = 2.5;  ///< real seconds for one loop of the steering drag
  static constexpr double kBeginTimeout = 60.0;  ///< real seconds a round may take to begin before a retry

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
  void RoundEnded(bool won);
  void Steer();

  Phase phase_ = Phase::AtMenu;
  double phaseStart_ = 0.0;
  int roundsStarted_ = 0;
  int roundsFinished_ = 0;
  bool dragging_ = false;
};

}  // namespace app
