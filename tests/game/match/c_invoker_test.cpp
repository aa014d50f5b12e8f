/*
 * Checks the scheduler that runs callbacks after a delay measured in real time. A call made
 * through InvokeDelayed is pending at first; a following frame step takes it into the invoke list,
 * where it can be cancelled by tag, and a later or the same step runs it once its delay is over.
 * The tests therefore step the world by hand and compare what ran, in which order and at what
 * time. Most begin with a few steps, because a call from the very first frame counts its delay
 * from the app's start.
 */
#include "game/match/c_invoker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "support/test_world.h"

namespace game {
namespace {

class CInvokerTest : public testing_support::TestWorld {
 protected:
  double Now() const { return world.time().realtimeSinceStartup(); }
  std::vector<std::string> ran;
  // The name is copied into the callback but the journal is reached through this, so a callback
  // must not run after the fixture is gone.
  Invokable Note(std::string name) {
    return [this, name] { ran.push_back(name); };
  }
};

// Schedules a call from inside its first Update, like a menu component during the app's first frame.
class ScheduleOnFirstUpdate final : public engine::Behaviour {
 public:
  std::function<void()> schedule;
  void Update() override {
    // The hook is emptied before it is called, so it runs once however many Updates follow.
    if (schedule) std::exchange(schedule, nullptr)();
  }
};

TEST_F(CInvokerTest, ACallFromTheFirstFrameCountsItsDelayFromAppStart) {
  double ranAt = -1;
  world.CreateObject("Menu").AddComponent<ScheduleOnFirstUpdate>().schedule = [&] {
    CInvoker::InvokeDelayed([&] { ranAt = Now(); }, 5.0f);
  };
  Step(1, 2.0);  // a slow first frame: real time is 2 s when the call is made
  // Real time is now 2 + 2.9 = 4.9 s, just short of the mark. The next 0.2 s pass it, and the call
  // runs at 5 s, not at 2 + 5 = 7 s.
  StepSeconds(2.9, 0.1);
  EXPECT_LT(ranAt, 0);
  StepSeconds(0.2, 0.1);
  EXPECT_NEAR(ranAt, 5.0, 1e-6);
}

TEST_F(CInvokerTest, DelayedCallsRunOnRealTimeWhileTheGameIsPaused) {
  Step(10);
  world.time().SetTimeScale(0.0);
  const double gameTime = world.time().time();
  double ranAt = -1;
  const double start = Now();
  CInvoker::InvokeDelayed([&] { ranAt = Now(); }, 1.0f);
  StepSeconds(0.95);
  EXPECT_LT(ranAt, 0);
  StepSeconds(0.1);
  // Calls run only during a frame step, so one may come up to a frame late. That is why the
  // tolerance is kFrame.
  EXPECT_NEAR(ranAt - start, 1.0, kFrame + 1e-6);
  EXPECT_EQ(world.time().time(), gameTime);
}

TEST_F(CInvokerTest, ACallScheduledByACallbackWaitsForTheNextFrameStep) {
  Step(2);
  // Zero stands for "has not run yet". This works because the two steps before have moved the
  // frame count past it.
  std::uint64_t innerFrame = 0, outerFrame = 0;
  CInvoker::InvokeDelayed(
      [&] {
        outerFrame = world.time().frameCount();
        CInvoker::InvokeDelayed([&] { innerFrame = world.time().frameCount(); }, 0.0f);
      },
      0.0f);
  Step(1);
  EXPECT_NE(outerFrame, 0u);
  // Even with no delay, a call made from inside a callback is left for the next step. A callback
  // that keeps rescheduling itself thus cannot hold up the frame.
  EXPECT_EQ(innerFrame, 0u);
  Step(1);
  EXPECT_EQ(innerFrame, outerFrame + 1);
}

TEST_F(CInvokerTest, DueEntriesRunInArrivalOrderAndLaterShortOnesMayOvertake) {
  Step(2);
  CInvoker::InvokeDelayed(Note("slow"), 0.5f);
  CInvoker::InvokeDelayed(Note("quick-a"), 0.1f);
  CInvoker::InvokeDelayed(Note("quick-b"), 0.1f);
  // Only the two quick calls are due after 0.2 s. They have the same delay, so their order of
  // arrival decides; "slow" came first but has to wait for its 0.5 s.
  StepSeconds(0.2);
  EXPECT_EQ(ran, (std::vector<std::string>{"quick-a", "quick-b"}));
  StepSeconds(0.4);
  EXPECT_EQ(ran, (std::vector<std::string>{"quick-a", "quick-b", "slow"}));
}

TEST_F(CInvokerTest, CancelTakesTheEarliestScheduledCallOfATagButNotAPendingOne) {
  Step(2);
  CInvoker::InvokeDelayed(Note("first"), 0.5f, "achievement");
  CInvoker::InvokeDelayed(Note("second"), 0.5f, "achievement");
  CInvoker::InvokeDelayed(Note("other"), 0.5f, "other");
  Step(1);  // all three are scheduled now
  CInvoker::InvokeDelayed(Note("pending"), 0.5f, "achievement");

  EXPECT_TRUE(CInvoker::CancelInvoke("achievement"));   // "first"
  EXPECT_TRUE(CInvoker::CancelInvoke("achievement"));   // "second": a cancelled entry is no longer live
  EXPECT_FALSE(CInvoker::CancelInvoke("achievement"));  // "pending", made in this very frame, still runs
  EXPECT_FALSE(CInvoker::CancelInvoke("Other"));        // tags compare exactly

  StepSeconds(1.0);
  EXPECT_EQ(ran, (std::vector<std::string>{"other", "pending"}));
  // Cancelled entries must leave the list too, not merely be skipped.
  EXPECT_TRUE(CInvoker::Instance()->invokeList.empty());
}

TEST_F(CInvokerTest, ACallbackMayCancelItsOwnTagOrALaterEntryOfTheSameStep) {
  Step(2);
  CInvoker::InvokeDelayed(
      [&] {
        ran.push_back("canceller");
        EXPECT_TRUE(CInvoker::CancelInvoke("victim"));
        EXPECT_FALSE(CInvoker::CancelInvoke("self"));  // it already ran
      },
      0.1f, "self");
  // The victim has the same delay as the canceller but arrived later, so both are due in one step
  // and the canceller goes first. The cancellation has to take effect while that step is still
  // under way.
  CInvoker::InvokeDelayed(Note("victim"), 0.1f, "victim");
  StepSeconds(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"canceller"}));
  EXPECT_TRUE(CInvoker::Instance()->invokeList.empty());
}

TEST_F(CInvokerTest, TheSchedulerIsOneObjectThatSurvivesSceneLoads) {
  Step(2);
  CInvoker::InvokeDelayed(Note("kept"), 0.2f);
  CInvoker::InvokeDelayed(Note("kept too"), 0.3f);
  engine::SceneObject* object = world.Find("_TavrelinInvoker");
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->scene(), &world.dontDestroyOnLoadScene());
  EXPECT_EQ(object->GetComponent<CInvoker>(), CInvoker::Instance());

  engine::Scene& menu = world.activeScene();
  world.CreateObject("Map piece");
  world.UnloadScene(menu);
  // The map piece being gone proves that the unload really happened. Without this check the
  // surviving calls would show nothing.
  EXPECT_EQ(world.Find("Map piece"), nullptr);
  StepSeconds(0.5);
  EXPECT_EQ(ran, (std::vector<std::string>{"kept", "kept too"}));
  EXPECT_NEAR(CInvoker::RealDeltaTime(), kFrame, 1e-9);
}

}  // namespace
}  // namespace game
