#pragma once
// Ray: a half line from an origin along a unit direction: cameras make them for picking,
// physics casts them.

#include <glm/vec3.hpp>

namespace engine {

/// An origin and a unit direction.
struct Ray {
  glm::vec3 origin{0.0f};                 ///< where it starts
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  ///< unit length

  /// The point `distance` units along the ray.
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
