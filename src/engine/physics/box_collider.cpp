#include "engine/physics/box_collider.h"

#include <btBulletDynamicsCommon.h>

#include <glm/common.hpp>

#include "engine/physics/bullet_convert.h"

namespace engine {

void BoxCollider::SetCenter(const glm::vec3& center) {
  center_ = center;
  ShapeChanged();
}

void BoxCollider::SetSize(const glm::vec3& size) {
  size_ = glm::abs(size);
  ShapeChanged();
}

void BoxCollider::Reflect(FieldVisitor& visitor) {
  Collider::Reflect(visitor);
  visitor.Field("center", center_);
  visitor.Field("size", size_);
}

std::unique_ptr<btCollisionShape> BoxCollider::CreateShape(const glm::vec3& scale, bool /*movingBody*/) {
  // Bullet keeps the margin inside the given half extents, so the box stays exactly this big.
  return std::make_unique<btBoxShape>(physics::detail::ToBt(glm::abs(size_ * scale) * 0.5f));
}

}  // namespace engine
