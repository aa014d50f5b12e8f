#pragma once
// UpgradeSettingsOffline: the offline-earnings track; its effect is money per hour away.

#include "game/settings/upgrade_cost_settings.h"

namespace game {

class UpgradeSettingsOffline : public ServerObject {
 public:
  UpgradeCostSettings cost{100.0f, 100.0f, 1.5f, 0.0f};  ///< "cost": the price curve
  float affect = 100.0f;                                 ///< "affect": money per hour added per level
  float baseAffect = 100.0f;                             ///< "baseAffect": money per hour at level 0
  int maxLevel = -1;                                     ///< "maxLevel": highest level; 0 or less: none
  float minHours = 0.0333f;  ///< "minHours": shortest absence that earns (about two minutes)
  float maxHours = 36.0f;    ///< "maxHours": hours beyond this earn nothing more
  int rvHeat = 2;            ///< "rvHeat": unaffordable round ends before a free level is offered by video

  void AddMappings() override;
};

}  // namespace game
