#include "game/game_setup.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterServicesComponents() {}

}  // namespace game
