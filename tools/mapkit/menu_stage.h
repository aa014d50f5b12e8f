#pragma once
// The stage of the main menu: the room and props the menu camera looks at, and the places of
// the three display vacuums ("Previews/MenuPlayer", "MenuPlayerPrev", "MenuPlayerNext"), which
// the game manager fills with copies of the player's vacuum. Written as the prefab "MenuStage"
// that the menu scene places.

#include "scenes/scene_json.h"

namespace mapkit {

/// The prefab file's JSON.
scenes::Json MenuStage();

}  // namespace mapkit
