/*
 * Registers the gameplay group's keys: two nested groups, which ServerObject reads by recursion,
 * and the single values beside them. The overload of AddMapping picks the conversion from the
 * field's type, so changing a field's type here also changes which document values it accepts.
 */
#include "game/settings/gameplay_settings_group.h"

namespace game {

void GameplaySettingsGroup::AddMappings() {
  AddMapping("size", size, false);
  AddMapping("costSettings", costSettings, false);
  AddMapping("gameLoadingMinTime", gameLoadingMinTime, false);
  AddMapping("gameReadySetGoTime", gameReadySetGoTime, false);
  AddMapping("gameEndAnimationSpeed", gameEndAnimationSpeed, false);
  AddMapping("gameAirportCost", gameAirportCost, false);
  AddMapping("gameSuctionForce", gameSuctionForce, false);
  // An int field: 2.6 in the document is rounded to 3.
  AddMapping("gameTripleEarningFrequency", gameTripleEarningFrequency, false);
  AddMapping("gameCameraZoomModifier", gameCameraZoomModifier, false);
  AddMapping("wallSizeClassModifier", wallSizeClassModifier, false);
  AddMapping("useSilhouetteUnlocks", useSilhouetteUnlocks, false);
  AddMapping("silhouetteProgress", silhouetteProgress, false);
  AddMapping("startBoostButtonDelay", startBoostButtonDelay, false);
  AddMapping("startBoostRequiredPlaythroughs", startBoostRequiredPlaythroughs, false);
}

}  // namespace game
