/*
 * Registers the battery track; a partial "cost" object falls back on the price curve class's own
 * initial values.
 */
#include "game/settings/upgrade_settings_battery.h"

namespace game {

void UpgradeSettingsBattery::AddMappings() {
  AddMapping("cost", cost, false);
  AddMapping("affect", affect, false);
  AddMapping("baseAffect", baseAffect, false);
  AddMapping("maxLevel", maxLevel, false);
  AddMapping("rvHeat", rvHeat, false);
}

}  // namespace game
