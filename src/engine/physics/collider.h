#pragma once
// Collider: the base of every collision shape component. A collider takes part in physics while
// it is active and enabled: it joins the object's PhysicsWorld in OnEnable and leaves in
// OnDisable, so deactivating or destroying its object removes it.
//
// A collider belongs to the nearest Rigidbody on its own object or an ancestor; with none it is
// static. Solid colliders of a body form that body's compound shape (their offsets from the
// body's object are kept); triggers always stand alone and follow their body.
// The shape is built at the object's world scale; a scale change or a setter call rebuilds it.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>

#include "engine/core/component.h"

class btCollisionShape;
class btRigidBody;

namespace engine {

class PhysicsWorld;
class Rigidbody;
class TriggerTracker;

class Collider : public Behaviour {
 public:
  /// Leaves physics silently if OnDisable never ran (the collider was freed without it).
  ~Collider() override;

  /// A trigger reports overlaps through OnTriggerEnter/OnTriggerExit and pushes nothing.
  bool isTrigger() const { return isTrigger_; }
  /// Turns the collider into a trigger or back into a solid shape.
  void SetIsTrigger(bool trigger);

  /// The body this collider is part of, or nullptr when it is static or not in physics.
  Rigidbody* attachedRigidbody() const { return body_; }
  /// True while the collider is registered with a PhysicsWorld.
  bool isInPhysics() const { return physics_ != nullptr; }
  /// World-space bounds of the placed shape; false (and nothing written) when it is not placed.
  bool GetBounds(glm::vec3& min, glm::vec3& max) const;

  /// Describes "isTrigger"; shape types add theirs.
  void Reflect(FieldVisitor& visitor) override;
  /// Joins the object's PhysicsWorld.
  void OnEnable() override;
  /// Leaves it; overlapping triggers hear their exit.
  void OnDisable() override;
  /// Refilters contacts and overlaps for the new layer at once.
  void OnLayerChanged() override;
  /// Its shape and its own Bullet object.
  void PrefetchTeardown() const override;

 protected:
  /// Only shape types are made.
  Collider();

  /// Makes the Bullet shape for a world scale. `movingBody` is true for parts of a dynamic body
  /// (concave shapes must then be convex). Returns nullptr when the shape has no volume to build.
  virtual std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movingBody) = 0;
  /// The shape's centre in the object's local space (before scale).
  virtual glm::vec3 shapeCenter() const { return glm::vec3(0.0f); }
  /// Setters call this after a change to the shape's parameters: the shape is rebuilt at once.
  void ShapeChanged();

 private:
  friend class PhysicsWorld;
  friend class TriggerTracker;

  enum class Placement : std::uint8_t {
    None,      // registered but not in the simulation (no volume, or on its way out)
    Compound,  // a child shape of its body's compound
    Follower,  // its own object, moved with its body (triggers, concave parts of kinematic bodies)
    Static     // its own fixed object
  };

  bool isTrigger_ = false;

  // Physics-world bookkeeping; valid while registered.
  PhysicsWorld* physics_ = nullptr;
  std::uint64_t serial_ = 0;   // unique per registration, orders trigger events deterministically
  int slot_ = -1;              // index in the world's collider list
  int layer_ = 0;              // the object's layer as last seen
  int triggerPairs_ = 0;       // trigger pairs naming this registration
  int stirSlot_ = -1;          // index in the world's stirred list while there
  Rigidbody* body_ = nullptr;  // the body this collider is placed on
  Placement placement_ = Placement::None;
  std::unique_ptr<btCollisionShape> shape_;
  std::unique_ptr<btRigidBody> object_;  // for Follower and Static placements
  glm::vec3 builtScale_{0.0f};
  bool builtForMovingBody_ = false;
  glm::vec3 localPosition_{0.0f};  // shape pose relative to the body (Compound, Follower)
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
