#pragma once
// UpgradeSettingsGroup: the three upgrade tracks and the highlight rule of their buttons.

#include "game/settings/upgrade_settings_battery.h"
#include "game/settings/upgrade_settings_offline.h"
#include "game/settings/upgrade_settings_speed.h"

namespace game {

class UpgradeSettingsGroup : public ServerObject {
 public:
  UpgradeSettingsBattery battery;  ///< "battery": the round length track
  UpgradeSettingsSpeed speed;      ///< "speed": the speed track
  UpgradeSettingsOffline offline;  ///< "offline": the offline earnings track
  int bubbleFrequency =
      3;  ///< "bubbleFrequency": affordable round ends in a row before a button is highlighted

  void AddMappings() override;
};

}  // namespace game
