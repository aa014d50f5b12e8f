/*
 * Names the physics layers, registers the component types and, as a separate step, narrows which
 * layers collide. ConfigurePhysicsLayers edits a copy of the world's collision matrix and hands it
 * back at the end, so pairs it does not touch keep their setting.
 */
#include "game/game_setup.h"

#include "engine/core/layers.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/engine_components.h"

namespace game {

void RegisterComponents() {
  engine::RegisterEngineComponents();

  // The game's physics layers, by the numbers its scenes use.
  engine::Layers::SetName(8, "Obstacle");
  engine::Layers::SetName(9, "Obstacle2");
  engine::Layers::SetName(10, "Player");
  engine::Layers::SetName(11, "Nozzle");
  engine::Layers::SetName(12, "Wall");
  engine::Layers::SetName(13, "Pickups");
  engine::Layers::SetName(14, "Fall");
  engine::Layers::SetName(17, "Hose");
  engine::Layers::SetName(18, "Car");
  engine::Layers::SetName(20, "HoseSegment");

  RegisterMatchComponents();
  RegisterSettingsComponents();
  RegisterServicesComponents();
  RegisterAnimComponents();
  RegisterPlayersComponents();
  RegisterAiComponents();
  RegisterWorldComponents();
  RegisterEconomyComponents();
  RegisterUiComponents();
}

void ConfigurePhysicsLayers(engine::PhysicsWorld& physics) {
  engine::LayerCollisionMatrix matrix = physics.layerCollisionMatrix();
  // Clears the layer against every other before adding its partners, so a later call can undo a
  // pair that an earlier one set.
  const auto meetOnly = [&matrix](int layer, std::initializer_list<int> partners) {
    for (int other = 0; other < engine::Layers::kCount; ++other) matrix.SetCollides(layer, other, false);
    for (int other : partners) matrix.SetCollides(layer, other, true);
  };
  meetOnly(layers::kNozzle, {layers::kPickups, layers::kHoseSegment});
  meetOnly(layers::kFall, {layers::kPlayer});
  // kNozzle is named here too, because this call first clears kHoseSegment against every layer,
  // mouths included.
  meetOnly(layers::kHoseSegment, {layers::kNozzle});
  meetOnly(layers::kHose, {});
  physics.SetLayerCollisionMatrix(matrix);
}

}  // namespace game
