/*
 * Keeps the scene tree consistent while objects are switched on or off, moved and given
 * components. Parent and child links are plain pointers, whereas each object owns its components.
 * SetActive and SetParent end the same way: they refresh the cached hierarchy flags of the whole
 * subtree, compare the result with the flag saved beforehand, and have the world run activation or
 * deactivation only if it flipped. Path lookup and operations called by name walk the same child
 * and component lists.
 */
#include "engine/core/scene_object.h"

#include <algorithm>

#include "engine/core/actions.h"
#include "engine/core/component_types.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

SceneObject::SceneObject(World& world, std::string name)
    : world_(world), name_(std::move(name)), transform_(*this) {}

SceneObject::~SceneObject() {
  // Members are destroyed in reverse order of declaration, so transform_ would go before
  // components_. Clearing here lets component destructors run while the transform still exists.
  components_.clear();
}

void SceneObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    log::Error("Layer {} of '{}' is out of range 0..31; the layer stays {}", layer, name_, layer_);
    return;
  }
  if (layer == layer_) return;
  layer_ = layer;
  // The size is read again on each pass, so a handler that adds a component does not invalidate
  // the loop.
  for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->OnLayerChanged();
}

void SceneObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  // Under an inactive parent only the own flag changes: this stays false before and after the
  // refresh, and neither branch below runs.
  const bool was = activeInHierarchy_;
  RefreshActiveInHierarchy();
  if (!was && activeInHierarchy_) {
    world_.RunActivation(*this);
  } else if (was && !activeInHierarchy_) {
    world_.RunDeactivation(*this, true);
  }
}

void SceneObject::RefreshActiveInHierarchy() {
  // A root has no parent to ask, so it counts as active only once it is in a scene and not hidden.
  // Flags are written before the recursion because each child reads its parent's new value.
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : (rootScene_ != nullptr && !hidden_);
  activeInHierarchy_ = activeSelf_ && parentActive && !destroying_;
  for (SceneObject* child : children_) child->RefreshActiveInHierarchy();
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
  for (const SceneObject* o = this; o; o = o->parent_) {
    if (o == &ancestor) return true;
  }
  return false;
}

int SceneObject::siblingIndex() const {
  const std::vector<SceneObject*>* siblings = parent_ ? &parent_->children_ : nullptr;
  if (!siblings && rootScene_) siblings = &rootScene_->roots;
  if (!siblings) return 0;
  // With roots {A, empty, B}, B gets index 1.
  auto it = std::find(siblings->begin(), siblings->end(), this);
  // Empty root slots of a running destroy batch do not count.
  return static_cast<int>(std::count_if(siblings->begin(), it, [](const SceneObject* o) { return o; }));
}

SceneObject& SceneObject::root() {
  SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return *o;
}

Scene* SceneObject::scene() const {
  const SceneObject* o = this;
  while (o->parent_) o = o->parent_;
  return o->rootScene_;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPlacement) {
  // A null parent is no change only for an object that is already a root. One without parent or
  // scene goes on, so that it gets attached as a root.
  if (parent == parent_ && (parent || rootScene_)) return;
  // IsChildOf counts the object itself, so this also refuses to parent an object under itself.
  if (parent && parent->IsChildOf(*this)) {
    log::Error("Cannot parent '{}' under '{}': it is one of its own descendants; the parent stays", name_,
               parent->name_);
    return;
  }
  // Placement and scene must be read before the links change, since all of them are worked out
  // through the parent chain.
  const glm::vec3 worldPosition = transform_.position();
  const glm::quat worldRotation = transform_.rotation();
  const glm::vec3 worldScale = transform_.lossyScale();
  Scene* sceneBefore = scene();
  const bool was = activeInHierarchy_;

  if (parent_) {
    std::erase(parent_->children_, this);
  } else if (rootScene_) {
    world_.DetachRoot(*this);
  }
  parent_ = parent;
  if (parent) {
    parent->children_.push_back(this);
  } else {
    world_.AttachRoot(*this, sceneBefore ? sceneBefore : &world_.activeScene());
  }

  if (keepWorldPlacement) {
    transform_.SetPosition(worldPosition);
    transform_.SetRotation(worldRotation);
    const glm::vec3 parentScale = parent ? parent->transform_.lossyScale() : glm::vec3(1.0f);
    // Divides out the parent's scale per axis: world scale 6 under a parent of scale 2 gives local
    // 3. An axis where the parent is 0 takes the world value instead of dividing by zero.
    transform_.SetLocalScale(glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                                       parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                                       parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z));
  } else {
    // The local values stay, but the cached world matrix still belongs to the old parent.
    transform_.MarkDirty();
  }

  RefreshActiveInHierarchy();
  if (!was && activeInHierarchy_) {
    world_.RunActivation(*this);
  } else if (was && !activeInHierarchy_) {
    world_.RunDeactivation(*this, true);
  }
}

// Empty steps are skipped, so "/Model//Head" equals "Model/Head", and an empty path gives nullptr.
// The first child with a matching name is taken without backtracking: a second "Model" is not
// tried if the first has no "Head".
SceneObject* SceneObject::Find(std::string_view path) const {
  const SceneObject* current = this;
  while (!path.empty()) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    if (step.empty()) continue;
    const SceneObject* next = nullptr;
    for (const SceneObject* child : current->children_) {
      if (child->name_ == step) {
        next = child;
        break;
      }
    }
    if (!next) return nullptr;
    current = next;
  }
  return current == this ? nullptr : const_cast<SceneObject*>(current);
}

Component& SceneObject::AddComponent(const ComponentType& type) {
  std::unique_ptr<Component> component = type.create();
  Component& ref = *component;
  Attach(std::move(component));
  return ref;
}

void SceneObject::Attach(std::unique_ptr<Component> component) {
  component->object_ = this;
  components_.push_back(std::move(component));
  // Refers to the component, not to its slot in the vector, so it stays valid if activation adds
  // components and the vector grows.
  Component& added = *components_.back();
  if (activeInHierarchy_) world_.ActivateComponent(added);
}

void SceneObject::RemoveComponent(Component& component) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [&](const std::unique_ptr<Component>& c) { return c.get() == &component; });
  if (it == components_.end()) return;
  // Taken out of the list before it is destroyed, so its destructor no longer finds it among the
  // object's components.
  std::unique_ptr<Component> owned = std::move(*it);
  components_.erase(it);
  owned.reset();
}

int SceneObject::BroadcastOperation(std::string_view operation) {
  // Handles first: an operation may add, remove or destroy components of this object.
  std::vector<Handle> targets;
  targets.reserve(components_.size());
  for (const auto& c : components_) targets.push_back(c->handle());
  int calls = 0;
  for (Handle h : targets) {
    // A component destroyed by an earlier operation resolves to null and is skipped; one added
    // during the loop is not called.
    auto* component = static_cast<Component*>(Object::Resolve(h));
    if (component && TryInvokeOperation(*component, operation)) ++calls;
  }
  return calls;
}

int SceneObject::SendMessage(std::string_view operation) {
  const int calls = BroadcastOperation(operation);
  if (calls == 0)
    log::Warn("'{}' has no component with an operation named '{}'; nothing was called", name_, operation);
  return calls;
}

}  // namespace engine
