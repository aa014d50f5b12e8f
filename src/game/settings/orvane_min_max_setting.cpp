/*
 * Registers both ends of a range; their order is not checked here.
 */
#include "game/settings/orvane_min_max_setting.h"

namespace game {

void OrvaneMinMaxSetting::AddMappings() {
  AddMapping("min", min, false);
  AddMapping("max", max, false);
}

}  // namespace game
