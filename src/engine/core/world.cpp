/*
 * Keeps the objects and scenes of one running world and steps them frame by frame. Objects are
 * heap-allocated and registered in one flat array, and hang either under a parent, in a scene's
 * root list or, as holders, in a separate list. Going live runs Awake, then OnEnable, then queues
 * Start; the step hooks follow only after Start, and going away runs OnDisable, then OnDestroy,
 * then the free. Hooks may destroy or move nearly anything, so walks take a snapshot first and
 * look objects up again by handle after each call. Destroy and root batches nest, and only the
 * outermost end does the deferred work.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "engine/core/component_types.h"
#include "engine/core/log.h"
#include "engine/core/prefetch.h"

namespace engine {

namespace {
// Returned by reference, so the constructor and destructor can install and restore the pointer as
// well as read it.
World*& CurrentWorld() {
  static World* current = nullptr;
  return current;
}

// Only for handles taken from scene objects: such a handle resolves to its object or, once the
// object is gone, to nothing (the slot's generation has moved on).
SceneObject* ResolveObject(Handle handle) {
  return static_cast<SceneObject*>(Object::Resolve(handle));
}

// Pre-order objects of a subtree.
void CollectSubtree(SceneObject& object, WalkList<SceneObject>& out) {
  // Appends without clearing, so several roots can be gathered into one list. A parent always
  // comes before its descendants. No hook runs in here, which is why plain recursion over the live
  // child lists is enough.
  out.Add(object);
  for (SceneObject* child : object.children()) CollectSubtree(*child, out);
}

// Clearing first lets one list serve a whole walk without a new allocation per object. It also
// restarts the count of frees, so objects freed earlier in the walk do not force handle lookups
// for these components.
void CollectComponents(const SceneObject& object, WalkList<Component>& out) {
  out.Clear();
  for (const auto& c : object.components()) out.Add(*c);
}

// A teardown walks each object of a large subtree in several passes, and a map's objects and
// their components are scattered over more memory than the nearest caches hold. Each step asks
// for what the next ones will read, at the distance each fetch needs to arrive in time: an
// object's lines some steps ahead, then its component list (its object has arrived by then),
// then the first lines of its components, and last what their hooks read through their pointers
// and the handle table entries their freeing writes.
constexpr std::size_t kFetchObjectAhead = 10;
constexpr std::size_t kFetchListAhead = 6;
constexpr std::size_t kFetchComponentsAhead = 3;
constexpr std::size_t kFetchOwnedAhead = 1;
// Enough for the fields that the components' OnDisable and destructors read; the other walks
// read a component's first line only.
constexpr std::size_t kComponentTeardownBytes = 3 * kCacheLineBytes;

// What a walk's steps read besides each object and its components.
enum class Fetch {
  Components,  // nothing more
  Disabling,   // what the components' OnDisable reads through their pointers
  Freeing,     // the handle table entries that freeing the object and its components writes
};

// Reads the component list itself, so it must run after that list was fetched; the components are
// only asked for here, not read.
void FetchComponents(const SceneObject& object, Fetch fetch) {
  for (const auto& c : object.components()) {
    if (fetch == Fetch::Components) {
      __builtin_prefetch(c.get());
    } else {
      PrefetchLines(c.get(), kComponentTeardownBytes);
    }
  }
}

// Runs one step before the visit because it reads the components themselves, which FetchComponents
// asked for two steps earlier.
void FetchOwned(const SceneObject& object, Fetch fetch) {
  if (fetch == Fetch::Freeing) Object::PrefetchEntry(object.handle());
  for (const auto& c : object.components()) {
    if (fetch == Fetch::Disabling) {
      c->PrefetchTeardown();
    } else {
      Object::PrefetchEntry(c->handle());
    }
  }
}

// `object(j)` is the j-th object of the walk (nothing once it is gone).
template <class ObjectAt>
void FetchAhead(std::size_t i, std::size_t count, const ObjectAt& object, Fetch fetch) {
  // For the object at index 10, its own lines are asked for at step 0, its component list at step
  // 4, its components at step 7 and what they own at step 9; step 10 visits it. Near the end of
  // the walk the bounds checks drop the fetches one by one.
  if (i + kFetchObjectAhead < count) PrefetchLines(object(i + kFetchObjectAhead), sizeof(SceneObject));
  if (i + kFetchListAhead < count) {
    if (const SceneObject* o = object(i + kFetchListAhead)) __builtin_prefetch(o->components().data());
  }
  if (i + kFetchComponentsAhead < count) {
    if (const SceneObject* o = object(i + kFetchComponentsAhead)) FetchComponents(*o, fetch);
  }
  if (fetch != Fetch::Components && i + kFetchOwnedAhead < count) {
    if (const SceneObject* o = object(i + kFetchOwnedAhead)) FetchOwned(*o, fetch);
  }
}

void FetchAhead(const WalkList<SceneObject>& objects, std::size_t i, Fetch fetch) {
  const auto live = [&](std::size_t j) { return objects.Live(j); };
  FetchAhead(i, objects.size(), live, fetch);
}

// Calls `hook` on each component of the active objects of `scenes`, in scene order; hooks may
// destroy or deactivate objects as the walk goes.
template <class Hook>
void ForEachActiveComponent(const std::vector<Scene*>& scenes, const Hook& hook) {
  // The objects of all scenes are collected before the first hook runs, so objects that a hook
  // creates are not visited, and one that moves to another scene is not visited twice.
  WalkList<SceneObject> everything;
  for (const Scene* scene : scenes) {
    // A root slot is null while a root batch is open and its object has already been detached.
    for (SceneObject* root : scene->roots) {
      if (root) CollectSubtree(*root, everything);
    }
  }
  WalkList<Component> parts;
  for (std::size_t i = 0; i < everything.size(); ++i) {
    SceneObject* o = everything.Live(i);
    if (!o || !o->activeInHierarchy()) continue;
    CollectComponents(*o, parts);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      // Asked again before each component, since the previous hook may have destroyed or
      // deactivated this very object. The Live check must come first: it guards the read through
      // `o`.
      if (!everything.Live(i) || !o->activeInHierarchy()) break;
      if (Component* c = parts.Live(k)) hook(*c);
    }
  }
}

// Indexed by hook number; a set bit in a component's unusedHooks_ keeps it out of that hook's
// list.
constexpr unsigned kUnusedBit[] = {1u << 0, 1u << 1, 1u << 2};
}  // namespace

World::World(WorldOptions options)
    : random_(options.seed),
      routines_(time_.frameClock(), time_.gameClock(), time_.realClock()),
      options_(options) {
  // The persistent scene is held apart from scenes_, so lookups by name or build index do not find
  // it and UnloadScene refuses it. SceneList adds it at the end.
  persistentScene_ = std::make_unique<Scene>();
  persistentScene_->id = nextSceneId_++;
  persistentScene_->name = "DontDestroyOnLoad";
  activeScene_ = &CreateScene("Untitled");
  // Remembered so that worlds can nest: the destructor hands the current world back to the one
  // before.
  previousCurrent_ = CurrentWorld();
  CurrentWorld() = this;
}

// Takes down the scenes' objects, then the holders, then whatever is still registered. The systems
// are cleared only after EndDestroyBatch, because that call still reaches each of them.
World::~World() {
  tearingDown_ = true;
  BeginDestroyBatch();
  BeginRootBatch();
  for (Scene* scene : SceneList()) {
    // Walks a copy, because each destroyed root blanks its slot in the live list and hooks may add
    // new roots to it.
    std::vector<SceneObject*> roots = scene->roots;
    for (SceneObject* root : roots) {
      if (root) DestroyObjectNow(*root);
    }
  }
  EndRootBatch();
  std::vector<SceneObject*> holders = holders_;
  for (SceneObject* holder : holders) DestroyObjectNow(*holder);
  // Objects made by a copy that never got a place (none in normal use) go too.
  while (!objects_.empty()) {
    // Climbs to the topmost ancestor first, so a whole tree goes at once rather than a child being
    // cut out of it. Each round unregisters at least that tree, which shrinks objects_ until the
    // loop ends.
    SceneObject* object = objects_.back();
    while (object->parent_) object = object->parent_;
    DestroyObjectNow(*object);
  }
  EndDestroyBatch();
  systems_.clear();
  // A world that is no longer the current one leaves the pointer alone, so ending worlds out of
  // order does not displace a newer one.
  if (CurrentWorld() == this) CurrentWorld() = previousCurrent_;
}

World* World::Current() {
  return CurrentWorld();
}

// ---- objects -------------------------------------------------------------------------------

void World::Register(SceneObject& object) {
  // The object remembers its slot, which lets Unregister work without a search.
  object.worldIndex_ = objects_.size();
  objects_.push_back(&object);
}

// Fills the gap with the last object, so removal takes constant time but does not keep order. From
// A, B, C, D, removing B leaves A, D, C and D now remembers slot 1. Removing the last object just
// writes it onto itself before the pop.
void World::Unregister(SceneObject& object) {
  const std::size_t index = object.worldIndex_;
  objects_[index] = objects_.back();
  objects_[index]->worldIndex_ = index;
  objects_.pop_back();
}

// The object must be off any other root list and have no parent by now; nothing here unlinks it.
void World::AttachRoot(SceneObject& object, Scene* scene) {
  object.rootScene_ = scene;
  object.rootIndex_ = scene->roots.size();
  scene->roots.push_back(&object);
}

// An object without a root scene is left as it is. Outside a batch the slot is erased, which makes
// the remembered slots of later roots stale: after A leaves A, B, C, object C still remembers 2
// but sits at 1, so its own detach falls back to the search.
void World::DetachRoot(SceneObject& object) {
  Scene* scene = object.rootScene_;
  object.rootScene_ = nullptr;
  if (!scene) return;
  std::vector<SceneObject*>& roots = scene->roots;
  // The remembered slot is right unless roots before it have gone since it was counted.
  auto at = object.rootIndex_ < roots.size() && roots[object.rootIndex_] == &object
                ? roots.begin() + static_cast<std::ptrdiff_t>(object.rootIndex_)
                : std::find(roots.begin(), roots.end(), &object);
  if (at == roots.end()) return;
  // During a batch the slot is only blanked, so the other roots keep their slots and a mass
  // teardown avoids both the search and the shifting. Code that walks root lists must therefore
  // skip nulls.
  if (rootBatch_ > 0) {
    *at = nullptr;
    // Each scene is noted once, so EndRootBatch sweeps it once.
    if (std::find(sparseScenes_.begin(), sparseScenes_.end(), scene) == sparseScenes_.end())
      sparseScenes_.push_back(scene);
    return;
  }
  roots.erase(at);
}

// Only the outermost end sweeps. It removes the blanks of each noted scene in one pass and
// renumbers the roots, so their remembered slots are right again.
void World::EndRootBatch() {
  if (--rootBatch_ > 0) return;
  for (Scene* scene : sparseScenes_) {
    std::erase(scene->roots, nullptr);
    for (std::size_t i = 0; i < scene->roots.size(); ++i) scene->roots[i]->rootIndex_ = i;
  }
  sparseScenes_.clear();
}

// Systems hear only about the outermost batch: the count going from 0 to 1 begins it, and from 1
// to 0 ends it. Nested destroys, such as a hook destroying another object, stay within the same
// batch.
void World::BeginDestroyBatch() {
  if (destroyBatch_++ > 0) return;
  for (const auto& system : systems_) system->BeginDestroyBatch();
}

void World::EndDestroyBatch() {
  if (--destroyBatch_ > 0) return;
  for (const auto& system : systems_) system->EndDestroyBatch();
}

// The world owns the object from here on and frees it in DestroySubtree. Without a parent it
// becomes a root of the active scene. It has no components yet, so no activation is run.
SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
  auto* object = new SceneObject(*this, std::move(name));
  Register(*object);
  if (parent) {
    object->parent_ = parent;
    parent->children_.push_back(object);
  } else {
    AttachRoot(*object, activeScene_);
  }
  object->RefreshActiveInHierarchy();
  return *object;
}

// A holder is a parentless object in no scene's root list, so searches and scene walks do not
// reach it or its children. ActivateHolderInto later releases the children.
SceneObject& World::CreateHolder(std::string name) {
  auto* holder = new SceneObject(*this, std::move(name));
  Register(*holder);
  holder->hidden_ = true;
  holder->RefreshActiveInHierarchy();
  holders_.push_back(holder);
  return *holder;
}

// Moves the holder's children to the scene's root level and brings them to life. All are attached
// before the first hook runs, so an Awake can already find its siblings.
void World::ActivateHolderInto(SceneObject& holder, Scene& scene) {
  std::vector<SceneObject*> batch = holder.children_;
  // Emptied before the holder is destroyed at the end, or the destroy would take the moved objects
  // with it.
  holder.children_.clear();
  for (SceneObject* object : batch) {
    object->parent_ = nullptr;
    AttachRoot(*object, &scene);
    object->RefreshActiveInHierarchy();
  }
  std::vector<Handle> handles;
  for (SceneObject* object : batch) handles.push_back(object->handle());
  // Handles are used because the activation of one object may destroy another that is still
  // waiting its turn.
  for (Handle h : handles) {
    if (SceneObject* object = ResolveObject(h); object && object->activeInHierarchy_) RunActivation(*object);
  }
  DestroyObjectNow(holder);
}

// Only queues the object; FlushDestroys does the work near the end of the frame. The flags make
// repeated calls harmless, and null is ignored.
void World::Destroy(SceneObject* object) {
  if (!object || object->destroyQueued_ || object->destroying_) return;
  object->destroyQueued_ = true;
  destroyQueue_.push_back(object->handle());
}

void World::Destroy(Component* component) {
  if (!component || component->destroyQueued_) return;
  component->destroyQueued_ = true;
  destroyQueue_.push_back(component->handle());
}

void World::DestroyImmediate(SceneObject* object) {
  if (object) DestroyObjectNow(*object);
}

void World::DestroyImmediate(Component* component) {
  if (component) DestroyComponentNow(*component);
}

// The loop goes by index and reads the size anew each time, because hooks may queue more destroys
// while it runs; those go in this same flush. A component whose object went earlier in the queue
// resolves to nothing and is skipped.
void World::FlushDestroys() {
  if (destroyQueue_.empty()) return;
  BeginDestroyBatch();
  BeginRootBatch();
  for (std::size_t i = 0; i < destroyQueue_.size(); ++i) {
    Object* target = Object::Resolve(destroyQueue_[i]);
    if (!target) continue;
    if (auto* object = dynamic_cast<SceneObject*>(target)) {
      DestroyObjectNow(*object);
    } else if (auto* component = dynamic_cast<Component*>(target)) {
      DestroyComponentNow(*component);
    }
  }
  destroyQueue_.clear();
  EndRootBatch();
  EndDestroyBatch();
}

// The guard stops a hook from starting a second teardown of an object that is already being
// destroyed.
void World::DestroyObjectNow(SceneObject& object) {
  if (object.destroying_) return;
  BeginDestroyBatch();
  DestroySubtree(object);
  EndDestroyBatch();
}

// Marks the whole subtree before any hook runs, so every hook already sees all of it as inactive,
// and Destroy calls on any of its objects do nothing.
void World::MarkDestroying(SceneObject& object, WalkList<SceneObject>& subtree) {
  subtree.Add(object);
  object.destroying_ = true;
  object.activeInHierarchy_ = false;  // destroying objects read as inactive from here on
  const std::vector<SceneObject*>& children = object.children_;
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i + kFetchObjectAhead < children.size())
      PrefetchLines(children[i + kFetchObjectAhead], sizeof(SceneObject));
    MarkDestroying(*children[i], subtree);
  }
}

// Works in full passes over the subtree: mark, OnDisable, OnDestroy, unlink, free. Every object
// still exists while the first hooks run, unless a hook frees one itself. The active state must be
// read before marking, which clears it.
void World::DestroySubtree(SceneObject& object) {
  const bool wasActive = object.activeInHierarchy_;
  WalkList<SceneObject> subtree;
  MarkDestroying(object, subtree);
  // Marking has set activeInHierarchy_ to false, which is the very condition DeactivateObjects
  // looks for.
  if (wasActive) DeactivateObjects(subtree, true);
  WalkList<Component> parts;
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    FetchAhead(subtree, i, Fetch::Components);
    SceneObject* o = subtree.Live(i);
    if (!o) continue;
    routines_.StopAllOf(subtree.handle(i));
    CollectComponents(*o, parts);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      Component* c = parts.Live(k);
      if (!c) continue;
      routines_.StopAllOf(parts.handle(k));
      // OnDestroy is owed only to components that had their Awake. The flag is cleared before the
      // call, so a nested destroy from within the hook cannot run it twice.
      if (c->awoken_) {
        c->awoken_ = false;
        c->OnDestroy();
      }
    }
  }
  // Hooks may have moved the object; unlink it from wherever it is now.
  if (!subtree.Live(0)) return;
  if (object.parent_) {
    std::erase(object.parent_->children_, &object);
    object.parent_ = nullptr;
  } else if (object.rootScene_) {
    DetachRoot(object);
  }
  std::erase(holders_, &object);

  // Frees children before their parent. No handle checks are needed: the entries after the current
  // one have not been freed yet, and the list is cleared only once all of them are gone.
  struct Deleter {
    World& world;
    void operator()(SceneObject& o) {
      const std::vector<SceneObject*>& children = o.children_;
      const auto child = [&](std::size_t j) { return children[j]; };
      for (std::size_t i = 0; i < children.size(); ++i) {
        FetchAhead(i, children.size(), child, Fetch::Freeing);
        (*this)(*children[i]);
      }
      o.children_.clear();
      world.Unregister(o);
      delete &o;
    }
  };
  Deleter{*this}(object);
}

// Either hook may free the component, so the handle taken at the start is resolved again after
// each one before the reference is used.
void World::DestroyComponentNow(Component& component) {
  const Handle handle = component.handle();
  DeactivateComponent(component);
  if (!Object::Resolve(handle)) return;
  routines_.StopAllOf(handle);
  if (component.awoken_) {
    component.awoken_ = false;
    component.OnDestroy();
    if (!Object::Resolve(handle)) return;
  }
  component.sceneObject().RemoveComponent(component);
}

// ---- activation ----------------------------------------------------------------------------

void World::RunActivation(SceneObject& object) {
  WalkList<SceneObject> subtree;
  WalkList<Component> parts;
  // The subtree is fixed here, so objects that an Awake creates are not part of this walk.
  CollectSubtree(object, subtree);
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    SceneObject* o = subtree.Live(i);
    if (!o || !o->activeInHierarchy_) continue;
    CollectComponents(*o, parts);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      // Only the object's existence is checked here; ActivateComponent itself tests whether the
      // object is still active.
      if (!subtree.Live(i)) break;
      if (Component* c = parts.Live(k)) ActivateComponent(*c);
    }
  }
}

// The caller must have updated activeInHierarchy_ first, since objects that still read as active
// are skipped.
void World::RunDeactivation(SceneObject& object, bool stopRoutines) {
  WalkList<SceneObject> subtree;
  CollectSubtree(object, subtree);
  BeginDestroyBatch();
  DeactivateObjects(subtree, stopRoutines);
  EndDestroyBatch();
}

void World::DeactivateObjects(const WalkList<SceneObject>& subtree, bool stopRoutines) {
  WalkList<Component> parts;
  for (std::size_t i = 0; i < subtree.size(); ++i) {
    FetchAhead(subtree, i, Fetch::Disabling);
    SceneObject* o = subtree.Live(i);
    if (!o || o->activeInHierarchy_) continue;
    CollectComponents(*o, parts);
    for (std::size_t k = 0; k < parts.size(); ++k) {
      // Gone, or brought back to life by a hook: its other components stay as they are.
      if (!subtree.Live(i) || o->activeInHierarchy_) break;
      Component* c = parts.Live(k);
      if (!c) continue;
      // Routines stop before OnDisable runs, so one that the hook itself starts is not caught
      // here.
      if (stopRoutines) routines_.StopAllOf(parts.handle(k));
      DeactivateComponent(*c);
    }
  }
}

// Safe to call repeatedly: each flag is set before its hook, so Awake runs once and OnEnable once
// per enabling, even if the hook leads back here. A disabled component still gets its Awake, but
// no OnEnable or Start.
void World::ActivateComponent(Component& component) {
  const Handle handle = component.handle();
  if (!component.object_->activeInHierarchy_) return;
  if (!component.awoken_) {
    component.awoken_ = true;
    component.Awake();
    if (!Object::Resolve(handle) || !component.object_->activeInHierarchy_) return;
  }
  if (component.enabled_ && !component.enableNotified_) {
    component.enableNotified_ = true;
    component.OnEnable();
    if (!Object::Resolve(handle)) return;
    QueueStart(component);
  }
}

// OnDisable runs only to match an earlier OnEnable; a component that never had one, or has already
// had its OnDisable, is passed over.
void World::DeactivateComponent(Component& component) {
  if (!component.enableNotified_) return;
  component.enableNotified_ = false;
  component.OnDisable();
}

// Start happens once in a component's life, so enabling it again after that queues nothing.
void World::QueueStart(Component& component) {
  if (component.started_ || component.startQueued_) return;
  component.startQueued_ = true;
  pendingStarts_.push_back(component.handle());
}

void World::RunPendingStarts() {
  // Starts may add components whose own Start then runs in this same pass.
  for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
    const Handle handle = pendingStarts_[i];
    auto* component = static_cast<Component*>(Object::Resolve(handle));
    if (!component) continue;
    // Cleared before the checks below, so a component that is inactive now can be queued again by
    // its next OnEnable.
    component->startQueued_ = false;
    if (component->started_ || !component->isActiveAndEnabled()) continue;
    component->started_ = true;
    component->Start();
    // Joining the hook lists only after Start means that no Update can come before it.
    if (Object::Resolve(handle)) AddToHooks(*component);
  }
  pendingStarts_.clear();
}

// ---- step hooks ----------------------------------------------------------------------------

void World::AddToHooks(Component& component) {
  for (int h = 0; h < kHookCount; ++h) {
    // An index of zero or more means the component is already in that list.
    if (component.hookIndex_[h] >= 0 || (component.unusedHooks_ & kUnusedBit[h])) continue;
    component.hookIndex_[h] = static_cast<std::int32_t>(hooks_[h].items.size());
    hooks_[h].items.push_back(&component);
  }
}

// Leaves a hole instead of erasing, because RunHook may be walking the list and the other
// components remember their positions in it.
void World::RemoveFromHooks(Component& component) {
  for (int h = 0; h < kHookCount; ++h) {
    const std::int32_t index = component.hookIndex_[h];
    if (index < 0) continue;
    hooks_[h].items[static_cast<std::size_t>(index)] = nullptr;
    ++hooks_[h].holes;
    component.hookIndex_[h] = -1;
  }
}

void World::RunHook(Hook hook) {
  std::vector<Component*>& items = hooks_[hook].items;
  // The count is taken up front, so a component added during the walk waits for the next run.
  // Access stays by index, since such an addition may move the vector's storage.
  const std::size_t count = items.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* component = items[i];
    if (!component || !component->isActiveAndEnabled()) continue;
    switch (hook) {
      case kFixedUpdate:
        component->FixedUpdate();
        break;
      case kUpdate:
        component->Update();
        break;
      case kLateUpdate:
        component->LateUpdate();
        break;
      case kHookCount:
        break;
    }
    // A component that destroyed itself has already cleared its slot.
    if (items[i] == component && (component->unusedHooks_ & kUnusedBit[hook])) {
      items[i] = nullptr;
      component->hookIndex_[hook] = -1;
      ++hooks_[hook].holes;
    }
  }
}

// Closes the holes once they make up at least a quarter of a list: with 100 entries, 24 holes stay
// and 25 trigger it. Order is kept and the positions are renumbered. It must not run during
// RunHook, so the frame does it last.
void World::CompactHooks() {
  for (int h = 0; h < kHookCount; ++h) {
    HookList& list = hooks_[h];
    if (list.holes == 0 || list.holes * 4 < list.items.size()) continue;
    std::size_t out = 0;
    for (Component* component : list.items) {
      if (!component) continue;
      component->hookIndex_[h] = static_cast<std::int32_t>(out);
      list.items[out++] = component;
    }
    list.items.resize(out);
    list.holes = 0;
  }
}

// Counts inactive components too, since they keep their place in the list.
std::size_t World::SteppingCount() const {
  return hooks_[kUpdate].items.size() - hooks_[kUpdate].holes;
}

// ---- the frame -----------------------------------------------------------------------------

void World::RunFrame(double realSeconds) {
  // Systems are walked by index throughout, so one added during a call does not invalidate the
  // loop.
  time_.BeginFrame(realSeconds);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->BeginFrame();
  RunPendingStarts();

  int steps = 0;
  while (time_.NextFixedStep()) {
    time_.inFixedStep_ = true;
    RunHook(kFixedUpdate);
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep();
    time_.inFixedStep_ = false;
    // Caps the catch-up after a slow frame and drops the backlog. With time at 1.00, a fixed step
    // of 0.02 and fixed time only at 0.50, fixed time jumps to 0.98. The max keeps it from moving
    // backwards.
    if (++steps >= options_.maxPhysicsStepsPerFrame) {
      time_.fixedTime_ = std::max(time_.fixedTime_, time_.time_ - time_.fixedDeltaTime_);
      break;
    }
  }

  RunHook(kUpdate);
  routines_.Step();
  RunHook(kLateUpdate);
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
  // Comes after rendering, so an object queued for destruction during the frame is still there for
  // LateUpdate and Render.
  FlushDestroys();
  for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->EndFrame();
  CompactHooks();
}

void World::ApplicationPause(bool paused) {
  ForEachActiveComponent(SceneList(), [&](Component& c) { c.OnApplicationPause(paused); });
  for (auto& system : systems_) system->OnApplicationPause(paused);
}

void World::ApplicationQuit() {
  ForEachActiveComponent(SceneList(), [&](Component& c) { c.OnApplicationQuit(); });
  for (auto& system : systems_) system->OnApplicationQuit();
}

// ---- scenes --------------------------------------------------------------------------------

Scene& World::CreateScene(std::string name, int buildIndex) {
  auto scene = std::make_unique<Scene>();
  scene->id = nextSceneId_++;
  scene->name = std::move(name);
  scene->buildIndex = buildIndex;
  scenes_.push_back(std::move(scene));
  return *scenes_.back();
}

// Only roots belong to a scene, so passing a child moves its whole tree. Trees under a holder stay
// where they are.
void World::DontDestroyOnLoad(SceneObject& object) {
  SceneObject& root = object.root();
  if (root.rootScene_ == persistentScene_.get() || root.hidden_) return;
  DetachRoot(root);
  AttachRoot(root, persistentScene_.get());
}

// Destroys the scene's objects and then the scene itself, so the reference is dead on return. The
// scene must belong to this world, as the final erase relies on finding it.
void World::UnloadScene(Scene& scene) {
  if (&scene == persistentScene_.get()) return;
  // Another scene is active first, so objects that hooks create during the unload land there.
  if (activeScene_ == &scene) {
    Scene* next = nullptr;
    for (auto& s : scenes_) {
      if (s.get() != &scene) {
        next = s.get();
        break;
      }
    }
    activeScene_ = next ? next : &CreateScene("Untitled");
  }
  std::vector<SceneObject*> roots = scene.roots;
  BeginDestroyBatch();
  BeginRootBatch();
  for (SceneObject* root : roots) {
    if (root) DestroyObjectNow(*root);
  }
  EndRootBatch();
  EndDestroyBatch();
  // Roots a hook still put here (a child reparented to the root level) must not keep a freed scene.
  roots = scene.roots;
  for (SceneObject* left : roots) {
    if (!left) continue;
    DetachRoot(*left);
    AttachRoot(*left, activeScene_);
  }
  std::erase(sparseScenes_, &scene);  // an enclosing batch must not sweep a freed scene
  scene.isLoaded = false;
  auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
  scenes_.erase(it);
}

// Returns the first match in creation order, or null.
Scene* World::FindScene(std::string_view name) {
  for (auto& scene : scenes_) {
    if (scene->name == name) return scene.get();
  }
  return nullptr;
}

Scene* World::FindSceneByBuildIndex(int buildIndex) {
  for (auto& scene : scenes_) {
    if (scene->buildIndex == buildIndex) return scene.get();
  }
  return nullptr;
}

// Returns a fresh list, so callers may create scenes while walking it. With the persistent scene
// last, searches prefer objects in ordinary scenes.
std::vector<Scene*> World::SceneList() const {
  std::vector<Scene*> list;
  for (const auto& scene : scenes_) list.push_back(scene.get());
  list.push_back(persistentScene_.get());
  return list;
}

// ---- finding -------------------------------------------------------------------------------

namespace {
// Depth first, parent before children. An inactive object ends the search of its whole branch, as
// nothing below it can be active.
template <class Pred>
SceneObject* FindActive(SceneObject& object, const Pred& pred) {
  if (!object.activeInHierarchy()) return nullptr;
  if (pred(object)) return &object;
  for (SceneObject* child : object.children()) {
    if (SceneObject* found = FindActive(*child, pred)) return found;
  }
  return nullptr;
}
}  // namespace

// With a slash, the first part must name an active root: "Map/Door/Knob" looks for root "Map" and
// asks it for "Door/Knob". If that fails or the result is inactive, later roots of the same name
// are tried. Without a slash, objects at any depth match.
SceneObject* World::Find(std::string_view name) const {
  const std::size_t slash = name.find('/');
  for (const Scene* scene : SceneList()) {
    for (SceneObject* root : scene->roots) {
      if (!root) continue;
      if (slash != std::string_view::npos) {
        if (root->activeInHierarchy() && root->name() == name.substr(0, slash)) {
          SceneObject* found = root->Find(name.substr(slash + 1));
          if (found && found->activeInHierarchy()) return found;
        }
        continue;
      }
      if (SceneObject* found = FindActive(*root, [&](const SceneObject& o) { return o.name() == name; })) {
        return found;
      }
    }
  }
  return nullptr;
}

SceneObject* World::FindWithTag(std::string_view tag) const {
  for (const Scene* scene : SceneList()) {
    for (SceneObject* root : scene->roots) {
      if (!root) continue;
      if (SceneObject* found = FindActive(*root, [&](const SceneObject& o) { return o.CompareTag(tag); })) {
        return found;
      }
    }
  }
  return nullptr;
}

// Appends to `out` without clearing it, and passes over inactive branches.
void World::FindAllWithTag(std::string_view tag, std::vector<SceneObject*>& out) const {
  struct Walk {
    std::string_view tag;
    std::vector<SceneObject*>& out;
    void operator()(SceneObject& o) const {
      if (!o.activeInHierarchy()) return;
      if (o.CompareTag(tag)) out.push_back(&o);
      for (SceneObject* child : o.children()) (*this)(*child);
    }
  };
  for (const Scene* scene : SceneList()) {
    for (SceneObject* root : scene->roots) {
      if (root) Walk{tag, out}(*root);
    }
  }
}

// ---- copies --------------------------------------------------------------------------------

SceneObject& World::Instantiate(const SceneObject& original, SceneObject* parent) {
  return CopyTree(original, parent, nullptr, nullptr);
}

SceneObject& World::Instantiate(const SceneObject& original, const glm::vec3& position,
                                const glm::quat& rotation, SceneObject* parent) {
  return CopyTree(original, parent, &position, &rotation);
}

// Builds the copies first, then copies the fields, then links, places and activates. Fields need
// their own pass because a reference may point to an object later in the tree, whose copy does not
// exist during the first.
SceneObject& World::CopyTree(const SceneObject& original, SceneObject* parent, const glm::vec3* position,
                             const glm::quat* rotation) {
  std::unordered_map<std::uint64_t, Handle> remap;
  // Packs both halves of a handle into one key: index 3 with generation 2 gives 3 * 2^32 + 2 =
  // 12884901890.
  auto key = [](Handle h) { return (static_cast<std::uint64_t>(h.index) << 32) | h.generation; };
  std::vector<std::pair<Component*, Component*>> pairs;

  struct Copier {
    World& world;
    std::unordered_map<std::uint64_t, Handle>& remap;
    std::vector<std::pair<Component*, Component*>>& pairs;
    decltype(key)& keyOf;

    SceneObject& operator()(const SceneObject& from) {
      auto* to = new SceneObject(world, from.name_);
      world.Register(*to);
      to->tag_ = from.tag_;
      to->layer_ = from.layer_;
      to->activeSelf_ = from.activeSelf_;
      to->transform_.localPosition_ = from.transform_.localPosition_;
      to->transform_.localRotation_ = from.transform_.localRotation_;
      to->transform_.localScale_ = from.transform_.localScale_;
      remap[keyOf(from.handle())] = to->handle();
      for (const auto& component : from.components_) {
        const ComponentType* type = ComponentTypes::Global().Find(std::type_index(typeid(*component)));
        if (!type) {
          log::Error("Copy of '{}': a component of an unregistered type cannot be copied; it is left out",
                     from.name_);
          continue;
        }
        Component& made = to->AddComponent(*type);  // not live yet: no hooks run
        remap[keyOf(component->handle())] = made.handle();
        pairs.emplace_back(component.get(), &made);
      }
      for (const SceneObject* child : from.children_) {
        SceneObject& childCopy = (*this)(*child);
        childCopy.parent_ = to;
        to->children_.push_back(&childCopy);
      }
      return *to;
    }
  };

  SceneObject& copy = Copier{*this, remap, pairs, key}(original);
  if (!parent) copy.name_ += "(Clone)";

  // References within the copied tree are turned to their copies; a handle not in the map, such as
  // one to an object outside the tree, is kept and still points to the original target.
  const auto remapHandle = [&](Handle h) {
    auto it = remap.find(key(h));
    return it == remap.end() ? h : it->second;
  };
  for (auto& [from, to] : pairs) {
    FieldCollector source, target;
    from->VisitFields(source);
    to->VisitFields(target);
    // Fields are matched by position, so the shorter list sets the limit.
    const std::size_t n = std::min(source.entries.size(), target.entries.size());
    for (std::size_t i = 0; i < n; ++i)
      CopyField(source.entries[i].field, target.entries[i].field, remapHandle);
  }

  // Linked and placed before it goes live, so Awake already sees the final placement.
  if (parent) {
    copy.parent_ = parent;
    parent->children_.push_back(&copy);
  } else {
    AttachRoot(copy, activeScene_);
  }
  // The local values and the parent were written directly, past the setters, so the cached world
  // placement must be marked stale before it is used.
  copy.transform_.MarkDirty();
  if (position) {
    // A given position and rotation are in world space, even under a parent.
    copy.transform_.SetPositionAndRotation(*position, *rotation);
  } else if (!parent) {
    // Without a parent the copy takes the original's world position and rotation, because the
    // local values were relative to a parent it does not have. Under a parent with no position
    // given, the copied local values stand.
    copy.transform_.SetPositionAndRotation(original.transform_.position(), original.transform_.rotation());
  }
  copy.RefreshActiveInHierarchy();
  if (copy.activeInHierarchy_) RunActivation(copy);
  return copy;
}

}  // namespace engine
