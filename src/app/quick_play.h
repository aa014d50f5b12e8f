#pragma once
// QuickPlay: with a map named on the command line and no bot, the player goes straight into a
// round on that map, and into the next one a little while after each round ends.

#include "engine/core/component.h"
#include "game/match/i_game_event_receiver.h"

namespace app {

class QuickPlay final : public engine::Behaviour, public game::IGameEventReceiver {
 public:
  static constexpr double kAfterRoundPause = 4.0;  ///< real seconds between a round's end and the next

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  void OnLevelBegin() override { waiting_ = false; }
  void OnLevelProgress() override {}
  void OnLevelComplete() override { RoundEnded(); }
  void OnLevelFail() override { RoundEnded(); }

 private:
  void RoundEnded();

  bool waiting_ = true;  // a round is owed
  double dueAt_ = 0.0;   // real time it starts
};

}  // namespace app
