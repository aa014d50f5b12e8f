#include "engine/core/component_types.h"
#include "game/game_setup.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "game/match/spawn_point.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterMatchComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<CInvoker>("CInvoker");
  types.Register<GameManager>("GameManager");
  types.Register<SpawnPoint>("SpawnPoint");
}

}  // namespace game
