/*
 * Forwards a collision component's life-cycle events and setting changes to the PhysicsWorld,
 * which builds and places the shape. OnEnable registers the collider, which sets physics_; until
 * unregistering clears it, that pointer gates the forwarded calls. A setter used while
 * unregistered therefore only stores its value, and the next registration builds from it.
 */
#include "engine/physics/collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Normally OnDisable already left the world; a collider freed without it must not dangle there.
  if (physics_) physics_->UnregisterCollider(*this, /*notify=*/false);
}

void Collider::SetIsTrigger(bool trigger) {
  // An equal value stops here because ShapeChanged detaches the collider and builds its shape
  // anew.
  if (isTrigger_ == trigger) return;
  isTrigger_ = trigger;
  ShapeChanged();
}

bool Collider::GetBounds(glm::vec3& min, glm::vec3& max) const {
  return physics_ && physics_->ColliderBounds(*this, min, max);
}

void Collider::Reflect(FieldVisitor& visitor) {
  visitor.Field("isTrigger", isTrigger_);
}

void Collider::OnEnable() {
  if (PhysicsWorld* physics = world().GetSystem<PhysicsWorld>()) {
    physics->RegisterCollider(*this);
  } else {
    log::Warn("Collider on '{}' takes no part in physics: its world has no PhysicsWorld", name());
  }
}

void Collider::OnDisable() {
  if (physics_) physics_->UnregisterCollider(*this, /*notify=*/!world().isTearingDown());
}

void Collider::PrefetchTeardown() const {
  if (!physics_) return;
  // object_ is null for a compound part, and PrefetchLeaving accepts null.
  PhysicsWorld::PrefetchLeaving(shape_.get());
  PhysicsWorld::PrefetchLeaving(object_.get());
}

void Collider::OnLayerChanged() {
  if (physics_) physics_->ColliderLayerChanged(*this);
}

void Collider::ShapeChanged() {
  if (physics_) physics_->RebuildCollider(*this);
}

}  // namespace engine
