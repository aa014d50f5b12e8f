#pragma once
// SphereCollider: a sphere of `radius` around `center`. A non-uniform object scale uses its
// largest axis, so the sphere always covers the scaled object.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
 public:
  /// Centre in the object's local space.
  const glm::vec3& center() const { return center_; }
  /// Moves the sphere within its object.
  void SetCenter(const glm::vec3& center);
  /// Radius before the object's scale.
  float radius() const { return radius_; }
  /// Resizes the sphere; a negative radius counts as positive.
  void SetRadius(float radius);

  /// Describes "center" and "radius".
  void Reflect(FieldVisitor& visitor) override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movingBody) override;
  glm::vec3 shapeCenter() const override { return center_; }

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
};

}  // namespace engine
