// Clocks, physics steps and timed routines against game time, real time and time scale 0.

#include <gmock/gmock.h>

#include <functional>
#include <stdexcept>

#include "engine/core/random.h"
#include "support/test_world.h"

namespace {

using ::testing::ElementsAre;

// Counts the fixed updates its object gets, so a test can set the number of physics steps against
// the game time that has passed.
class StepCounter : public engine::Behaviour {
 public:
  void FixedUpdate() override { ++steps; }
  int steps = 0;
};

// Runs the routine it is given and notes the frame of each of its marks.
class Host : public engine::Behaviour {
 public:
  std::vector<std::string> marks;
  // The frame number is read when the routine reaches the mark. It is still 0 after the first
  // Step, so a mark made between the first and second Step ends in "@0".
  void Mark(const std::string& what) {
    marks.push_back(what + "@" + std::to_string(world().time().frameCount()));
  }
};

class Timing : public testing_support::TestWorld {
 protected:
  // The initializer runs once the TestWorld base is built, so world already exists. The reference
  // dangles after a test destroys the host's object, so host.marks must not be read from then on.
  Host& host = world.CreateObject("host").AddComponent<Host>();
};

// The opening frame adds its 0.5 s to real time but nothing to game time. The 60 frames after it
// add up to 1 s, and 50 steps in that second means one step per 0.02 s, independent of the frame
// rate.
TEST_F(Timing, FirstFrameKeepsGameTimeAtZeroThenFiftyStepsPerSecond) {
  auto& counter = world.CreateObject("c").AddComponent<StepCounter>();
  Step(1, 0.5);
  EXPECT_EQ(world.time().time(), 0.0);
  EXPECT_EQ(world.time().realtimeSinceStartup(), 0.5);
  EXPECT_EQ(counter.steps, 0);
  for (int i = 0; i < 60; ++i) Step(1, 1.0 / 60.0);
  EXPECT_EQ(counter.steps, 50);
  EXPECT_NEAR(world.time().time(), 1.0, 1e-9);
}

TEST_F(Timing, TimeScaleZeroFreezesGameTimeAndStepsButNotRealTime) {
  auto& counter = world.CreateObject("c").AddComponent<StepCounter>();
  Step(2);
  world.time().SetTimeScale(0.0);
  const double frozen = world.time().time();
  const int stepsBefore = counter.steps;
  StepSeconds(2.0);
  EXPECT_EQ(world.time().time(), frozen);
  EXPECT_EQ(counter.steps, stepsBefore);
  // Strictly greater, because the two frames before the freeze already put some real time on the
  // clock.
  EXPECT_GT(world.time().realtimeSinceStartup(), 2.0);
}

// Game time advances by the maximum delta, not by the 5 s that passed, and this is what bounds the
// steps. The first Step is needed because the opening frame adds no game time.
TEST_F(Timing, SlowFrameOwesABoundedNumberOfSteps) {
  auto& counter = world.CreateObject("c").AddComponent<StepCounter>();
  Step(1);
  Step(1, 5.0);  // a five-second stall
  EXPECT_LE(counter.steps, 8);
  EXPECT_NEAR(world.time().time(), engine::Time::kDefaultMaximumDeltaTime + 0.0, 1e-9);
}

// One wait of each timed kind in a row; each wait is measured from the frame in which the one
// before it ended.
engine::Routine Sequence(Host& host) {
  host.Mark("begin");
  co_await engine::NextFrame{};
  host.Mark("next");
  co_await engine::WaitSeconds{0.1};
  host.Mark("game");
  co_await engine::WaitRealSeconds{0.1};
  host.Mark("real");
}

// With 0.05 s frames, game time is 0.05 at frame 1, where the game wait starts, so it is due at
// 0.15, in frame 3. Real time is then 0.2, as it also counts frame 0, so the real wait is due at
// 0.3, in frame 5.
TEST_F(Timing, RoutineRunsAtOnceThenResumesAtItsWaits) {
  Step(1, 0.05);  // frame 0
  host.StartCoroutine(Sequence(host));
  EXPECT_THAT(host.marks, ElementsAre("begin@0"));
  Step(1, 0.05);  // frame 1: next frame
  Step(1, 0.05);  // frame 2: 0.05 s of game time since the wait
  Step(1, 0.05);  // frame 3: 0.1 s: due
  Step(3, 0.05);  // real wait: due two frames later
  EXPECT_THAT(host.marks, ElementsAre("begin@0", "next@1", "game@3", "real@5"));
  EXPECT_EQ(world.routines().Count(), 0u);
}

TEST_F(Timing, PausedGameTimeHoldsGameWaitsButNotRealWaits) {
  Step(2);
  // The lambda captures nothing and takes the host as an argument: arguments are kept in the
  // coroutine's frame, while captures would die with the temporary closure at the end of this
  // statement.
  host.StartCoroutine([](Host& h) -> engine::Routine {
    co_await engine::WaitSeconds{1.0};
    h.Mark("game");
  }(host));
  host.StartCoroutine([](Host& h) -> engine::Routine {
    co_await engine::WaitRealSeconds{1.0};
    h.Mark("real");
  }(host));
  world.time().SetTimeScale(0.0);
  StepSeconds(3.0);
  ASSERT_EQ(host.marks.size(), 1u);
  EXPECT_THAT(host.marks[0], ::testing::StartsWith("real@"));
  world.time().SetTimeScale(1.0);
  StepSeconds(1.1);
  EXPECT_EQ(host.marks.size(), 2u);
}

// Writes stage through a reference to the test's local, which must outlive the routine.
engine::Routine Child(Host& host, int& stage) {
  stage = 1;
  co_await engine::NextFrame{};
  stage = 2;
  host.Mark("child done");
}

engine::Routine Parent(Host& host, int& stage) {
  co_await Child(host, stage);
  host.Mark("parent resumed");
  co_await engine::WaitUntil{[&stage] { return stage == 3; }};
  host.Mark("condition");
}

// A child starts within the call that starts its parent, so stage is 1 before any further Step.
// When the child ends in frame 1 the parent resumes in that same frame, then polls its condition
// through frames 2 to 4 and passes it in frame 5.
TEST_F(Timing, NestedRoutineAndWaitUntil) {
  int stage = 0;
  Step();
  host.StartCoroutine(Parent(host, stage));
  EXPECT_EQ(stage, 1);
  Step();
  EXPECT_THAT(host.marks, ElementsAre("child done@1", "parent resumed@1"));
  Step(3);
  EXPECT_EQ(host.marks.size(), 2u);
  stage = 3;
  Step();
  EXPECT_EQ(host.marks.back(), "condition@5");
}

engine::Routine Forever(Host& host) {
  while (true) {
    host.Mark("tick");
    co_await engine::NextFrame{};
  }
}

// The first mark comes from StartCoroutine itself and two more from the frames after disabling,
// hence 3. Deactivating drops the routine at once, and the second routine is started so that
// destroying has something to stop.
TEST_F(Timing, RoutinesStopOnDeactivationAndDestroyButNotOnDisable) {
  Step();
  host.StartCoroutine(Forever(host));
  host.SetEnabled(false);
  Step(2);
  EXPECT_EQ(host.marks.size(), 3u) << "a disabled behaviour's routines go on";
  host.sceneObject().SetActive(false);
  Step(2);
  EXPECT_EQ(host.marks.size(), 3u);
  EXPECT_EQ(world.routines().Count(), 0u);

  host.sceneObject().SetActive(true);
  host.StartCoroutine(Forever(host));
  world.DestroyImmediate(&host.sceneObject());
  Step(2);
  EXPECT_EQ(world.routines().Count(), 0u);
}

// Two routines from the same function on the same host are told apart by handle alone. The stop
// shows in the count without another Step.
TEST_F(Timing, StopCoroutineStopsOnlyThatOne) {
  Step();
  auto first = host.StartCoroutine(Forever(host));
  host.StartCoroutine(Forever(host));
  host.StopCoroutine(first);
  EXPECT_FALSE(world.routines().IsRunning(first));
  EXPECT_EQ(world.routines().Count(), 1u);
}

// Integer ranges leave out the upper end and float ranges may reach it. A range whose ends are
// equal gives that value back. The fixed seed makes each run draw the same numbers.
TEST(RandomSource, RangesFollowTheGameConventions) {
  engine::Random random(42);
  bool sawMin = false;
  for (int i = 0; i < 20000; ++i) {
    const int n = random.Range(0, 3);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 3) << "the upper end of an integer range is excluded";
    const float f = random.Range(2.0f, 2.5f);
    ASSERT_GE(f, 2.0f);
    ASSERT_LE(f, 2.5f);
    sawMin |= n == 0;
    const glm::vec3 in = random.InsideUnitSphere();
    ASSERT_LE(glm::length(in), 1.0f + 1e-6f);
    ASSERT_NEAR(glm::length(random.OnUnitSphere()), 1.0f, 1e-5f);
  }
  EXPECT_TRUE(sawMin);
  EXPECT_EQ(random.Range(5, 5), 5);
  EXPECT_EQ(random.Range(1.0f, 1.0f), 1.0f);
}

TEST(RandomSource, SameSeedSameSequenceAndShuffleIsAPermutation) {
  engine::Random a(7), b(7);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
  std::vector<int> items{1, 2, 3, 4, 5, 6, 7, 8};
  // Sorting the result back to 1 to 8 shows that no item was lost or doubled; it does not check
  // that the order changed.
  a.Shuffle(items);
  std::vector<int> sorted = items;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_THAT(sorted, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8));
}

}  // namespace

namespace {

// The predicate forms game code may use inside co_await (the memcheck run of this program
// would catch a double destruction).
engine::Routine WaitOnTarget(engine::Ref<engine::SceneObject> target, const bool& flag, Host& host) {
  // The Ref is copied into the predicate and compares equal to null once the object is destroyed,
  // where a plain pointer would keep its old value. The flag below is captured by reference, so
  // the caller's variable must outlive the wait.
  co_await engine::WaitUntil{[target] { return target == nullptr; }};
  host.Mark("target gone");
  co_await engine::WaitUntil{[&flag] { return flag; }};
  host.Mark("flag");
}

TEST_F(Timing, PredicatesCapturingRefsAndReferencesAreSafe) {
  bool flag = false;
  auto& target = world.CreateObject("target");
  Step();
  host.StartCoroutine(WaitOnTarget(&target, flag, host));
  Step(2);
  world.Destroy(&target);
  Step(2);
  flag = true;
  Step();
  ASSERT_EQ(host.marks.size(), 2u);
  EXPECT_EQ(host.marks[0], "target gone@4");  // the destroy lands at the end of frame 3
  EXPECT_EQ(host.marks[1], "flag@5");
}

// Routines that end their own run from inside: whatever follows the stop, or a child that
// stops, destroys the owner or throws, must never run on.
engine::Routine Noting(std::vector<std::string>& notes, std::string what) {
  // The text is a by-value parameter, so it lives in the coroutine's frame and can still be read
  // after the wait.
  notes.push_back(what);
  co_await engine::NextFrame{};
  notes.push_back(what + " resumed");
}

// Without the wait nothing suspends after act, so the last note is written even if act stopped the
// routine; with it, the stop takes hold at the wait.
engine::Routine ChildThat(std::function<void()> act, std::vector<std::string>& notes, bool wait) {
  act();
  if (wait) co_await engine::NextFrame{};
  notes.push_back("child went on");
}

engine::Routine ParentOf(std::function<void()> act, std::vector<std::string>& notes, bool wait) {
  co_await ChildThat(std::move(act), notes, wait);
  notes.push_back("parent went on");
  co_await Noting(notes, "later child");
}

TEST_F(Timing, RoutinesStoppedFromInsideRunNoFurther) {
  struct Case {
    const char* name;
    int act;  // 0: stop itself, 1: destroy the owner, 2: throw
    // Whether the child waits for a frame after acting or runs straight to its end.
    bool wait;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"stop, then finish at once", 0, false, {"child went on"}},  // it ends at its next wait
      {"stop, then wait", 0, true, {}},
      {"destroy the owner, then finish at once", 1, false, {"child went on"}},
      {"destroy the owner, then wait", 1, true, {}},
      {"throw", 2, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& owner = world.CreateObject("owner").AddComponent<Host>();
    Step();
    std::vector<std::string> notes;
    engine::RoutineHandle self;
    // The case is copied and the rest is captured by reference: self is still unset here and must
    // be read when the child acts, after StartCoroutine has returned.
    auto act = [&, c] {
      if (c.act == 0) owner.StopCoroutine(self);
      if (c.act == 1) world.DestroyImmediate(&owner.sceneObject());
      if (c.act == 2) throw std::runtime_error("broken step");
    };
    // Started from a routine so that `self` is known before the child acts.
    self = owner.StartCoroutine(
        [](std::function<void()> step, std::vector<std::string>& marks, bool wait) -> engine::Routine {
          co_await engine::NextFrame{};
          co_await ParentOf(std::move(step), marks, wait);
        }(act, notes, c.wait));
    Step(3);
    EXPECT_EQ(notes, c.expected);
    // Asked of the world, not the owner, which no longer exists in the cases that destroy it.
    EXPECT_FALSE(world.routines().IsRunning(self));
    if (c.act == 2) {
      // The exception does not come out of Step; it ends the routine and its text goes to the log.
      EXPECT_TRUE(log.ContainsSubstring("broken step"));
    }
    if (c.act != 1) world.DestroyImmediate(&owner.sceneObject());
  }
}

// Takes the handle by reference because it is assigned after the routine has started; the first
// wait gives the caller time to do so.
engine::Routine StopThenAwait(Host& host, engine::RoutineHandle& self, std::vector<std::string>& notes) {
  co_await engine::NextFrame{};
  host.StopCoroutine(self);
  co_await Noting(notes, "child after stop");
  notes.push_back("after stop");
}

// A child normally runs as soon as it is awaited, so empty notes show that the await after the
// stop did not even begin it.
TEST_F(Timing, ARoutineThatStopsItselfStartsNoChildAfterwards) {
  Step();
  std::vector<std::string> notes;
  engine::RoutineHandle self;
  self = host.StartCoroutine(StopThenAwait(host, self, notes));
  Step(3);
  EXPECT_THAT(notes, ::testing::IsEmpty());
  EXPECT_EQ(world.routines().Count(), 0u);
}

}  // namespace
