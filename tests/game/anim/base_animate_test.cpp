/*
 * Checks tweens by stepping a test world with chosen frame lengths and comparing the progress
 * values, hook counts and end callbacks they leave behind. A tween begins inside Animate, updates
 * once per frame from its start time and removes its component after its last frame. The records
 * therefore live in the fixture or the test body, and what is gone is checked by looking it up
 * again.
 */
#include "game/anim/base_animate.h"

#include <gtest/gtest.h>

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/anim/anim_scale.h"
#include "support/test_world.h"

namespace game {
namespace {

// Frames of a quarter second: exact in binary, so the times below are exact too.
constexpr double kQuarter = 0.25;

// Counts the hooks into the test's own record: the tween frees itself when it ends.
struct HookCounts {
  int begins = 0;
  int updates = 0;
  int finishes = 0;
};
// The counts pointer must be set before Animate is called, because Animate runs OnAnimBegin at
// once and the hook dereferences it.
struct CountingAnimate : BaseAnimate {
  HookCounts* counts = nullptr;
  void OnAnimBegin() override { ++counts->begins; }
  void OnAnimUpdate(float) override { ++counts->updates; }
  void OnAnimFinish() override { ++counts->finishes; }
};

class TweenTest : public testing_support::TestWorld {
 protected:
  TweenTest() : target(world.CreateObject("Target")) { Step(4, kQuarter); }  // game time 0.75

  engine::SceneObject& target;
  CountingAnimate& AddCounting() {
    auto& tween = target.AddComponent<CountingAnimate>();
    tween.counts = &hooks;
    return tween;
  }

  std::vector<float> progress;
  int ended = 0;
  HookCounts hooks;
};

TEST_F(TweenTest, ADelayedTweenBeginsAtOnceButUpdatesOnlyFromItsStartTime) {
  auto& tween = AddCounting();
  tween.Animate(
      1.0f, 0.5f, [this](float dt) { progress.push_back(dt); }, [this] { ++ended; });
  EXPECT_EQ(hooks.begins, 1);
  EXPECT_FALSE(tween.finished);

  Step(1, kQuarter);  // delay still running
  EXPECT_TRUE(progress.empty());
  EXPECT_EQ(hooks.updates, 0);

  // Started at 0.75 with a delay of 0.5, the tween runs from 1.25 to 2.25. Five of these frames
  // fall on that span and give the five values; the sixth shows that nothing follows the end.
  Step(6, kQuarter);
  EXPECT_EQ(progress, (std::vector<float>{0.0f, 0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(ended, 1);
  // Gone at the end of its last frame; the object stays.
  EXPECT_EQ(target.GetComponent<BaseAnimate>(), nullptr);
  EXPECT_EQ(world.Find("Target"), &target);
}

TEST_F(TweenTest, ATweenAlreadyOverdueAtItsFirstFrameEndsThereWithProgressOne) {
  auto& tween = AddCounting();
  int order = 0, processAt = 0, callbackAt = 0;
  tween.Animate(
      0.25f, 0.0f,
      [&](float dt) {
        progress.push_back(dt);
        processAt = ++order;
      },
      [&] { callbackAt = ++order; });
  // 0.3 seconds into a tween of 0.25 would be a progress of 1.2; the callback must see it capped
  // at 1.
  Step(1, 0.3);
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_EQ(hooks.updates, 1);
  EXPECT_EQ(hooks.finishes, 1);
  EXPECT_LT(processAt, callbackAt);  // the final value is seen before the end callback
  // Further frames must add no value, since the tween has removed itself.
  Step(3, kQuarter);
  EXPECT_EQ(progress.size(), 1u);
}

TEST_F(TweenTest, AZeroLengthTweenEndsAtItsFirstFrame) {
  auto& tween = target.AddComponent<BaseAnimate>();
  // The delay makes the first frame land exactly on the start time, where a rate of 1 / 0
  // would turn 0 elapsed seconds into NaN progress.
  tween.Animate(
      0.0f, 0.25f, [this](float dt) { progress.push_back(dt); }, [this] { ++ended; });
  // The first frame falls on the start time, 1.0; the second shows that the end is not reported
  // twice.
  Step(2, kQuarter);
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_EQ(ended, 1);
}

TEST_F(TweenTest, APausedGameHoldsTweensWhereTheyAre) {
  auto& tween = target.AddComponent<BaseAnimate>();
  tween.Animate(
      1.0f, 0.0f, [this](float dt) { progress.push_back(dt); }, [this] { ++ended; });
  Step(2, kQuarter);  // 0.25 and 0.5
  world.time().SetTimeScale(0.0);
  // Twenty frames at time scale 0 add no game time, so neither progress nor the end callback may
  // move.
  Step(20, kQuarter);
  EXPECT_EQ(progress.back(), 0.5f);
  EXPECT_EQ(ended, 0);
  world.time().SetTimeScale(1.0);
  Step(3, kQuarter);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(ended, 1);
}

TEST_F(TweenTest, SeveralTweensOnOneObjectRunAndRemoveThemselvesIndependently) {
  auto& shorter = target.AddComponent<BaseAnimate>();
  auto& longer = target.AddComponent<BaseAnimate>();
  int shortEnded = 0, longEnded = 0;
  shorter.Animate(0.5f, 0.0f, [&] { ++shortEnded; });
  longer.Animate(1.0f, 0.0f, [&] { ++longEnded; });
  // After 0.75 seconds the tween of 0.5 has ended and its component is gone, so the reference
  // "shorter" must not be used from here on.
  Step(3, kQuarter);
  EXPECT_EQ(shortEnded, 1);
  EXPECT_EQ(longEnded, 0);
  std::vector<BaseAnimate*> left;
  target.GetComponents(left);
  EXPECT_EQ(left, std::vector<BaseAnimate*>{&longer});
  Step(3, kQuarter);
  EXPECT_EQ(longEnded, 1);
  EXPECT_EQ(target.GetComponent<BaseAnimate>(), nullptr);
}

TEST_F(TweenTest, AnimScaleShrinksIntoTheTargetAndDestroysTheObject) {
  target.transform().SetLocalScale(glm::vec3(2.0f));
  target.transform().SetPosition(glm::vec3(4.0f, 0.0f, 0.0f));
  target.AddComponent<AnimScale>().Animate(glm::vec3(0.0f, 0.0f, 8.0f));
  // The shrink lasts 0.25 seconds. Half way, scale 2 has become 1, x has gone from 4 to 2 and z
  // from 0 to 4, so both scale and position move linearly.
  Step(1, 0.125);  // half way
  EXPECT_FLOAT_EQ(target.transform().localScale().x, 1.0f);
  EXPECT_FLOAT_EQ(target.transform().position().x, 2.0f);
  EXPECT_FLOAT_EQ(target.transform().position().z, 4.0f);
  Step(1, 0.125);
  // Looked up by name because the object is destroyed and the reference "target" no longer refers
  // to anything.
  EXPECT_EQ(world.Find("Target"), nullptr);
}

TEST_F(TweenTest, AnimScaleWithoutDestroyLeavesTheObjectInvisibleAtTheTarget) {
  target.AddComponent<AnimScale>().AnimateNoDestroy(glm::vec3(1.0f, 2.0f, 3.0f));
  // Twice the length of the shrink, so the object is also seen to survive the frames after the
  // end, while the AnimScale component does not.
  Step(4, 0.125);
  ASSERT_EQ(world.Find("Target"), &target);
  EXPECT_EQ(target.transform().localScale(), glm::vec3(0.0f));
  EXPECT_EQ(target.transform().position(), glm::vec3(1.0f, 2.0f, 3.0f));
  EXPECT_EQ(target.GetComponent<AnimScale>(), nullptr);
}

}  // namespace
}  // namespace game
