/*
 * Registers the size-class tables; each is replaced as a whole array, not merged entry by entry.
 */
#include "game/settings/gameplay_size_settings.h"

namespace game {

void GameplaySizeSettings::AddMappings() {
  AddMapping("levelUpAmounts", levelUpAmounts, false);
  AddMapping("playerSizes", playerSizes, false);
  AddMapping("playerSpeeds", playerSpeeds, false);
}

}  // namespace game
