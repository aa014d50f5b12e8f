#pragma once
// The city map: the house in its garden in the middle of a city of blocks, streets with
// traffic, parks and buildings up to skyscrapers, inside a visible edge with fall triggers.

#include "scenes/scene_json.h"

namespace mapkit {

/// The scene file's JSON.
scenes::Json CityMap();

}  // namespace mapkit
