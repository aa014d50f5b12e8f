/*
 * Builds a Bullet sphere from the local radius and the object's scale; setters store the new value
 * before calling ShapeChanged.
 */
#include "engine/physics/sphere_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void SphereCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void SphereCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

void SphereCollider::Reflect(FieldVisitor& visitor) {
  Collider::Reflect(visitor);
  visitor.Field("center", center_);
  visitor.Field("radius", radius_);
}

std::unique_ptr<btCollisionShape> SphereCollider::CreateShape(const glm::vec3& scale, bool /*movingBody*/) {
  const float largest = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  // Radius 0.5 under scale (1, -3, 2) gives 1.5. Reflect can write a negative radius_ past
  // SetRadius, hence the second fabs.
  return std::make_unique<btSphereShape>(std::fabs(radius_) * largest);
}

}  // namespace engine
