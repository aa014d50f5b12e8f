/*
 * Holds a capsule's dimensions and builds the Bullet shape from them with the object's scale baked
 * in. Each setter stores its value, then calls ShapeChanged. Reflect gives the visitor the fields
 * themselves, past the setters, so CreateShape takes absolute values and clamps the axis again.
 */
#include "engine/physics/capsule_collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine {

void CapsuleCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void CapsuleCollider::SetRadius(float radius) {
  radius_ = std::fabs(radius);
  ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
  height_ = std::fabs(height);
  ShapeChanged();
}

void CapsuleCollider::SetDirection(Direction direction) {
  direction_ = direction;
  ShapeChanged();
}

void CapsuleCollider::Reflect(FieldVisitor& visitor) {
  Collider::Reflect(visitor);
  visitor.Field("center", center_);
  visitor.Field("radius", radius_);
  visitor.Field("height", height_);
  visitor.Field("direction", direction_);
}

std::unique_ptr<btCollisionShape> CapsuleCollider::CreateShape(const glm::vec3& scale, bool /*movingBody*/) {
  const int axis = std::clamp(static_cast<int>(direction_), 0, 2);
  const glm::vec3 s(std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z));
  // The cross-section stays round, so the larger scale across the axis wins: axis 1 with scale (2,
  // 1, 3) gives 3.
  const float across = std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
  const float radius = std::fabs(radius_) * across;
  // Height 2 and radius 0.5 leave 1 between the cap centres; a height below the diameter leaves 0,
  // a sphere.
  const float height = std::fabs(height_) * s[axis];
  // Bullet's capsule height is the distance between the cap centres.
  const float between = std::max(0.0f, height - 2.0f * radius);
  switch (axis) {
    case 0:
      return std::make_unique<btCapsuleShapeX>(radius, between);
    case 2:
      return std::make_unique<btCapsuleShapeZ>(radius, between);
    default:
      return std::make_unique<btCapsuleShape>(radius, between);
  }
}

}  // namespace engine
