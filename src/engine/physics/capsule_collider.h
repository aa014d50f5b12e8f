#pragma once
// CapsuleCollider: a capsule around `center` whose `height` (caps included) runs along a local
// axis. The radius scales with the larger of the two other axes' scales, the height with the
// axis' own; a height below twice the radius makes a sphere.

#include <cstdint>

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider : public Collider {
 public:
  /// The local axis the capsule runs along.
  enum class Direction : std::uint8_t { X = 0, Y = 1, Z = 2 };

  /// Centre in the object's local space.
  const glm::vec3& center() const { return center_; }
  /// Moves the capsule within its object.
  void SetCenter(const glm::vec3& center);
  /// Radius before the object's scale.
  float radius() const { return radius_; }
  /// Resizes the radius; a negative radius counts as positive.
  void SetRadius(float radius);
  /// Full length, caps included, before the object's scale.
  float height() const { return height_; }
  /// Resizes the length; a negative height counts as positive.
  void SetHeight(float height);
  /// The axis the capsule runs along.
  Direction direction() const { return direction_; }
  /// Turns the capsule onto another local axis.
  void SetDirection(Direction direction);

  /// Describes "center", "radius", "height" and "direction".
  void Reflect(FieldVisitor& visitor) override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movingBody) override;
  glm::vec3 shapeCenter() const override { return center_; }

 private:
  glm::vec3 center_{0.0f};
  float radius_ = 0.5f;
  float height_ = 2.0f;
  Direction direction_ = Direction::Y;
};

}  // namespace engine
