#pragma once
// The airport's start: a departure lounge in the middle of the terminal, assembled by the House
// from four quarters drawn from three templates (a gate lounge, a check-in hall, a food court).
// A template spans 0..kLoungeRoom on x and z; its glass walls at z = kLoungeRoom and
// x = kLoungeRoom face the airport and break open to it once the vacuum is MEDIUM.

#include <vector>

#include "scenes/scene_json.h"

namespace mapkit::airport {

constexpr double kLoungeRoom = 12.0;
constexpr int kLoungeWallClass = 3;       ///< the class that breaks the lounge's glass
constexpr int kLoungePiecesPerWall = 8;   ///< panes a wall breaks into
constexpr int kLoungeTemplates = 3;

/// The "HousePivot" entry: the House and its room templates. `inside` receives the lounge's
/// way points for rivals (plain objects under the pivot).
scenes::Json LoungePivot(scenes::Ids& ids, std::vector<int>& inside);

}  // namespace mapkit::airport
