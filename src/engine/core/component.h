#pragma once
// Component and Behaviour: the pieces of behaviour that live on scene objects, and the hooks
// the world calls at fixed moments of their life and of each frame.
//
// Lifetime rules:
// - Awake runs once, when the object is first active in the hierarchy (at once when the
//   component is added to an active object, after the whole scene when loading or copying).
// - OnEnable/OnDisable pair up each time the component becomes active-and-enabled or stops being.
// - Start runs once, before the component's first frame step, only while active and enabled.
// - FixedUpdate/Update/LateUpdate run only for started, active and enabled components.
// - OnDestroy runs when the component (or its object) is destroyed, if Awake ran.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class Transform;
class World;
class Collider;

class Component : public Object {
 public:
  ~Component() override;

  SceneObject& sceneObject() const { return *object_; }  ///< the object this component lives on
  Transform& transform() const;                          ///< shortcut for sceneObject().transform()
  World& world() const;                                  ///< the world the object lives in
  const std::string& name() const;                       ///< the object's name

  /// True for plain components; a Behaviour answers its enabled flag.
  bool enabledSelf() const { return enabled_; }
  /// Enabled and on an object active in the hierarchy: the condition for every step hook.
  bool isActiveAndEnabled() const;
  bool isStarted() const { return started_; }
  bool isAwake() const { return awoken_; }

  /// The registered type name ("Rigidbody", "Pickup"), or "" when the type was never registered.
  std::string_view TypeName() const;

  /// Describes this type's scene fields and operations; the base describes nothing.
  virtual void Reflect(FieldVisitor& /*visitor*/) {}
  /// Walks the common fields (a Behaviour's "enabled") and then Reflect.
  void VisitFields(FieldVisitor& visitor);

  // Lifecycle hooks, all optional.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate();  // the base versions tell the world this type has no such step
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  /// Engine-internal: the object's layer changed (physics refilters its shapes at once).
  virtual void OnLayerChanged() {}
  /// Engine-internal, for teardown walks: a step before they disable this component, they ask
  /// for the memory its OnDisable reads through its pointers (what it owns), having fetched its
  /// first cache lines some steps before. Only prefetches: nothing is read through what it names.
  virtual void PrefetchTeardown() const {}

  // Timed routines, owned by this component. They stop when it is destroyed or its object is
  // deactivated. The routine runs at once up to its first wait.
  RoutineHandle StartCoroutine(Routine routine);
  void StopCoroutine(RoutineHandle handle);
  void StopAllCoroutines();

 protected:
  Component() = default;

 private:
  friend class SceneObject;
  friend class World;
  friend class Behaviour;

  SceneObject* object_ = nullptr;
  bool awoken_ = false;
  bool started_ = false;
  bool startQueued_ = false;
  bool enableNotified_ = false;  // OnEnable ran without its OnDisable yet
  bool destroyQueued_ = false;
  bool enabled_ = true;
  unsigned unusedHooks_ = 0;                  // step hooks this type does not override, found on first call
  std::int32_t hookIndex_[3] = {-1, -1, -1};  // slots in the world's step lists
};

/// A component with an enabled flag; disabled behaviours get no step hooks.
class Behaviour : public Component {
 public:
  bool enabled() const { return enabledSelf(); }
  /// Enabling runs OnEnable (and Start before the next frame step when it never ran);
  /// disabling runs OnDisable. Routines keep running while the object stays active.
  void SetEnabled(bool enabled);
};

/// Finds the object named by a Ref field: the component of type T on `object` when T is a
/// component and `object` a scene object, the scene object of a component when T is SceneObject.
Object* AdaptToType(Object* object, bool (*isT)(Object*), bool wantsSceneObject);

namespace reflect_detail {
template <class T>
Object* AdaptRef(Object* object) {
  return AdaptToType(
      object, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }, std::is_same_v<T, SceneObject>);
}
}  // namespace reflect_detail

}  // namespace engine
