/*
 * Keeps a body's settings and motion requests and hands them to its Bullet body. Setters store the
 * value before notifying the PhysicsWorld, which is passed the whole object and not the value. Two
 * pointers steer the control flow: settings and moves look at physics_, while velocities, forces
 * and sleep look at body_. OnEnable joins the world found through the object, and OnDisable or the
 * destructor leaves it.
 */
#include "engine/physics/rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics::detail::ToBt;
using physics::detail::ToGlm;

namespace {
// A body of no mass would be static to Bullet; keep dynamic bodies dynamic.
constexpr float kMinimumMass = 1e-4f;

// One NaN or infinity reaching Bullet stays in the body's pose for good; refuse it at the door.
bool Refused(const Rigidbody& body, const char* call, const glm::vec3& v) {
  if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z)) return false;
  log::Warn("Rigidbody on '{}': {} ignored the non-finite vector ({}, {}, {})", body.name(), call, v.x, v.y,
            v.z);
  return true;
}

bool Refused(const Rigidbody& body, const char* call, const glm::quat& q) {
  if (std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) return false;
  log::Warn("Rigidbody on '{}': {} ignored the non-finite rotation ({}, {}, {}, {})", body.name(), call, q.x,
            q.y, q.z, q.w);
  return true;
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
  // Runs while body_ and colliders_ still exist, because members are destroyed only after the
  // destructor's body ends.
  if (physics_) physics_->UnregisterBody(*this);
}

void Rigidbody::SetMass(float mass) {
  // The clamp below would not stop these: std::max returns a NaN first argument unchanged, since
  // comparing with NaN is false, and infinity is simply the larger value.
  if (!std::isfinite(mass)) {
    log::Warn("Rigidbody on '{}': SetMass ignored the non-finite mass {}", name(), mass);
    return;
  }
  // Both 0 and -5 are stored as 0.0001.
  mass_ = std::max(mass, kMinimumMass);
  if (physics_) physics_->BodySettingsChanged(*this);
}

void Rigidbody::SetDrag(float drag) {
  // At zero the divisor 1 + drag * dt is 1 and the speed is kept; a negative drag would bring it
  // below 1 and speed the body up.
  drag_ = std::max(drag, 0.0f);
}

void Rigidbody::SetAngularDrag(float drag) {
  angularDrag_ = std::max(drag, 0.0f);
}

void Rigidbody::SetUseGravity(bool useGravity) {
  if (useGravity_ == useGravity) return;
  useGravity_ = useGravity;
  if (physics_) physics_->BodySettingsChanged(*this);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
  if (isKinematic_ == kinematic) return;
  isKinematic_ = kinematic;
  if (physics_) physics_->BodyKinematicChanged(*this);
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
  constraints_ = constraints;
  if (physics_) physics_->BodySettingsChanged(*this);
}

glm::vec3 Rigidbody::velocity() const {
  return body_ ? ToGlm(body_->getLinearVelocity()) : pendingVelocity_;
}

void Rigidbody::SetVelocity(const glm::vec3& velocity) {
  if (Refused(*this, "SetVelocity", velocity)) return;
  // Without a Bullet body there are no factors to apply, so the value waits as given and a later
  // call replaces it.
  if (!body_) {
    pendingVelocity_ = velocity;
    return;
  }
  // The factor is 0 on a locked axis: (3, 4, 5) with factor (1, 0, 1) becomes (3, 0, 5).
  body_->setLinearVelocity(ToBt(velocity) * body_->getLinearFactor());
  if (!isKinematic_) physics_->Wake(*this);
}

glm::vec3 Rigidbody::angularVelocity() const {
  return body_ ? ToGlm(body_->getAngularVelocity()) : pendingAngularVelocity_;
}

void Rigidbody::SetAngularVelocity(const glm::vec3& velocity) {
  if (Refused(*this, "SetAngularVelocity", velocity)) return;
  if (!body_) {
    pendingAngularVelocity_ = velocity;
    return;
  }
  body_->setAngularVelocity(ToBt(velocity) * body_->getAngularFactor());
  if (!isKinematic_) physics_->Wake(*this);
}

void Rigidbody::AddForce(const glm::vec3& force, ForceMode mode) {
  // Refused comes last, so a call that is ignored anyway logs nothing. Past this line physics_ is
  // used untested, which relies on body_ existing only while the body is registered.
  if (!body_ || isKinematic_ || Refused(*this, "AddForce", force)) return;
  const btVector3 f = ToBt(force);
  switch (mode) {
    case ForceMode::Force:
      body_->applyCentralForce(f);
      break;
    case ForceMode::Acceleration:
      // Bullet divides forces by the mass, so multiplying first cancels it: with mass 2, an
      // acceleration of 3 becomes a force of 6, and 6 / 2 is 3 again.
      body_->applyCentralForce(f * mass_);
      break;
    case ForceMode::Impulse:
      body_->applyCentralImpulse(f);
      break;
    case ForceMode::VelocityChange:
      // Writing the velocity directly bypasses the linear factor that Bullet applies in its own
      // force and impulse calls, so the locks are applied here.
      body_->setLinearVelocity(body_->getLinearVelocity() + f * body_->getLinearFactor());
      break;
  }
  physics_->Wake(*this);
}

void Rigidbody::AddTorque(const glm::vec3& torque, ForceMode mode) {
  if (!body_ || isKinematic_ || Refused(*this, "AddTorque", torque)) return;
  const btVector3 t = ToBt(torque);
  const auto dt = static_cast<btScalar>(world().time().fixedDeltaTime());
  // Locks apply after the inertia, so a tilted body cannot turn a torque into a locked spin.
  const btVector3& locks = body_->getAngularFactor();
  switch (mode) {
    case ForceMode::Force:
      // Torque times the inverse inertia is an angular acceleration, and dt turns it into the spin
      // gained in one step. The sum lets several calls before a step add up.
      pendingSpin_ += ToGlm((body_->getInvInertiaTensorWorld() * t) * locks * dt);
      break;
    case ForceMode::Acceleration:
      // No inertia here: 10 rad/s² with a dt of 0.02 adds 0.2 rad/s whatever the body's shape.
      pendingSpin_ += ToGlm(t * locks * dt);
      break;
    case ForceMode::Impulse:
      // An impulse is already a total and not a rate, so it takes no dt and changes the velocity
      // at once.
      body_->setAngularVelocity(body_->getAngularVelocity() +
                                (body_->getInvInertiaTensorWorld() * t) * locks);
      break;
    case ForceMode::VelocityChange:
      body_->setAngularVelocity(body_->getAngularVelocity() + t * locks);
      break;
  }
  physics_->Wake(*this);
}

void Rigidbody::MovePosition(const glm::vec3& position) {
  if (Refused(*this, "MovePosition", position)) return;
  if (!physics_) {
    transform().SetPosition(position);
    return;
  }
  // Test before setting the flag: either flag means the body is already queued, so MovePosition
  // followed by MoveRotation queues it once. With the flag set first, the test would fail and the
  // move would never be queued.
  if (!hasMovePosition_ && !hasMoveRotation_) physics_->QueueMove(*this);
  hasMovePosition_ = true;
  movePosition_ = position;
}

void Rigidbody::MoveRotation(const glm::quat& rotation) {
  if (Refused(*this, "MoveRotation", rotation)) return;
  if (!physics_) {
    transform().SetRotation(rotation);
    return;
  }
  if (!hasMovePosition_ && !hasMoveRotation_) physics_->QueueMove(*this);
  hasMoveRotation_ = true;
  // Scaled input still gives a pure rotation: a quaternion with w = 2 and zeros elsewhere is
  // stored with w = 1.
  moveRotation_ = glm::normalize(rotation);
}

void Rigidbody::Sleep() {
  if (!body_ || isKinematic_) return;
  // Clearing both velocities first means the body does not resume its old motion when it wakes.
  body_->setLinearVelocity(btVector3(0, 0, 0));
  body_->setAngularVelocity(btVector3(0, 0, 0));
  body_->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
  if (body_ && !isKinematic_) physics_->Wake(*this);
}

bool Rigidbody::IsSleeping() const {
  return body_ && body_->getActivationState() == ISLAND_SLEEPING;
}

glm::vec3 Rigidbody::position() const {
  // After game code moves the transform, this still gives the Bullet pose until the world carries
  // the change over.
  return body_ ? ToGlm(body_->getWorldTransform().getOrigin()) : transform().position();
}

glm::quat Rigidbody::rotation() const {
  return body_ ? ToGlm(body_->getWorldTransform().getRotation()) : transform().rotation();
}

// The visitor gets the fields themselves, so values written through it pass none of the setters'
// clamps and notify no world.
void Rigidbody::Reflect(FieldVisitor& visitor) {
  visitor.Field("mass", mass_);
  visitor.Field("drag", drag_);
  visitor.Field("angularDrag", angularDrag_);
  visitor.Field("useGravity", useGravity_);
  visitor.Field("isKinematic", isKinematic_);
  visitor.Field("constraints", constraints_);
}

void Rigidbody::OnEnable() {
  // Scene values skip SetMass; a massless body would never move, so it joins by the setter's rule.
  mass_ = std::max(mass_, kMinimumMass);
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) {
    physics->RegisterBody(*this);
  } else {
    log::Warn("Rigidbody on '{}' is not simulated: its world has no PhysicsWorld", name());
  }
}

void Rigidbody::PrefetchTeardown() const {
  if (!physics_) return;
  // Prefetches are only hints to the cache: they change no state, and an empty collider list does
  // no harm.
  PhysicsWorld::PrefetchLeaving(body_.get());
  __builtin_prefetch(colliders_.data());
}

void Rigidbody::OnDisable() {
  if (physics_) physics_->UnregisterBody(*this);
}

}  // namespace engine
