/*
 * Registers the speed track; a partial "cost" without costExponent gets 1.8, not this track's 1.4.
 */
#include "game/settings/upgrade_settings_speed.h"

namespace game {

void UpgradeSettingsSpeed::AddMappings() {
  AddMapping("cost", cost, false);
  AddMapping("affect", affect, false);
  AddMapping("baseAffect", baseAffect, false);
  AddMapping("maxLevel", maxLevel, false);
  AddMapping("rvHeat", rvHeat, false);
}

}  // namespace game
