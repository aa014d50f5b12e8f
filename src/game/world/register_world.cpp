/*
 * Binds sixteen component classes to string names in one pass over the registry that
 * engine::ComponentTypes::Global() returns. Each name is spelled exactly like its class, and every
 * class comes from an included header, so a new component needs both its include and a line here.
 * The function only adds entries and returns nothing, so it has to run before anything looks these
 * types up by name.
 */
#include "engine/core/component_types.h"
#include "game/game_setup.h"
#include "game/world/breakable_pickup.h"
#include "game/world/car.h"
#include "game/world/car_node.h"
#include "game/world/car_path.h"
#include "game/world/fading_wall.h"
#include "game/world/greyscale.h"
#include "game/world/house.h"
#include "game/world/map_navigation.h"
#include "game/world/minor_behaviours.h"
#include "game/world/pickup.h"
#include "game/world/room.h"
#include "game/world/trigger_relay.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterWorldComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<Pickup>("Pickup");
  types.Register<BreakablePickup>("BreakablePickup");
  types.Register<Car>("Car");
  types.Register<CarNode>("CarNode");
  types.Register<CarPath>("CarPath");
  types.Register<House>("House");
  types.Register<Room>("Room");
  types.Register<MapNavigation>("MapNavigation");
  types.Register<FadingWall>("FadingWall");
  types.Register<TriggerRelay>("TriggerRelay");
  types.Register<Greyscale>("Greyscale");
  types.Register<MovingPlatform>("MovingPlatform");
  types.Register<PickModelOnLoad>("PickModelOnLoad");
  types.Register<DeviceSpecificObject>("DeviceSpecificObject");
  types.Register<TriggerDeath>("TriggerDeath");
  types.Register<NewBehaviourScript>("NewBehaviourScript");
}

}  // namespace game
