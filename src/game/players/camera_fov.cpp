/*
 * Converts a field of view meant for the shorter side into the vertical one the camera takes,
 * again on every late update.
 */
#include "game/players/camera_fov.h"

#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"

namespace game {

void CameraFOV::Reflect(engine::FieldVisitor& v) {
  v.Field("fov", fov);
}

void CameraFOV::Awake() {
  camera = sceneObject().GetComponent<engine::Camera>();
}

float CameraFOV::VerticalFov(float shortSideFov, float aspect) {
  if (!(aspect > 0.0f)) return shortSideFov;  // a target without size yet
  if (aspect >= 1.0f) return shortSideFov;    // the height is the shorter side
  // For 25 degrees at aspect 0.5, tan(12.5°) is 0.222, doubled to 0.443, giving about 47.8
  // degrees.
  return glm::degrees(2.0f * std::atan(std::tan(glm::radians(shortSideFov) / 2.0f) / aspect));
}

void CameraFOV::LateUpdate() {
  if (camera) camera->fieldOfView = VerticalFov(fov, camera->aspect());
}

}  // namespace game
