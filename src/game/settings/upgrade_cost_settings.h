#pragma once
// UpgradeCostSettings: the four numbers of one upgrade track's price curve.

#include "game/settings/server_object.h"

namespace game {

class UpgradeCostSettings : public ServerObject {
 public:
  UpgradeCostSettings() = default;
  UpgradeCostSettings(float base, float multiplier, float exponent, float expoLevelBoost)
      : costBase(base),
        costMultiplier(multiplier),
        costExponent(exponent),
        costExpoLevelBoost(expoLevelBoost) {}

  float costBase = 200.0f;          ///< "costBase": fixed part of every price
  float costMultiplier = 100.0f;    ///< "costMultiplier": scale of the growing part
  float costExponent = 1.8f;        ///< "costExponent": base of the exponential curve
  float costExpoLevelBoost = 3.0f;  ///< "costExpoLevelBoost": levels added to the exponent

  void AddMappings() override;
};

}  // namespace game
