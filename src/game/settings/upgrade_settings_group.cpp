/*
 * Registers the upgrade tracks as nested groups; a track the document omits keeps its values.
 */
#include "game/settings/upgrade_settings_group.h"

namespace game {

void UpgradeSettingsGroup::AddMappings() {
  AddMapping("battery", battery, false);
  AddMapping("speed", speed, false);
  AddMapping("offline", offline, false);
  AddMapping("bubbleFrequency", bubbleFrequency, false);
}

}  // namespace game
