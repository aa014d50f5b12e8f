#pragma once
// AIPlayer: a rival vacuum. It marks itself as AI before its start-up; its state machine,
// steering and identity are the AI issues' to add.

#include "game/players/base_player.h"

namespace game {

class AIPlayer : public BasePlayer {
 public:
  void Awake() override;
};

}  // namespace game
