/*
 * Copies the main camera's rotation, leaving the object parallel to the screen; without a camera
 * it stays as it was.
 */
#include "game/players/billboard.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace game {

void Billboard::Update() {
  const engine::Camera* camera = engine::Camera::main(world());
  if (!camera) return;
  transform().SetRotation(camera->transform().rotation());
}

}  // namespace game
