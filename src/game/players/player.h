#pragma once
// Player: the human player's vacuum, reached through `instance`. Steering, camera and the human's
// own reset are the player-control issue's to add.

#include "game/players/base_player.h"

namespace game {

class Player : public BasePlayer {
 public:
  /// The human player of the loaded map, or nullptr.
  static inline Player* instance = nullptr;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
