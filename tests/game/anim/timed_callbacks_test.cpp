/*
 * Drives a timer component that acts on another object once a wait has run out, and checks when it
 * fires and in what order its actions happen. The fixture keeps the timer and its target on
 * separate objects, and a witness on the target writes each lifecycle call into a shared event
 * list. Tests configure the timer while it is disabled, enable it and then step the world. The
 * last test calls the related callbacks component by operation name, with no waiting.
 */
#include "game/anim/timed_callbacks.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/actions.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/anim/anim_callbacks.h"
#include "support/test_world.h"

namespace game {
namespace {

// Notes what happens to the object it sits on, and whether a destroy was already queued then.
struct Witness : engine::Behaviour {
  std::vector<std::string>* events = nullptr;
  void Note(const char* what) {
    if (events) events->push_back(what);
  }
  void OnEnable() override { Note(sceneObject().IsDestroyQueued() ? "enable+queued" : "enable"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }
};

class TimedCallbacksTest : public testing_support::TestWorld {
 protected:
  TimedCallbacksTest() : target(world.CreateObject("Target")), timer(world.CreateObject("Timer")) {
    // The target is inactive before the witness is added, so the first enabling on record is the
    // one the timer causes.
    target.SetActive(false);
    witness = &target.AddComponent<Witness>();
    witness->events = &events;
  }
  // The world outlives this fixture's members; its teardown must not write into them.
  ~TimedCallbacksTest() override {
    // The Ref is asked first because a test may already have destroyed the target together with
    // its witness.
    if (Witness* w = witness.Get()) w->events = nullptr;
  }

  TimedCallbacks& AddTimer(float seconds) {
    auto& callbacks = timer.AddComponent<TimedCallbacks>();
    // The timer object is active, so the component stays off until its fields are set; the wait
    // under test begins at the test's own SetEnabled(true).
    callbacks.SetEnabled(false);
    callbacks.referenceObject = &target;
    callbacks.time = seconds;
    return callbacks;
  }

  engine::SceneObject& target;
  engine::SceneObject& timer;
  std::vector<std::string> events;
  engine::Ref<Witness> witness;
};

TEST_F(TimedCallbacksTest, CountsRealTimeWhileTheGameIsPaused) {
  auto& callbacks = AddTimer(1.0f);
  callbacks.enable = true;
  // With a time scale of zero, scaled time would stand still and the wait of 1.0 would not end; it
  // fires between 0.9 and 1.1 real seconds.
  world.time().SetTimeScale(0.0);
  callbacks.SetEnabled(true);
  StepSeconds(0.9);
  EXPECT_FALSE(target.activeSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(target.activeSelf());
}

TEST_F(TimedCallbacksTest, DestroysThenEnablesThenDisables) {
  auto& callbacks = AddTimer(0.5f);
  callbacks.destroy = callbacks.enable = callbacks.disable = true;
  callbacks.SetEnabled(true);
  StepSeconds(1.0);
  // Destroy is requested first but carried out last: the object is only queued, so it can still be
  // enabled and disabled before it goes.
  EXPECT_EQ(events, (std::vector<std::string>{"enable+queued", "disable", "destroy"}));
  EXPECT_EQ(world.Find("Target"), nullptr);
}

TEST_F(TimedCallbacksTest, DisablingStopsTheWaitAndEnablingWaitsTheFullTimeAgain) {
  auto& callbacks = AddTimer(1.0f);
  callbacks.enable = true;
  callbacks.SetEnabled(true);
  StepSeconds(0.8);
  callbacks.SetEnabled(false);
  // Had the wait merely carried on, 0.8 + 1.0 seconds would have passed the limit of 1.0.
  StepSeconds(1.0);
  EXPECT_FALSE(target.activeSelf());

  callbacks.SetEnabled(true);
  // A wait resumed from 0.8 would fire after another 0.2, so staying inactive at 0.9 shows that
  // the count began again.
  StepSeconds(0.9);
  EXPECT_FALSE(target.activeSelf());
  StepSeconds(0.2);
  EXPECT_TRUE(target.activeSelf());
}

TEST_F(TimedCallbacksTest, AnimationEventsReachAnimCallbacksByOperationName) {
  auto& callbacks = timer.AddComponent<AnimCallbacks>();
  callbacks.referenceObject = &target;
  EXPECT_TRUE(engine::InvokeOperation(callbacks, "EnableObject"));
  EXPECT_TRUE(target.activeSelf());
  EXPECT_TRUE(engine::InvokeOperation(callbacks, "DisableObject"));
  EXPECT_FALSE(target.activeSelf());
  EXPECT_TRUE(engine::InvokeOperation(callbacks, "DestroyObject"));
  // Destruction is deferred, so a frame has to run before the lookup by name comes back empty.
  Step();
  EXPECT_EQ(world.Find("Target"), nullptr);
}

}  // namespace
}  // namespace game
