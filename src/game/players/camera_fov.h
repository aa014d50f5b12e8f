#pragma once
// CameraFOV: keeps a camera's field of view across the screen's shorter side constant on every
// screen shape, setting its vertical field of view from the aspect ratio each frame. A portrait
// phone keeps `fov` across its width; a landscape window keeps it across its height, so the
// ground around the vacuum that a phone shows side to side stays on screen above and below it,
// and the wide window adds view at the sides instead of zooming in.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraFOV : public engine::Behaviour {
 public:
  float fov = 25.0f;                   ///< the wanted field of view across the shorter side, degrees
  engine::Ref<engine::Camera> camera;  ///< its own camera, found at creation

  /// The vertical field of view that shows `shortSideFov` degrees across the shorter side of a
  /// screen of `aspect` (width / height).
  static float VerticalFov(float shortSideFov, float aspect);

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace game
