/*
 * Registers the offline track; a "cost" holding only costBase gets exponent 1.8 and boost 3, not
 * this track's 1.5 and 0.
 */
#include "game/settings/upgrade_settings_offline.h"

namespace game {

void UpgradeSettingsOffline::AddMappings() {
  AddMapping("cost", cost, false);
  AddMapping("affect", affect, false);
  AddMapping("baseAffect", baseAffect, false);
  AddMapping("maxLevel", maxLevel, false);
  AddMapping("minHours", minHours, false);
  AddMapping("maxHours", maxHours, false);
  AddMapping("rvHeat", rvHeat, false);
}

}  // namespace game
