/*
 * Relays frame updates and its own destruction to the owning layer, if set.
 */
#include "game/services/ventry_driver.h"

#include "game/services/local_ventry.h"

namespace game {

void VentryDriver::Update() {
  if (owner) owner->Tick();
}

void VentryDriver::OnDestroy() {
  if (owner) owner->OnDriverDestroyed();
  owner = nullptr;
}

}  // namespace game
