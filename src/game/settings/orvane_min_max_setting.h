#pragma once
// OrvaneMinMaxSetting: a range of two floats; a pickup's score value is drawn inside it.

#include "game/settings/server_object.h"

namespace game {

class OrvaneMinMaxSetting : public ServerObject {
 public:
  OrvaneMinMaxSetting() = default;
  OrvaneMinMaxSetting(float minValue, float maxValue) : min(minValue), max(maxValue) {}

  // The class sets no values of its own: a pair received bare reads as 0 and 0.
  float min = 0.0f;  ///< "min": lowest value
  float max = 0.0f;  ///< "max": highest value

  void AddMappings() override;
};

}  // namespace game
