#pragma once
// UpgradeSettingsSpeed: the speed track; its effect is a speed bonus in percent.

#include "game/settings/upgrade_cost_settings.h"

namespace game {

class UpgradeSettingsSpeed : public ServerObject {
 public:
  UpgradeCostSettings cost{10.0f, 100.0f, 1.4f, 0.0f};  ///< "cost": the price curve
  float affect = 2.0f;                                  ///< "affect": percent added per level
  float baseAffect = 2.0f;                              ///< "baseAffect": copied to the track, read by nobody
  int maxLevel = -1;                                    ///< "maxLevel": highest level; 0 or less: none
  int rvHeat = 2;  ///< "rvHeat": unaffordable round ends before a free level is offered by video

  void AddMappings() override;
};

}  // namespace game
