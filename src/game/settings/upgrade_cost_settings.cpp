/*
 * Registers the price curve's four numbers; the track classes nest this group under their "cost"
 * key.
 */
#include "game/settings/upgrade_cost_settings.h"

namespace game {

void UpgradeCostSettings::AddMappings() {
  AddMapping("costBase", costBase, false);
  AddMapping("costMultiplier", costMultiplier, false);
  AddMapping("costExponent", costExponent, false);
  AddMapping("costExpoLevelBoost", costExpoLevelBoost, false);
}

}  // namespace game
