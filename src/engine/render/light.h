#pragma once
// Light: the scene's directional light (sun) with the ambient that fills the shadows. The light
// travels along its object's forward axis. The renderer uses the first enabled one; without
// any, a soft light from above.

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/render/enabled_set.h"

namespace engine {

class Light final : public Behaviour {
 public:
  glm::vec4 color{1.0f, 0.97f, 0.92f, 1.0f};          ///< light colour
  float intensity = 0.65f;                            ///< multiplies the colour
  glm::vec4 ambientColor{0.50f, 0.54f, 0.62f, 1.0f};  ///< light from the sky on every surface
  float ambientIntensity = 1.0f;                      ///< multiplies the ambient colour

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Light() override;

  /// The direction the light travels (unit length): the object's forward axis.
  glm::vec3 direction() const;
  /// The first enabled light of the world, or nullptr.
  static Light* Find(const World& world);

 private:
  EnabledSlot slot_;
};

}  // namespace engine
