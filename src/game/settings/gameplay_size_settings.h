#pragma once
// GameplaySizeSettings: the per-size-class tables, indexed by size class minus 1. Readers clamp
// the index, so a short table serves its last entry for every larger class.

#include <vector>

#include "game/settings/server_object.h"

namespace game {

class GameplaySizeSettings : public ServerObject {
 public:
  /// "levelUpAmounts": growth needed to leave each size class.
  std::vector<float> levelUpAmounts{5, 20, 60, 200, 250, 250, 300, 300, 400, 400, 500, 500, 550, 550, 550};
  /// "playerSizes": the vacuum's scale in each size class.
  std::vector<float> playerSizes{1.4f, 1.8f, 2.3f, 3, 4, 6, 9, 12, 14, 18, 24, 28, 32, 36, 40};
  /// "playerSpeeds": the vacuum's base speed in each size class.
  std::vector<float> playerSpeeds{1.44f, 1.68f, 2.16f, 2.8f, 3.85f, 5.35f, 7.9f, 9.4f,
                                  12,    14.8f, 17.2f, 19,   21,    23,    26.4f};

  void AddMappings() override;
};

}  // namespace game
