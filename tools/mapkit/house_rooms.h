#pragma once
// The house of the city map: "HousePivot" with its House and the room templates it draws its
// four quarters from. A template spans 0..kRoomSize on x and z; its walls at z = kRoomSize and
// x = kRoomSize face the city and break open to it.

#include "scenes/scene_json.h"

namespace mapkit {

constexpr double kRoomSize = 12.0;

/// The "HousePivot" entry: the House and every room template under it.
scenes::Json HousePivot(scenes::Ids& ids);

}  // namespace mapkit
