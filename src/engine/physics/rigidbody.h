#pragma once
// Rigidbody: puts its object (and the colliders below it that have no body of their own) under
// simulation. A dynamic body is moved by the solver and writes its pose back to its transform
// after each step; a kinematic body is moved only by game code and pushes dynamic bodies without
// being pushed. Moving or reparenting the transform in game code teleports the body before the
// next step, keeping its velocity. A body left still falls asleep and costs (next to) nothing in a
// step, kinematic ones included; contacts, forces, velocity writes and moves wake it.
//
// The centre of mass is the object's origin. Drag works per step on the velocity before the
// step's forces: v <- v / (1 + drag * dt), then v <- v + (F / m) * dt. A constant force F thus
// settles at v = (F / m) * (1 / drag + dt). Angular drag does the same to the angular velocity.
//
// Fields written by the scene loader are read when the body joins physics (OnEnable); later
// changes go through the setters.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/layers.h"
#include "engine/physics/physics_types.h"

class btCompoundShape;
class btRigidBody;

namespace engine {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  /// A dynamic body of 1 kg with gravity, no drag and 0.05 angular drag.
  Rigidbody();
  /// Leaves physics if OnDisable never ran.
  ~Rigidbody() override;

  /// Mass in kilograms (dynamic bodies).
  float mass() const { return mass_; }
  /// Sets the mass; values at or below zero are raised to a small positive mass.
  void SetMass(float mass);
  /// Linear drag per second, see the drag law above.
  float drag() const { return drag_; }
  /// Sets the linear drag; negative values count as zero.
  void SetDrag(float drag);
  /// Angular drag per second, the same law on the angular velocity.
  float angularDrag() const { return angularDrag_; }
  /// Sets the angular drag; negative values count as zero.
  void SetAngularDrag(float drag);
  /// Whether the world's gravity pulls this body.
  bool useGravity() const { return useGravity_; }
  /// Turns gravity on or off for this body.
  void SetUseGravity(bool useGravity);
  /// Kinematic bodies are moved by game code only.
  bool isKinematic() const { return isKinematic_; }
  /// Switches between kinematic and dynamic.
  void SetIsKinematic(bool kinematic);
  /// The locked motions.
  RigidbodyConstraints constraints() const { return constraints_; }
  /// Locks motions on world axes (through Bullet's linear and angular factors).
  void SetConstraints(RigidbodyConstraints constraints);

  /// Linear velocity in metres per second.
  glm::vec3 velocity() const;
  /// Sets the linear velocity (locked axes stay zero) and wakes the body.
  void SetVelocity(const glm::vec3& velocity);
  /// Angular velocity in radians per second, world axes.
  glm::vec3 angularVelocity() const;
  /// Sets the angular velocity (locked axes stay zero) and wakes the body.
  void SetAngularVelocity(const glm::vec3& velocity);

  /// Pushes the body at its centre of mass; kinematic bodies and bodies outside physics ignore it.
  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  /// Turns the body about its centre of mass, world axes; ignored as AddForce is.
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);

  /// Moves the body to `position` at the next step: a kinematic body sweeps there (and pushes what
  /// is in its way), a dynamic one is placed there keeping its velocity.
  void MovePosition(const glm::vec3& position);
  /// Turns the body to `rotation` at the next step, as MovePosition does.
  void MoveRotation(const glm::quat& rotation);

  /// Puts the body to sleep: it stops until something touches it or WakeUp is called.
  void Sleep();
  /// Wakes the body.
  void WakeUp();
  /// True while the body sleeps.
  bool IsSleeping() const;

  /// The body's simulated position (the transform's while not in physics).
  glm::vec3 position() const;
  /// The body's simulated rotation (the transform's while not in physics).
  glm::quat rotation() const;
  /// True while the body is registered with a PhysicsWorld.
  bool isInPhysics() const { return physics_ != nullptr; }
  /// The colliders that make up this body, in attachment order.
  const std::vector<Collider*>& colliders() const { return colliders_; }

  /// Describes "mass", "drag", "angularDrag", "useGravity", "isKinematic" and "constraints".
  void Reflect(FieldVisitor& visitor) override;
  /// Joins the object's PhysicsWorld and takes over the colliders below.
  void OnEnable() override;
  /// Leaves it; its colliders pass to the next body up or become static.
  void OnDisable() override;
  /// Its Bullet body's bookkeeping and its collider list.
  void PrefetchTeardown() const override;

 private:
  friend class PhysicsWorld;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

  // Spin owed to the next step by AddTorque (Force, Acceleration), added after drag. Bullet would
  // add torques through the world inertia without the rotation locks, letting them leak.
  glm::vec3 pendingSpin_{0.0f};
  // Values set before the body joins physics, applied when it does.
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngularVelocity_{0.0f};

  // Physics-world bookkeeping; valid while registered.
  PhysicsWorld* physics_ = nullptr;
  int id_ = 0;     // names the body's parts in Bullet's user data
  int slot_ = -1;  // index in the world's body list
  btCompoundShape* compound_ = nullptr;  // the body's parts, made and freed with body_
  std::unique_ptr<btRigidBody> body_;
  std::vector<Collider*> colliders_;
  std::uint64_t stamp_ = 0;          // the transform's change stamp as last synced
  glm::vec3 writtenPosition_{0.0f};  // the pose last written to the transform
  glm::quat writtenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  LayerMask layerBits_ = 0;  // layers of the compound's colliders
  LayerMask layerMask_ = 0;  // layers those colliders touch
  bool inWorld_ = false;
  bool massDirty_ = false;
  bool listedAwake_ = false;  // in the world's list of bodies that may be awake
  bool hasMovePosition_ = false;
  bool hasMoveRotation_ = false;
  glm::vec3 movePosition_{0.0f};
  glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
