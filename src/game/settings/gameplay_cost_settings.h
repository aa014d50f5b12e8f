#pragma once
// GameplayCostSettings: the score value range of each kind of pickup.

#include "game/settings/orvane_min_max_setting.h"

namespace game {

class GameplayCostSettings : public ServerObject {
 public:
  OrvaneMinMaxSetting pickupValueCars{1000, 5000};            ///< "pickupValueCars"
  OrvaneMinMaxSetting pickupValuePeople{100, 1000};           ///< "pickupValuePeople"
  OrvaneMinMaxSetting pickupValueTiny{10, 10};                ///< "pickupValueTiny"
  OrvaneMinMaxSetting pickupValueSmall{25, 25};               ///< "pickupValueSmall"
  OrvaneMinMaxSetting pickupValueMedium{50, 50};              ///< "pickupValueMedium"
  OrvaneMinMaxSetting pickupValueLarge{100, 100};             ///< "pickupValueLarge"
  OrvaneMinMaxSetting pickupValueHuge{200, 200};              ///< "pickupValueHuge"
  OrvaneMinMaxSetting pickupValueMassive{500, 500};           ///< "pickupValueMassive"
  OrvaneMinMaxSetting pickupValueSmallBuilding{1000, 2000};   ///< "pickupValueSmallBuilding"
  OrvaneMinMaxSetting pickupValueMediumBuilding{2000, 5000};  ///< "pickupValueMediumBuilding"
  OrvaneMinMaxSetting pickupValueSkyscraper{10000, 50000};    ///< "pickupValueSkyscraper"

  void AddMappings() override;
};

}  // namespace game
