#pragma once
// UIEndLeaderboard: the end-of-round board, reached through `instance`. Show is the hand-off
// from the round to the dialogs that pay its score out.

#include "engine/core/component.h"

namespace game {

class UIEndLeaderboard : public engine::Behaviour {
 public:
  static inline UIEndLeaderboard* instance = nullptr;

  /// Writes "SHOW END LEADERBOARD" and opens the payout: the character-unlock progress first
  /// when gameplaySettings.useSilhouetteUnlocks holds, else the reward dialog with the human
  /// player's score and "game_over" at once.
  virtual void Show();

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
