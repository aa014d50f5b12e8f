#include "game/players/player.h"

namespace game {

void Player::Awake() {
  instance = this;
  BasePlayer::Awake();
}

void Player::OnDestroy() {
  if (instance == this) instance = nullptr;
  BasePlayer::OnDestroy();
}

}  // namespace game
