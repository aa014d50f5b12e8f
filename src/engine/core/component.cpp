/*
 * Links a component to its scene object and world: names, transforms and routines are reached
 * through the owner, and switching a Behaviour on or off is passed to the world. The empty default
 * frame hooks record that they ran, and AdaptToType turns one object reference into the type a
 * field wants.
 */
#include "engine/core/component.h"

#include <typeindex>

#include "engine/core/component_types.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
constexpr unsigned kNoFixedUpdate = 1u << 0;
constexpr unsigned kNoUpdate = 1u << 1;
constexpr unsigned kNoLateUpdate = 1u << 2;
}  // namespace

Component::~Component() {
  if (object_) object_->world().RemoveFromHooks(*this);
}

// Reaching this base version marks the hook as not overridden. An override that called it would be
// marked unused as well.
void Component::FixedUpdate() {
  unusedHooks_ |= kNoFixedUpdate;
}
void Component::Update() {
  unusedHooks_ |= kNoUpdate;
}
void Component::LateUpdate() {
  unusedHooks_ |= kNoLateUpdate;
}

Transform& Component::transform() const {
  return object_->transform();
}
World& Component::world() const {
  return object_->world();
}
const std::string& Component::name() const {
  return object_->name();
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && object_ && object_->activeInHierarchy();
}

std::string_view Component::TypeName() const {
  // typeid on the dereferenced this gives the most derived type; an unregistered type yields an
  // empty name.
  const ComponentType* type = ComponentTypes::Global().Find(std::type_index(typeid(*this)));
  return type ? std::string_view(type->name) : std::string_view();
}

void Component::VisitFields(FieldVisitor& visitor) {
  if (dynamic_cast<Behaviour*>(this)) visitor.Field("enabled", enabled_);
  Reflect(visitor);
}

RoutineHandle Component::StartCoroutine(Routine routine) {
  if (!object_->activeInHierarchy()) {
    log::Warn("Routine not started: '{}' is inactive", object_->name());
    return {};
  }
  return world().routines().Start(handle(), std::move(routine));
}

void Component::StopCoroutine(RoutineHandle routine) {
  world().routines().Stop(routine);
}

void Component::StopAllCoroutines() {
  world().routines().StopAllOf(handle());
}

void Behaviour::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  World& w = world();
  if (enabled) {
    // Under an inactive object only the flag changes.
    if (sceneObject().activeInHierarchy()) w.ActivateComponent(*this);
  } else {
    w.DeactivateComponent(*this);
  }
}

// Tries the object itself, then its owner, then the owner's components in order, returning the
// first match. A Transform given where a collider is wanted thus yields the first collider beside
// it, or null if there is none.
Object* AdaptToType(Object* object, bool (*isT)(Object*), bool wantsSceneObject) {
  if (!object) return nullptr;
  if (isT(object)) return object;
  if (auto* component = dynamic_cast<Component*>(object)) {
    SceneObject& owner = component->sceneObject();
    if (wantsSceneObject) return &owner;
    object = &owner;
  }
  if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
    for (const auto& c : sceneObject->components()) {
      if (isT(c.get())) return c.get();
    }
  }
  return nullptr;
}

}  // namespace engine
