#include "game/ai/ai_player.h"

namespace game {

void AIPlayer::Awake() {
  isAI = true;
  BasePlayer::Awake();
}

}  // namespace game
