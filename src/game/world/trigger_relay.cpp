/*
 * Turns trigger contacts into calls on the listed walls: entering fades them, leaving reverses
 * that. Both handlers first ask IsHuman, so colliders of other players or of things do nothing,
 * and both skip wall references that are empty.
 */
#include "game/world/trigger_relay.h"

#include "engine/physics/collider.h"
#include "game/players/player.h"
#include "game/world/fading_wall.h"

namespace game {

namespace {
bool IsHuman(const engine::Collider& other) {
  const BasePlayer* player = other.sceneObject().GetComponentInParent<BasePlayer>();
  return player && player == Player::instance;
}
}  // namespace

void TriggerRelay::Reflect(engine::FieldVisitor& v) {
  v.Field("walls", walls);
  v.Field("triggerID", triggerID);
}

void TriggerRelay::OnTriggerEnter(engine::Collider& other) {
  if (!IsHuman(other)) return;
  for (const engine::Ref<FadingWall>& wall : walls) {
    if (wall) wall->Fade();
  }
}

void TriggerRelay::OnTriggerExit(engine::Collider& other) {
  if (!IsHuman(other)) return;
  for (const engine::Ref<FadingWall>& wall : walls) {
    if (wall) wall->UnFade(false);
  }
}

}  // namespace game
