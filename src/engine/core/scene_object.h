#pragma once
// SceneObject: a node of the scene tree with a name, tag, layer, an own active flag, a
// transform and components. Active in the hierarchy means its own flag and every ancestor's.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {

class World;
struct ComponentType;
struct Scene;

class SceneObject final : public Object {
 public:
  ~SceneObject() override;

  World& world() const { return world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return tag_ == tag; }

  /// Physics and rendering layer, 0..31. A change reaches the object's components at once.
  int layer() const { return layer_; }
  void SetLayer(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Activating runs Awake/OnEnable below; deactivating runs OnDisable and stops routines.
  void SetActive(bool active);

  SceneObject* parent() const { return parent_; }
  const std::vector<SceneObject*>& children() const { return children_; }
  std::size_t childCount() const { return children_.size(); }
  SceneObject* GetChild(std::size_t index) const { return children_.at(index); }
  /// Moves this object under `parent` (nullptr: a root of its scene). With `keepWorldPlacement`
  /// the world position, rotation and scale stay; otherwise the local values stay.
  void SetParent(SceneObject* parent, bool keepWorldPlacement = true);
  bool IsChildOf(const SceneObject& ancestor) const;  ///< this object or one of its ancestors
  int siblingIndex() const;
  SceneObject& root();

  /// The object at a slash-separated path of child names below this one ("Model/Head"),
  /// inactive ones included; nullptr when any step is missing.
  SceneObject* Find(std::string_view path) const;

  /// The scene this object's root belongs to.
  Scene* scene() const;
  /// True once Destroy was called on this object or an ancestor (it goes at the frame's end).
  bool IsDestroyQueued() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (o->destroyQueued_) return true;
    }
    return false;
  }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    Attach(std::move(component));
    return ref;
  }
  /// Adds a component of a registered type by its type record (the loader and the copier).
  Component& AddComponent(const ComponentType& type);

  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : components_) {
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    }
  }
  /// This object or the first descendant (depth first) carrying a T.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (SceneObject* child : children_) {
      if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents(out);
    for (SceneObject* child : children_) child->GetComponentsInChildren(out, includeInactive);
  }
  /// This object or the nearest ancestor carrying a T.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* o = this; o; o = o->parent_) {
      if (T* t = o->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  /// Calls the named no-argument operation on every component of this object that has one;
  /// logs one line when none has it. Returns how many were called.
  int SendMessage(std::string_view operation);
  /// As SendMessage, without the log line (callers that report misses their own way).
  int BroadcastOperation(std::string_view operation);

 private:
  friend class World;
  friend class Transform;
  SceneObject(World& world, std::string name);
  void Attach(std::unique_ptr<Component> component);
  void RemoveComponent(Component& component);
  void RefreshActiveInHierarchy();

  World& world_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set when the object joins a live scene
  bool destroyQueued_ = false;
  bool destroying_ = false;
  bool hidden_ = false;         // loader holders and template roots: never found, never active
  Scene* rootScene_ = nullptr;  // for roots only
  std::size_t rootIndex_ = 0;   // its slot in rootScene_->roots when last counted; checked before use
  SceneObject* parent_ = nullptr;
  std::vector<SceneObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform transform_;
  std::size_t worldIndex_ = 0;
};

}  // namespace engine
