#include "engine/core/component_types.h"
#include "game/game_setup.h"
#include "game/services/calvoro_online_service.h"
#include "game/services/debug_panel.h"
#include "game/services/debug_text_board.h"
#include "game/services/notification_manager.h"
#include "game/services/rating_manager.h"
#include "game/services/ventry_driver.h"
#include "game/services/ventry_overlay.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterServicesComponents() {
  // Made by LocalVentry, never placed in a scene; registered so that a copy of its object
  // gets a driver too (one without a layer to drive, which does nothing).
  engine::ComponentTypes::Global().Register<VentryDriver>("VentryDriver");
  engine::ComponentTypes::Global().Register<VentryOverlay>("VentryOverlay");
  engine::ComponentTypes::Global().Register<NotificationManager>("NotificationManager");
  engine::ComponentTypes::Global().Register<RatingManager>("RatingManager");
  engine::ComponentTypes::Global().Register<Calvoro::CalvoroOnlineService>("CalvoroOnlineService");
  engine::ComponentTypes::Global().Register<DebugPanel>("DebugPanel");
  engine::ComponentTypes::Global().Register<DebugTextBoard>("DebugTextBoard");
}

}  // namespace game
