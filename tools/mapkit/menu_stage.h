#pragma once
// The stage of the main menu: the floor and props the menu camera looks at, and the three
// preview vacuums standing on it. Written as the prefab "MenuStage" that the menu scene places.

#include "scenes/scene_json.h"

namespace mapkit {

/// The prefab file's JSON.
scenes::Json MenuStage();

}  // namespace mapkit
