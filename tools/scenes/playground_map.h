#pragma once
// The playground: a developer's test map. A fenced floor with a hole, a few hundred things of
// classes 1 to 4 in clusters (the smallest near the start), start spawn points in the middle and
// distant ones in the corners, and the human player's vacuum.

#include "scene_json.h"

namespace scenes {

Json PlaygroundMap();

}  // namespace scenes
