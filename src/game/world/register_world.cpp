#include "engine/core/component_types.h"
#include "game/game_setup.h"
#include "game/world/breakable_pickup.h"
#include "game/world/car.h"
#include "game/world/greyscale.h"
#include "game/world/pickup.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterWorldComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<Pickup>("Pickup");
  types.Register<BreakablePickup>("BreakablePickup");
  types.Register<Car>("Car");
  types.Register<Greyscale>("Greyscale");
}

}  // namespace game
