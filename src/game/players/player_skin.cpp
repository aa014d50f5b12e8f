#include "game/players/player_skin.h"

namespace game {

void PlayerSkin::SetSkin(const std::string& skinName, bool /*forceInit*/) {
  shownSkin_ = skinName;
}

}  // namespace game
