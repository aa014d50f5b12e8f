#pragma once
// CameraFOV: keeps a camera's horizontal field of view constant on every screen shape by setting
// its vertical field of view from the aspect ratio each frame.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Camera;
}

namespace game {

class CameraFOV : public engine::Behaviour {
 public:
  float fov = 25.0f;                   ///< the wanted horizontal field of view, degrees
  engine::Ref<engine::Camera> camera;  ///< its own camera, found at creation

  /// The vertical field of view that shows `horizontalFov` degrees across at `aspect`.
  static float VerticalFov(float horizontalFov, float aspect);

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void LateUpdate() override;
};

}  // namespace game
