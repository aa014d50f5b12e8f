// The order and conditions of every lifecycle hook, across activation, enabling, copies and
// destroys.

#include <gmock/gmock.h>

#include <functional>

#include "engine/core/component_types.h"
#include "support/test_world.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Global because copies are created by the engine, which passes a recorder no arguments. While it
// is null, hooks are not recorded.
std::vector<std::string>* gJournal = nullptr;

// Writes "<object>.<hook>" for every hook it receives.
class Recorder : public engine::Behaviour {
 public:
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void FixedUpdate() override { Note("FixedUpdate"); }
  void Update() override {
    Note("Update");
    // Has to be the last statement: the component may be gone when the call returns, so no member
    // may be touched afterwards.
    if (destroySelfInUpdate) world().DestroyImmediate(this);
  }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }
  void OnApplicationPause(bool paused) override { Note(paused ? "Pause" : "Resume"); }
  void OnApplicationQuit() override { Note("Quit"); }
  void Reflect(engine::FieldVisitor& v) override { v.Field("destroySelfInUpdate", destroySelfInUpdate); }

  bool destroySelfInUpdate = false;

 private:
  void Note(const char* hook) {
    if (gJournal) gJournal->push_back(name() + "." + hook);  // the fixture outlives only some worlds
  }
};

// Only Update: the world must never call the other step hooks on it.
class UpdateOnly : public engine::Behaviour {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

// Runs whatever the test gives it inside its hooks, to meddle with the world mid-walk.
class Meddler : public engine::Behaviour {
 public:
  std::function<void(Meddler&)> onDisable, onDestroy, onPause;
  void OnDisable() override {
    // The function is moved out before it is called. It therefore runs once, even if the hook
    // fires again while it is running, and it lives in a local, so it stays valid when it destroys
    // this very component.
    if (auto f = std::exchange(onDisable, nullptr)) f(*this);
  }
  void OnDestroy() override {
    if (auto f = std::exchange(onDestroy, nullptr)) f(*this);
  }
  void OnApplicationPause(bool) override {
    if (auto f = std::exchange(onPause, nullptr)) f(*this);
  }
};

class Lifecycle : public testing_support::TestWorld {
 protected:
  Lifecycle() {
    gJournal = &journal;
    engine::ComponentTypes::Global().Register<Recorder>("Recorder");
  }
  // The base class tears down its world after this body and after the journal member is gone.
  // Clearing the pointer keeps the hooks of that teardown from writing into a destroyed vector.
  ~Lifecycle() override { gJournal = nullptr; }

  // Empties the journal as it returns it, so each expectation sees just the hooks since the
  // previous call. Tests also call it to discard the hooks of their setup.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }

  std::vector<std::string> journal;
};

TEST_F(Lifecycle, AddingToActiveObjectAwakesAtOnceAndStartsBeforeFirstStep) {
  auto& a = world.CreateObject("a");
  a.AddComponent<Recorder>();
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable"));

  Step(1, 0.02);  // frame 0: game time stays 0, so no physics step is owed
  EXPECT_THAT(Take(), ElementsAre("a.Start", "a.Update", "a.LateUpdate"));

  Step(1, 0.02);
  // Game time is now 0.02 s, which owes one physics step, and that step comes before Update. Start
  // is not repeated.
  EXPECT_THAT(Take(), ElementsAre("a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, InactiveObjectWaitsForActivationThenParentBeforeChild) {
  auto& parent = world.CreateObject("p");
  parent.SetActive(false);
  auto& child = world.CreateObject("c", &parent);
  parent.AddComponent<Recorder>();
  child.AddComponent<Recorder>();
  child.AddComponent<Recorder>();
  Step();
  EXPECT_THAT(Take(), IsEmpty());

  parent.SetActive(true);
  // Each component gets Awake and OnEnable together before the next one is touched, so a parent is
  // already enabled when its child awakes. The child's two recorders account for the doubled
  // entries.
  EXPECT_THAT(Take(), ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable", "c.Awake", "c.OnEnable"));

  parent.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("p.OnDisable", "c.OnDisable", "c.OnDisable"));
  parent.SetActive(true);  // Awake and Start are once-only; OnEnable is every time
  EXPECT_THAT(Take(), ElementsAre("p.OnEnable", "c.OnEnable", "c.OnEnable"));
}

TEST_F(Lifecycle, ChildWithOwnFlagOffStaysAsleepWhenParentActivates) {
  auto& parent = world.CreateObject("p");
  auto& child = world.CreateObject("c", &parent);
  child.SetActive(false);
  child.AddComponent<Recorder>();
  // Toggling the parent passes over the child, whose own flag is still off; it has therefore never
  // woken.
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_FALSE(child.activeInHierarchy());
  EXPECT_TRUE(parent.activeInHierarchy());
}

TEST_F(Lifecycle, StartWaitsUntilEnabledAndRunsOnce) {
  auto& a = world.CreateObject("a");
  auto& r = a.AddComponent<Recorder>();
  r.SetEnabled(false);
  Step(2, 0.01);  // 0.01 s of game time owes no physics step yet
  // Start is missing although the component has already woken: it waits for a step in which the
  // component is enabled.
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));

  r.SetEnabled(true);
  // This third frame brings game time to 0.02 s, so the first physics step falls in the same frame
  // as Start and must come after it.
  Step(1, 0.01);
  EXPECT_THAT(Take(), ElementsAre("a.OnEnable", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
  r.SetEnabled(false);
  r.SetEnabled(true);
  Step(1, 0.02);
  EXPECT_THAT(Take(), ElementsAre("a.OnDisable", "a.OnEnable", "a.FixedUpdate", "a.Update", "a.LateUpdate"));
}

TEST_F(Lifecycle, DestroyIsDeferredToFrameEndAndRunsDisableThenDestroy) {
  auto& a = world.CreateObject("a");
  auto& child = world.CreateObject("b", &a);
  a.AddComponent<Recorder>();
  child.AddComponent<Recorder>();
  Step();
  Take();
  engine::Ref<engine::SceneObject> ref = &a;
  engine::Ref<Recorder> childRecorder = child.GetComponent<Recorder>();

  world.Destroy(&a);
  EXPECT_NE(ref, nullptr) << "deferred: still there until the frame ends";
  EXPECT_TRUE(a.IsDestroyQueued());
  Step();
  // The doomed objects still go through the whole frame. Then the entire tree is disabled before
  // any of it is destroyed, parent first both times, so no OnDisable runs in a half-destroyed
  // tree.
  EXPECT_THAT(Take(), ElementsAre("a.Update", "b.Update", "a.LateUpdate", "b.LateUpdate", "a.OnDisable",
                                  "b.OnDisable", "a.OnDestroy", "b.OnDestroy"));
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(childRecorder, nullptr);
  EXPECT_EQ(world.Find("a"), nullptr);
}

TEST_F(Lifecycle, ObjectsThatNeverWokeGetNoDestroyHook) {
  auto& a = world.CreateObject("a");
  a.SetActive(false);
  a.AddComponent<Recorder>();
  world.DestroyImmediate(&a);
  // OnDestroy is the counterpart of Awake, so a component that never woke hears neither it nor
  // OnDisable.
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(Lifecycle, DestroyingAComponentLeavesTheObject) {
  auto& a = world.CreateObject("a");
  auto& r = a.AddComponent<Recorder>();
  engine::Ref<Recorder> ref = &r;
  // Queued before the first step, so the component still gets Start and its updates in that frame
  // and leaves at the end of it.
  world.Destroy(&r);
  Step();
  EXPECT_THAT(Take(), ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate",
                                  "a.OnDisable", "a.OnDestroy"));
  EXPECT_EQ(ref, nullptr);
  EXPECT_EQ(a.GetComponent<Recorder>(), nullptr);
  EXPECT_EQ(world.Find("a"), &a);
}

TEST_F(Lifecycle, ComponentMayDestroyItselfDuringItsOwnUpdate) {
  auto& a = world.CreateObject("a");
  auto& b = world.CreateObject("b");
  a.AddComponent<Recorder>().destroySelfInUpdate = true;
  b.AddComponent<Recorder>();
  Step();
  // Discards the frame in which "a" destroyed itself. The next one shows that "a" is gone from the
  // loop and that its neighbour still steps.
  Take();
  Step();
  EXPECT_THAT(Take(), ElementsAre("b.Update", "b.LateUpdate"));
}

TEST_F(Lifecycle, StepHooksThatATypeDoesNotOverrideAreDroppedFromTheLoop) {
  auto& a = world.CreateObject("a");
  auto& u = a.AddComponent<UpdateOnly>();
  Step(3);
  EXPECT_EQ(u.updates, 3);
  EXPECT_EQ(world.SteppingCount(), 1u);
  a.SetActive(false);
  Step();
  EXPECT_EQ(u.updates, 3) << "inactive objects do not step";
}

TEST_F(Lifecycle, ApplicationPauseResumeAndQuitReachActiveComponents) {
  world.CreateObject("on").AddComponent<Recorder>();
  auto& off = world.CreateObject("off");
  off.AddComponent<Recorder>();
  off.SetActive(false);
  // Drops the setup hooks, among them the OnDisable of the object that was just switched off.
  Take();
  world.ApplicationPause(true);
  world.ApplicationPause(false);
  world.ApplicationQuit();
  EXPECT_THAT(Take(), ElementsAre("on.Pause", "on.Resume", "on.Quit"));
}

TEST_F(Lifecycle, CopiesAwakeAfterTheWholeTreeIsBuilt) {
  auto& original = world.CreateObject("t");
  // Switched off before the recorders are added, so nothing has woken in the original and what
  // follows can come from the copy alone.
  original.SetActive(false);
  world.CreateObject("u", &original).AddComponent<Recorder>();
  original.AddComponent<Recorder>();

  auto& copy = world.Instantiate(original);
  EXPECT_THAT(Take(), IsEmpty()) << "a copy of an inactive original stays inactive";
  copy.SetActive(true);
  // Just the root of a copy is renamed; children keep their names, so the child is still "u".
  EXPECT_THAT(Take(), ElementsAre("t(Clone).Awake", "t(Clone).OnEnable", "u.Awake", "u.OnEnable"));
}

TEST_F(Lifecycle, WorldTeardownDisablesAndDestroysEverything) {
  {
    // A world of its own in an inner scope, so that it is torn down while the journal is still
    // connected.
    engine::World local;
    local.CreateObject("x").AddComponent<Recorder>();
  }
  EXPECT_THAT(Take(), ElementsAre("x.Awake", "x.OnEnable", "x.OnDisable", "x.OnDestroy"));
}

// Hooks that change the world while it walks an object's components: the walk must go on
// over the components still there and stop for those a hook brought back to life.
TEST_F(Lifecycle, HooksThatReactivateOrDestroyDuringAWalkKeepEnableAndDisablePaired) {
  {
    SCOPED_TRACE("SetActive(true) inside OnDisable");
    auto& a = world.CreateObject("a");
    // Components are walked in the order they were added, so the meddler acts before the
    // recorder's turn. It switches the object on again halfway through, and the recorder must then
    // not be disabled.
    a.AddComponent<Meddler>().onDisable = [](Meddler& m) { m.sceneObject().SetActive(true); };
    a.AddComponent<Recorder>();
    Take();
    a.SetActive(false);
    EXPECT_TRUE(a.activeInHierarchy());
    EXPECT_THAT(Take(), IsEmpty()) << "the object is active again: its other components stay enabled";
    // The meddler's function was used up the first time, so this call really switches the object
    // off.
    a.SetActive(false);
    EXPECT_THAT(Take(), ElementsAre("a.OnDisable"));
  }
  {
    SCOPED_TRACE("a component that destroys itself inside OnDisable");
    auto& b = world.CreateObject("b");
    b.AddComponent<Meddler>().onDisable = [](Meddler& m) { m.world().DestroyImmediate(&m); };
    b.AddComponent<Recorder>();
    Take();
    b.SetActive(false);
    // The component list shrinks during the walk, yet the recorder behind the removed one must
    // still be reached.
    EXPECT_THAT(Take(), ElementsAre("b.OnDisable"));
    b.SetActive(true);
    // No second Awake: the recorder had already woken and is merely enabled again.
    EXPECT_THAT(Take(), ElementsAre("b.OnEnable"));
  }
  {
    SCOPED_TRACE("OnDestroy that destroys an earlier sibling component");
    auto& c = world.CreateObject("c");
    auto& first = c.AddComponent<Meddler>();
    // Removing an earlier component shifts the later ones forward, so a walk by plain index would
    // skip the recorder. It must hear each hook exactly once.
    c.AddComponent<Meddler>().onDestroy = [&first](Meddler& m) { m.world().DestroyImmediate(&first); };
    c.AddComponent<Recorder>();
    Take();
    world.DestroyImmediate(&c);
    EXPECT_THAT(Take(), ElementsAre("c.OnDisable", "c.OnDestroy"));
  }
  {
    SCOPED_TRACE("OnApplicationPause that destroys an earlier sibling, or its own object");
    auto& d = world.CreateObject("d");
    auto& first = d.AddComponent<Meddler>();
    d.AddComponent<Meddler>().onPause = [&first](Meddler& m) { m.world().DestroyImmediate(&first); };
    d.AddComponent<Recorder>();
    auto& e = world.CreateObject("e");
    // Here the whole object goes during the pause walk, so its recorder hears of its destruction
    // but not of the pause.
    e.AddComponent<Meddler>().onPause = [](Meddler& m) { m.world().DestroyImmediate(&m.sceneObject()); };
    e.AddComponent<Recorder>();
    Take();
    world.ApplicationPause(true);
    // The blocks share one world, so "b" from above is still active and hears the pause as well.
    // "a" was left inactive and "c" is destroyed, so neither appears.
    EXPECT_THAT(Take(), ElementsAre("b.Pause", "d.Pause", "e.OnDisable", "e.OnDestroy"));
  }
}

// Walks keep pointers to what they collected: whatever a hook frees before the walk gets to it
// must not hear from the walk.
TEST_F(Lifecycle, HooksThatFreeWhatAWalkHasNotReachedYetSpareItTheWalksHooks) {
  auto& f = world.CreateObject("f");
  f.AddComponent<Meddler>().onDisable = [](Meddler& m) {
    // The recorder is destroyed before the walk gets to it. Its one OnDisable comes from that
    // destruction, and the walk must not add another or touch the freed component.
    m.world().DestroyImmediate(m.sceneObject().GetComponent<Recorder>());
  };
  f.AddComponent<Recorder>();
  auto& g = world.CreateObject("g");
  auto& h = world.CreateObject("h");
  h.AddComponent<Recorder>();
  // "g" was created before "h", so its pause hook comes first and frees "h" while the walk still
  // has it ahead. "h" then gets its destruction hooks but no pause.
  g.AddComponent<Meddler>().onPause = [&h](Meddler& m) { m.world().DestroyImmediate(&h); };
  Take();

  f.SetActive(false);
  EXPECT_THAT(Take(), ElementsAre("f.OnDisable", "f.OnDestroy")) << "a later component, freed by its sibling";
  world.ApplicationPause(true);
  EXPECT_THAT(Take(), ElementsAre("h.OnDisable", "h.OnDestroy")) << "a later object, freed before its turn";
}

TEST_F(Lifecycle, DestroyQueuedCoversTheSubtree) {
  auto& a = world.CreateObject("a");
  auto& child = world.CreateObject("b", &a);
  world.Destroy(&a);
  EXPECT_TRUE(child.IsDestroyQueued()) << "queued through its ancestor";
  Step();
}

TEST_F(Lifecycle, ObjectsMadeWhileASceneUnloadsLandInASceneThatStays) {
  auto& map = world.CreateScene("map");
  // Made active so that new objects would normally land in the very scene being unloaded.
  world.SetActiveScene(map);
  auto& a = world.CreateObject("a");
  a.AddComponent<Meddler>().onDestroy = [](Meddler& m) { m.world().CreateObject("spawned"); };
  world.UnloadScene(map);
  engine::SceneObject* spawned = world.Find("spawned");
  ASSERT_NE(spawned, nullptr);
  // The spawned object must end up in the scene that is active after the unload; left in the dying
  // one, it would be freed with it or point to a scene that is gone.
  EXPECT_EQ(spawned->scene(), &world.activeScene());
  EXPECT_NE(spawned->scene(), nullptr);
  world.DestroyImmediate(spawned);  // reads its scene's root list: that scene must still exist
  EXPECT_EQ(world.Find("spawned"), nullptr);
}

}  // namespace
