#pragma once
// GameplaySettingsGroup: the round's tunable numbers, the size tables and the pickup values.

#include "game/settings/gameplay_cost_settings.h"
#include "game/settings/gameplay_size_settings.h"

namespace game {

class GameplaySettingsGroup : public ServerObject {
 public:
  GameplaySizeSettings size;          ///< "size": the per-size-class tables
  GameplayCostSettings costSettings;  ///< "costSettings": the pickup value ranges

  float gameLoadingMinTime = 0.0f;         ///< "gameLoadingMinTime": shortest loading screen, game seconds
  float gameReadySetGoTime = 1.0f;         ///< "gameReadySetGoTime": each start countdown step, real seconds
  float gameEndAnimationSpeed = 2.0f;      ///< "gameEndAnimationSpeed": speed of the end-of-round animations
  float gameAirportCost = 1000000.0f;      ///< "gameAirportCost": price of the second map, as a whole number
  float gameSuctionForce = 8.0f;           ///< "gameSuctionForce": pull of every nozzle field
  int gameTripleEarningFrequency = 2;      ///< "gameTripleEarningFrequency": every n-th reward offers x3
  float gameCameraZoomModifier = 1.0f;     ///< "gameCameraZoomModifier": camera pull-back as the player grows
  int wallSizeClassModifier = 6;           ///< "wallSizeClassModifier": size class of breakable walls
  bool useSilhouetteUnlocks = true;        ///< "useSilhouetteUnlocks": silhouette skins unlock by progress
  float silhouetteProgress = 25.0f;        ///< "silhouetteProgress": percent added per unlock screen
  float startBoostButtonDelay = 1.5f;      ///< "startBoostButtonDelay": seconds before the boost skip button
  int startBoostRequiredPlaythroughs = 1;  ///< "startBoostRequiredPlaythroughs": loads before the boost offer

  void AddMappings() override;
};

}  // namespace game
