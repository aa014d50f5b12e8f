#pragma once
// BoxCollider: a box of `size` (full edge lengths) around `center`, in the object's local space.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
 public:
  /// Centre in the object's local space.
  const glm::vec3& center() const { return center_; }
  /// Moves the box within its object.
  void SetCenter(const glm::vec3& center);
  /// Full edge lengths before the object's scale.
  const glm::vec3& size() const { return size_; }
  /// Resizes the box; negative lengths count as positive.
  void SetSize(const glm::vec3& size);

  /// Describes "center" and "size".
  void Reflect(FieldVisitor& visitor) override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movingBody) override;
  glm::vec3 shapeCenter() const override { return center_; }

 private:
  glm::vec3 center_{0.0f};
  glm::vec3 size_{1.0f};
};

}  // namespace engine
