#pragma once
// World: every scene object, the frame loop and its clocks, timed routines, scenes, and the
// systems (physics, rendering, input, scene loading...) that plug into the frame.
//
// One frame (RunFrame):
//   systems' BeginFrame (input, scene loading) -> pending Starts -> each owed physics step:
//   FixedUpdate, systems' PhysicsStep (the step, then trigger events) -> Update -> routines ->
//   LateUpdate -> systems' LateFrame (animation) -> systems' Render -> deferred destroys ->
//   systems' EndFrame.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "engine/core/time.h"
#include "engine/core/walk_list.h"

namespace engine {

/// A loaded scene: a named group of root objects, destroyed together when it is unloaded.
struct Scene {
  int id = 0;
  std::string name;
  int buildIndex = -1;
  std::vector<SceneObject*> roots;
  bool isLoaded = true;
};

/// A part of the engine that runs at fixed points of each frame.
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void BeginFrame() {}   ///< before pending Starts: input, scene loading
  virtual void PhysicsStep() {}  ///< after each FixedUpdate pass: the step and its trigger events
  virtual void LateFrame() {}    ///< after LateUpdate: animation
  virtual void Render() {}       ///< after animation
  virtual void EndFrame() {}     ///< after deferred destroys
  /// Objects are about to go in a batch (a destroyed or deactivated subtree, the frame's deferred
  /// destroys, an unloaded scene): a system may gather what they leave behind.
  virtual void BeginDestroyBatch() {}
  /// The batch is over: a system finishes what it gathered before anything else runs.
  virtual void EndDestroyBatch() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
};

struct WorldOptions {
  std::uint64_t seed = 0;
  int maxPhysicsStepsPerFrame = 8;  ///< a slow frame drops the steps past this
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  /// The most recently created world still alive (static-style access for game code).
  static World* Current();

  Time& time() { return time_; }
  const Time& time() const { return time_; }
  Random& random() { return random_; }
  RoutineRunner& routines() { return routines_; }

  // Objects.
  /// A new active object, a root of the active scene or a child of `parent`.
  SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
  /// Destroys the object and its subtree at the end of this frame.
  void Destroy(SceneObject* object);
  void Destroy(Component* component);
  /// Destroys at once: OnDisable, then OnDestroy for the subtree, then the memory.
  void DestroyImmediate(SceneObject* object);
  void DestroyImmediate(Component* component);
  /// Deep-copies an object tree with its components and field values. References that point
  /// inside the copied tree are remapped to the copies; others are kept. With no parent the copy
  /// is a root placed where the original is in the world; under a parent it keeps the local
  /// placement. Awake/OnEnable run for the copies (when active) before this returns.
  SceneObject& Instantiate(const SceneObject& original, SceneObject* parent = nullptr);
  SceneObject& Instantiate(const SceneObject& original, const glm::vec3& position, const glm::quat& rotation,
                           SceneObject* parent = nullptr);

  /// The first active object with this name in the loaded scenes; a name with '/' is a path
  /// from a root ("Canvas/New").
  SceneObject* Find(std::string_view name) const;
  SceneObject* FindWithTag(std::string_view tag) const;
  void FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const;
  /// Every component of type T on active objects, in scene order.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    for (const Scene* scene : SceneList()) {
      for (SceneObject* root : scene->roots) {
        if (root) root->GetComponentsInChildren(out, includeInactive);
      }
    }
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    std::vector<T*> found;
    FindObjectsOfType(found, includeInactive);
    return found.empty() ? nullptr : found.front();
  }
  std::size_t ObjectCount() const { return objects_.size(); }

  // Scenes.
  Scene& CreateScene(std::string name, int buildIndex = -1);
  Scene& activeScene() { return *activeScene_; }
  void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
  Scene& dontDestroyOnLoadScene() { return *persistentScene_; }
  /// Moves a root (or the root of the given object) to the scene that survives scene loads.
  void DontDestroyOnLoad(SceneObject& object);
  /// Destroys every root of the scene at once and forgets it (not the persistent scene).
  void UnloadScene(Scene& scene);
  Scene* FindScene(std::string_view name);
  Scene* FindSceneByBuildIndex(int buildIndex);
  std::vector<Scene*> SceneList() const;  ///< loaded scenes, the persistent one last

  // Holders: hidden inactive roots outside every scene, for templates and for objects a
  // loader builds over several frames before they go live.
  SceneObject& CreateHolder(std::string name);
  /// Moves the holder's children into `scene` as roots and runs Awake/OnEnable over all of them
  /// only once all are in place (so Awake may find any object of the batch). Destroys the holder.
  void ActivateHolderInto(SceneObject& holder, Scene& scene);

  // The frame.
  /// Runs one whole frame that took `realSeconds` of real time.
  void RunFrame(double realSeconds);
  /// App going to the background (true) or back (false): OnApplicationPause to every component.
  void ApplicationPause(bool paused);
  void ApplicationQuit();
  /// Runs pending Starts now (the frame does it; tests and loaders may call it).
  void RunPendingStarts();
  /// Processes deferred destroys now (the frame does it at its end).
  void FlushDestroys();

  // Systems.
  template <class T, class... Args>
  T& AddSystem(Args&&... args) {
    auto system = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *system;
    systems_.push_back(std::move(system));
    return ref;
  }
  template <class T>
  T* GetSystem() const {
    for (const auto& s : systems_) {
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    }
    return nullptr;
  }

  /// True while the world destroys everything at its end: systems stay quiet then (no trigger
  /// exits into objects about to go themselves).
  bool isTearingDown() const { return tearingDown_; }

  /// Asks the loop that owns this world to stop after the current frame.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  /// Components that step each frame (for benchmarks and inspection).
  std::size_t SteppingCount() const;

 private:
  friend class SceneObject;
  friend class Component;
  friend class Behaviour;

  enum Hook { kFixedUpdate, kUpdate, kLateUpdate, kHookCount };
  struct HookList {
    std::vector<Component*> items;
    std::size_t holes = 0;
  };

  void Register(SceneObject& object);
  void Unregister(SceneObject& object);
  void AttachRoot(SceneObject& object, Scene* scene);
  void DetachRoot(SceneObject& object);
  // Inside a batch of destroys, detached roots leave an empty slot that EndRootBatch sweeps out
  // in one pass, so tearing down n roots costs n rather than n squared; the order of the rest
  // is kept. Readers of `roots` skip empty slots while a batch runs.
  void BeginRootBatch() { ++rootBatch_; }
  void EndRootBatch();
  // Brackets work that may take many objects at once; the outermost pair tells the systems.
  void BeginDestroyBatch();
  void EndDestroyBatch();

  // Activation: runs the hooks owed to every component in the subtree after flags changed.
  void RunActivation(SceneObject& object);
  void RunDeactivation(SceneObject& object, bool stopRoutines);
  void DeactivateObjects(const WalkList<SceneObject>& subtree, bool stopRoutines);
  void ActivateComponent(Component& component);
  void DeactivateComponent(Component& component);
  void QueueStart(Component& component);
  void AddToHooks(Component& component);
  void RemoveFromHooks(Component& component);
  void RunHook(Hook hook);
  void CompactHooks();

  void DestroyObjectNow(SceneObject& object);
  void DestroySubtree(SceneObject& object);
  // Lists the subtree in `subtree` and marks it as being destroyed, in one walk.
  void MarkDestroying(SceneObject& object, WalkList<SceneObject>& subtree);
  void DestroyComponentNow(Component& component);
  SceneObject& CopyTree(const SceneObject& original, SceneObject* parent, const glm::vec3* position,
                        const glm::quat* rotation);

  Time time_;
  Random random_;
  RoutineRunner routines_;
  WorldOptions options_;
  std::vector<SceneObject*> objects_;  // every live object; owned through parents/roots
  int rootBatch_ = 0;
  int destroyBatch_ = 0;
  std::vector<Scene*> sparseScenes_;  // scenes with empty root slots, swept by EndRootBatch
  std::vector<std::unique_ptr<Scene>> scenes_;
  std::unique_ptr<Scene> persistentScene_;
  Scene* activeScene_ = nullptr;
  std::vector<SceneObject*> holders_;
  std::vector<Handle> pendingStarts_;
  std::vector<Handle> destroyQueue_;
  HookList hooks_[kHookCount];
  std::vector<std::unique_ptr<WorldSystem>> systems_;
  int nextSceneId_ = 1;
  int activationSuspended_ = 0;  // while copying a tree, hooks wait until it is complete
  bool tearingDown_ = false;
  bool quitRequested_ = false;
  World* previousCurrent_ = nullptr;
};

}  // namespace engine
