/*
 * Binds component classes to type names in the one global registry. The names are string literals,
 * independent of the C++ class names: renaming a class leaves its key as it was, while editing a
 * string changes the key under which the type is registered.
 */
#include "engine/core/component_types.h"
#include "game/game_setup.h"
#include "game/players/billboard.h"
#include "game/players/camera_fov.h"
#include "game/players/hoover_collect.h"
#include "game/players/hoover_suck.h"
#include "game/players/player.h"
#include "game/players/player_ref.h"
#include "game/players/player_skin.h"
#include "game/players/shadow.h"
#include "game/players/size_class_label.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterPlayersComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<Player>("Player");
  types.Register<PlayerSkin>("PlayerSkin");
  types.Register<PlayerRef>("PlayerRef");
  types.Register<HooverSuck>("HooverSuck");
  types.Register<HooverCollect>("HooverCollect");
  types.Register<CameraFOV>("CameraFOV");
  types.Register<Shadow>("Shadow");
  types.Register<Billboard>("Billboard");
  types.Register<SizeClassLabel>("SizeClassLabel");
}

}  // namespace game
