#pragma once
// The house of the city map: "HousePivot" with its House, the room templates it draws its four
// quarters from, the start spawns and the rivals' way points inside. A template spans
// 0..kRoomSize on x and z; its walls at z = kRoomSize and x = kRoomSize face the city and break
// open to it.

#include <vector>

#include "scenes/scene_json.h"

namespace mapkit {

constexpr double kRoomSize = 12.0;

/// The "HousePivot" entry: the House, every room template under it, the start spawns of the
/// four quarters and the way points inside, whose ids go to `insideNodeIds` when given.
scenes::Json HousePivot(scenes::Ids& ids, std::vector<int>* insideNodeIds = nullptr);

}  // namespace mapkit
