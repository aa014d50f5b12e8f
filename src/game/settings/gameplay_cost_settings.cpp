/*
 * Ties each pickup value range to its document key, so that ServerObject can read and write it. A
 * range that arrives is reset to 0 and 0 first: {"min": 5} alone gives 5 and 0, not the default
 * maximum.
 */
#include "game/settings/gameplay_cost_settings.h"

namespace game {

void GameplayCostSettings::AddMappings() {
  AddMapping("pickupValueCars", pickupValueCars, false);
  AddMapping("pickupValuePeople", pickupValuePeople, false);
  AddMapping("pickupValueTiny", pickupValueTiny, false);
  AddMapping("pickupValueSmall", pickupValueSmall, false);
  AddMapping("pickupValueMedium", pickupValueMedium, false);
  AddMapping("pickupValueLarge", pickupValueLarge, false);
  AddMapping("pickupValueHuge", pickupValueHuge, false);
  AddMapping("pickupValueMassive", pickupValueMassive, false);
  AddMapping("pickupValueSmallBuilding", pickupValueSmallBuilding, false);
  AddMapping("pickupValueMediumBuilding", pickupValueMediumBuilding, false);
  AddMapping("pickupValueSkyscraper", pickupValueSkyscraper, false);
}

}  // namespace game
