#pragma once
// UpgradeSettingsBattery: the battery track; its effect is the round length in seconds.

#include "game/settings/upgrade_cost_settings.h"

namespace game {

class UpgradeSettingsBattery : public ServerObject {
 public:
  UpgradeCostSettings cost{200.0f, 100.0f, 1.8f, 3.0f};  ///< "cost": the price curve
  float affect = 2.5f;                                   ///< "affect": seconds added per level
  float baseAffect = 30.0f;                              ///< "baseAffect": round length at level 0
  int maxLevel = 40;                                     ///< "maxLevel": highest level; 0 or less: none
  int rvHeat = 2;  ///< "rvHeat": unaffordable round ends before a free level is offered by video

  void AddMappings() override;
};

}  // namespace game
