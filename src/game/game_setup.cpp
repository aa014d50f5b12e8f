#include "game/game_setup.h"

#include "engine/core/layers.h"
#include "engine/platform/engine_components.h"

namespace game {

void RegisterComponents() {
  engine::RegisterEngineComponents();

  // The game's physics layers, by the numbers its scenes use.
  engine::Layers::SetName(8, "Obstacle");
  engine::Layers::SetName(9, "Obstacle2");
  engine::Layers::SetName(10, "Player");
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

}  // namespace game
