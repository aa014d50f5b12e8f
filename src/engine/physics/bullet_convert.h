#pragma once
// Conversions between the engine's GLM values and Bullet's, for the physics sources only.

#include <btBulletDynamicsCommon.h>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine::physics::detail {

/// A rigid placement: position and rotation, no scale.
struct Pose {
  glm::vec3 position{0.0f};                    ///< world or body-relative, as the user says
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< unit quaternion
  friend bool operator==(const Pose&, const Pose&) = default;
};

/// GLM to Bullet and back.
inline btVector3 ToBt(const glm::vec3& v) {
  return btVector3(v.x, v.y, v.z);
}
inline glm::vec3 ToGlm(const btVector3& v) {
  return glm::vec3(v.x(), v.y(), v.z());
}
inline btQuaternion ToBt(const glm::quat& q) {
  return btQuaternion(q.x, q.y, q.z, q.w);
}
inline glm::quat ToGlm(const btQuaternion& q) {
  return glm::quat(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Pose& pose) {
  return btTransform(ToBt(pose.rotation), ToBt(pose.position));
}
inline Pose ToPose(const btTransform& t) {
  return Pose{ToGlm(t.getOrigin()), ToGlm(t.getRotation())};
}

}  // namespace engine::physics::detail
