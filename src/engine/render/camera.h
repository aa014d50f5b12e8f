#pragma once
// Camera: a perspective view from its object's transform (looking along +Z, +Y up). It draws
// into the screen or a RenderTexture; several cameras draw in order of `depth`. The projection
// maths needs no GPU, so picking and projection work headless on Screen's size.
//
// Screen points are pixels with the origin at the bottom left, y up; viewport points are 0..1
// from the bottom left. The z of a projected point is its distance in front of the camera,
// measured along the camera's forward axis.

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/core/ray.h"
#include "engine/render/enabled_set.h"
#include "engine/render/material.h"
#include "engine/render/render_texture.h"

namespace engine {

/// What a camera clears before it draws.
enum class CameraClear {
  SolidColor = 0,  ///< colour and depth, to `backgroundColor`
  DepthOnly = 1,   ///< depth only: draws over earlier cameras
  Nothing = 2,     ///< nothing
};

class Camera final : public Behaviour {
 public:
  float fieldOfView = 60.0f;                             ///< vertical field of view in degrees
  float nearClipPlane = 0.3f;                            ///< distance of the near plane
  float farClipPlane = 1000.0f;                          ///< distance of the far plane
  glm::vec4 backgroundColor{0.56f, 0.80f, 0.95f, 1.0f};  ///< clear colour
  CameraClear clearFlags = CameraClear::SolidColor;      ///< what is cleared before drawing
  float depth = 0.0f;                                    ///< cameras draw from low to high depth
  int cullingMask = -1;                ///< layer bit set of what this camera draws (-1: every layer)
  std::vector<Material> imageEffects;  ///< full-screen passes applied in order after drawing
  std::shared_ptr<RenderTexture> targetTexture;  ///< draws here instead of the screen (not a scene field)

  void Reflect(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  ~Camera() override;

  /// The first enabled camera tagged "MainCamera" in the world (lowest depth), or nullptr.
  static Camera* main(const World& world);
  /// The enabled cameras of the world in drawing order (depth, then age).
  static std::vector<Camera*> AllCameras(const World& world);

  int pixelWidth() const;       ///< the target's width: the texture's, else Screen's
  int pixelHeight() const;      ///< the target's height
  glm::vec2 pixelSize() const;  ///< width and height as floats
  float aspect() const;         ///< width / height of the target
  /// True when `layer` is in the culling mask.
  bool DrawsLayer(int layer) const { return (static_cast<LayerMask>(cullingMask) & Layers::Bit(layer)) != 0; }

  glm::mat4 viewMatrix() const;            ///< world to view (view space looks down -Z)
  glm::mat4 projectionMatrix() const;      ///< view to clip space, from the field of view and aspect
  glm::mat4 viewProjectionMatrix() const;  ///< world to clip space

  /// A world point to pixels (origin bottom left) and its distance in front of the camera.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  /// A world point to 0..1 viewport coordinates (origin bottom left) and its distance.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  /// A pixel position (x, y) and a distance z in front of the camera back to the world.
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  /// The ray from the near plane through a pixel (origin bottom left).
  Ray ScreenPointToRay(const glm::vec2& screen) const;
  /// The ray from the near plane through a viewport point (0..1, origin bottom left).
  Ray ViewportPointToRay(const glm::vec2& viewport) const;
  glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;  ///< scales x and y by the pixel size
  glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;    ///< divides x and y by the pixel size

 private:
  // Unnormalised direction through a viewport point, with a forward component of exactly 1.
  glm::vec3 DirectionThrough(const glm::vec2& viewport) const;

  EnabledSlot slot_;
  std::uint64_t order_ = 0;  // enable order, breaks depth ties
};

}  // namespace engine
