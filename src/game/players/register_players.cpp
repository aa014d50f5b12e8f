#include "engine/core/component_types.h"
#include "game/game_setup.h"
#include "game/players/player.h"
#include "game/players/player_skin.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterPlayersComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<Player>("Player");
  types.Register<PlayerSkin>("PlayerSkin");
}

}  // namespace game
