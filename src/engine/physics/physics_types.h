#pragma once
// Plain values shared by the physics components, the physics world and game code: how a force
// is applied, which motions a body is locked out of, what a ray reports and what debug draw emits.

#include <cstdint>
#include <glm/vec3.hpp>

namespace engine {

class Collider;
class Rigidbody;
class SceneObject;

/// How AddForce and AddTorque apply their vector.
enum class ForceMode : std::uint8_t {
  Force,          ///< newtons (newton-metres), spread over the next physics step; mass-scaled
  Acceleration,   ///< metres per second squared over the next step; ignores mass
  Impulse,        ///< newton-seconds at once; mass-scaled
  VelocityChange  ///< metres per second at once; ignores mass
};

/// Motions a body is locked out of, on world axes. Locked axes keep their value under forces,
/// torques, gravity, contacts and velocity writes.
enum class RigidbodyConstraints : std::uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
  FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
  FreezeAll = FreezePosition | FreezeRotation,
};

/// Union of two constraint sets.
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
/// Intersection of two constraint sets.
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) & static_cast<std::uint32_t>(b));
}
/// True when `set` holds every flag of `flags`.
constexpr bool HasAll(RigidbodyConstraints set, RigidbodyConstraints flags) {
  return (set & flags) == flags;
}

/// The first thing a ray struck.
struct RaycastHit {
  Collider* collider = nullptr;        ///< the struck collider
  Rigidbody* rigidbody = nullptr;      ///< the body that collider belongs to, or nullptr when static
  SceneObject* sceneObject = nullptr;  ///< the body's object, or the collider's own when it has no body
  glm::vec3 point{0.0f};               ///< world-space point of impact
  glm::vec3 normal{0.0f};              ///< world-space surface normal at the point, facing the ray
  float distance = 0.0f;               ///< from the ray origin to the point
};

/// One segment of the collider debug drawing, in world space.
struct DebugLine {
  glm::vec3 from{0.0f};   ///< start point
  glm::vec3 to{0.0f};     ///< end point
  glm::vec3 color{1.0f};  ///< linear RGB, 0..1
};

}  // namespace engine
