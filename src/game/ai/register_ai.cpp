#include "engine/core/component_types.h"
#include "game/ai/ai_node.h"
#include "game/ai/ai_player.h"
#include "game/ai/color_manager.h"
#include "game/game_setup.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterAiComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<AIPlayer>("AIPlayer");
  types.Register<ColorManager>("ColorManager");
  types.Register<AINode>("AINode");
}

}  // namespace game
