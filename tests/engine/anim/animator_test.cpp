// The Animator's state machine: events at any speed and frame size, Play from the start,
// parameters and transitions, the clocks, the reset on deactivation, and bad names.

#include <gmock/gmock.h>

#include "anim_fixture.h"
#include "engine/anim/animation.h"

namespace {

using anim_test::Recorder;
using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;
using engine::AnimatorTransition;
using ::testing::ElementsAre;

constexpr double kFrame = 1.0 / 60.0;  // TestWorld's frame

// Builds a transition by target name. Called with a name alone it has neither condition nor exit
// time, a form AddTransition refuses.
AnimatorTransition To(std::string target, std::vector<engine::AnimatorCondition> conditions = {},
                      std::optional<double> exitTime = std::nullopt) {
  AnimatorTransition t;
  t.to = std::move(target);
  t.conditions = std::move(conditions);
  t.exitTime = exitTime;
  return t;
}

// The threshold matters to the numeric comparisons; tests on bools and triggers leave it at 0.
engine::AnimatorCondition When(std::string parameter, AnimatorConditionMode mode, float threshold = 0.0f) {
  engine::AnimatorCondition c;
  c.parameter = std::move(parameter);
  c.mode = mode;
  c.threshold = threshold;
  return c;
}

// One second, events at its start, quarters and end, and x moving 0 -> 10.
std::shared_ptr<AnimationClip> TickClip() {
  auto clip = std::make_shared<AnimationClip>("Tick");
  clip->SetLength(1.0);
  // The curve is left in its default mode, and tests below rely on x being ten times the clip
  // time, such as 6.5 at 0.65 s.
  clip->AddCurve("", "position.x").Key(0.0, 0.0f).Key(1.0, 10.0f);
  clip->AddEvent(0.0, "AtStart")
      .AddEvent(0.25, "A")
      .AddEvent(0.5, "B")
      .AddEvent(0.75, "C")
      .AddEvent(1.0, "AtEnd");
  return clip;
}

// Adds a way to see the pose: clips with an empty path move the animated object itself, so its
// local x shows the last sample written.
class AnimatorTest : public anim_test::AnimFixture {
 protected:
  float x() const { return object.transform().localPosition().x; }
};

// ---- events ----------------------------------------------------------------------------------

struct Segment {
  // Runs this many frames of the given seconds each. Both speeds multiply the frame time, so 1/60
  // s at animator speed 3 moves the clip by 0.05 s.
  int frames;
  double seconds;
  float animatorSpeed;
  float stateSpeed;
};
// A named run of segments, played one after the other without resetting the Animator, so a speed
// change lands in the middle of the clip.
struct Schedule {
  const char* label;
  std::vector<Segment> segments;
};

// Makes GoogleTest show the label in failure output instead of the bytes of the struct.
void PrintTo(const Schedule& s, std::ostream* out) {
  *out << s.label;
}

// WithParamInterface adds only the parameter; TestWithParam would bring in a second Test base
// beside the one the fixture already has.
class EventSchedules : public AnimatorTest, public ::testing::WithParamInterface<Schedule> {};

// Whatever the frame pattern, the same five names must come out once each and in order. The state
// time noted by the Recorder then bounds when each one fired.
TEST_P(EventSchedules, EachEventFiresOnceInOrderNeitherEarlyNorLate) {
  world.time().SetMaximumDeltaTime(10.0);  // lets one frame jump over the whole clip
  animator.SetController(OneStatePerClip({TickClip()}));
  double longestAdvance = 0.0;
  for (const Segment& s : GetParam().segments) {
    animator.speed = s.animatorSpeed;
    animator.SetStateSpeed("Tick", s.stateSpeed);
    // The furthest the clip can move in one frame of this schedule. An event is noticed by the
    // frame that passes it, so it may be seen late by up to this much but not early.
    longestAdvance = std::max(longestAdvance, s.seconds * s.animatorSpeed * s.stateSpeed);
    Step(s.frames, s.seconds);
  }
  Step(30);  // long past the end: nothing fires again
  EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A", "B", "C", "AtEnd"));
  const double times[] = {0.0, 0.25, 0.5, 0.75, 1.0};
  // The check above does not stop the test, so the bound of 5 keeps times in range if extra calls
  // were recorded.
  for (std::size_t i = 0; i < recorder.calls.size() && i < 5; ++i) {
    EXPECT_GE(recorder.calls[i].stateTime, times[i] - 1e-9) << recorder.calls[i].operation;
    EXPECT_LE(recorder.calls[i].stateTime, times[i] + longestAdvance + 1e-9) << recorder.calls[i].operation;
  }
  EXPECT_EQ(log.lines().size(), 0u);
}

// The world's first frame carries no game time, so it only fires AtStart; in
// OneFrameOverEverything the 5 s frame then covers the other four events.
// FramesLandingOnEventTimes steps by 0.25 s to land exactly on event times, where an event could
// be fired twice or missed. A speed of 0 must hold the clip still without firing anything again.
INSTANTIATE_TEST_SUITE_P(
    Animator, EventSchedules,
    ::testing::Values(
        Schedule{"SteadyFrames", {{80, kFrame, 1, 1}}},
        Schedule{"OneFrameOverEverything", {{1, kFrame, 1, 1}, {1, 5.0, 1, 1}}},
        Schedule{"AnimatorSpeedChangesMidClip",
                 {{20, kFrame, 1, 1}, {10, kFrame, 3, 1}, {40, kFrame, 0.5, 1}, {40, kFrame, 2, 1}}},
        Schedule{"StateSpeedChangesMidClip", {{10, kFrame, 1, 1}, {10, kFrame, 1, 4}, {90, kFrame, 1, 0.5}}},
        Schedule{"StoppedThenResumed", {{20, kFrame, 1, 1}, {30, kFrame, 0, 1}, {60, kFrame, 1, 1}}},
        Schedule{"UnevenFrames", {{3, 0.3, 1, 1}, {1, 0.05, 1, 1}, {2, 0.4, 1, 1}}},
        Schedule{"FramesLandingOnEventTimes", {{1, kFrame, 1, 1}, {6, 0.25, 1, 1}}}),
    [](const auto& test) { return std::string(test.param.label); });

TEST_F(AnimatorTest, LoopingClipFiresOncePerPassAlsoWhenOneFrameSpansSeveral) {
  auto clip = std::make_shared<AnimationClip>("Loop");
  clip->SetLength(1.0);
  clip->SetLooping(true);
  clip->AddEvent(0.25, "A").AddEvent(0.75, "B");
  animator.SetController(OneStatePerClip({clip}));
  // The extra frame is the first one, which has no game time. The other 150 cover 2.5 s: A at
  // 0.25, 1.25 and 2.25, B at 0.75 and 1.75.
  Step(1 + 150);  // 2.5 s
  EXPECT_THAT(recorder.Names(), ElementsAre("A", "B", "A", "B", "A"));
  recorder.calls.clear();
  world.time().SetMaximumDeltaTime(10.0);
  // From 2.5 to 5.5 the single frame passes B at 2.75 first and A at 5.25 last, six events over
  // parts of four passes.
  Step(1, 3.0);  // 2.5 s -> 5.5 s in one frame
  EXPECT_THAT(recorder.Names(), ElementsAre("B", "A", "B", "A", "B", "A"));
  // For a looping state the normalized time keeps counting passes instead of wrapping, so it reads
  // 5.5 and not 0.5.
  EXPECT_NEAR(animator.normalizedTime(), 5.5, 1e-9);
}

TEST_F(AnimatorTest, EventThatStopsTheAnimatorEndsTheFrameSafely) {
  auto clip = TickClip();
  animator.SetController(OneStatePerClip({clip}));
  // "B" switches the object off: "C" and "AtEnd" in the same frame must not run.
  class Stopper : public engine::Behaviour {
   public:
    // Recorder also has an action named "B", and its call is still recorded, so one event reaches
    // both components.
    void Reflect(engine::FieldVisitor& v) override {
      v.Action("B", [this] { sceneObject().SetActive(false); });
    }
  };
  object.AddComponent<Stopper>();
  world.time().SetMaximumDeltaTime(10.0);
  Step(1);
  // Two seconds cover all the events left, so C and AtEnd are already due in the frame in which B
  // switches the object off.
  Step(1, 2.0);
  EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A", "B"));
  EXPECT_FALSE(object.activeSelf());
}

TEST_F(AnimatorTest, EventThatPlaysAStateEndsTheOldStatesEventsOfThatFrame) {
  auto other = std::make_shared<AnimationClip>("Other");
  other->SetLength(1.0);
  other->AddEvent(0.0, "Enter");
  animator.SetController(OneStatePerClip({TickClip(), other}));
  class Switcher : public engine::Behaviour {
   public:
    void Reflect(engine::FieldVisitor& v) override {
      // Play is called from inside the Animator's own event dispatch, so the list of events still
      // to fire belongs to a state that is no longer current.
      v.Action("A", [this] { sceneObject().GetComponent<engine::Animator>()->Play("Other"); });
    }
  };
  object.AddComponent<Switcher>();
  world.time().SetMaximumDeltaTime(10.0);
  Step(1);
  Step(1, 2.0);  // over A, B, C and AtEnd; A plays "Other"
  EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A"));
  EXPECT_TRUE(animator.IsInState("Other"));
  // The new state's event at 0 s waits for the next frame; it is not fired within the frame whose
  // event called Play.
  Step(1);
  EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A", "Enter"));
}

TEST_F(AnimatorTest, EventThatTakesTheControllerAwayEndsTheStep) {
  // "A" drops the controller (a swap to none, or to one with no states) while its clip plays.
  class Dropper : public engine::Behaviour {
   public:
    // Swapping the controller from inside an event removes the state and clip being stepped, so
    // the step must not go on using them.
    void Reflect(engine::FieldVisitor& v) override {
      v.Action("A", [this] { sceneObject().GetComponent<engine::Animator>()->SetController(next); });
    }
    // What "A" hands to SetController; each round of the loop sets it before playing.
    std::shared_ptr<const AnimatorController> next;
  };
  auto& dropper = object.AddComponent<Dropper>();
  for (auto next : {std::shared_ptr<AnimatorController>(), std::make_shared<AnimatorController>("Empty")}) {
    SCOPED_TRACE(next ? "empty controller" : "no controller");
    recorder.calls.clear();
    dropper.next = next;
    // A new controller starts Tick from 0, so the second round sees AtStart and A again although
    // the first round ended without a state.
    animator.SetController(OneStatePerClip({TickClip()}));
    Step(20);  // over "A" at 0.25 s
    EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A"));
    EXPECT_EQ(animator.currentStateName(), "");
    // Later frames must also cope with having no state to advance.
    Step(3);
  }
}

// ---- playing states --------------------------------------------------------------------------

TEST_F(AnimatorTest, PlayRestartsAStateFromItsStartEvenTheCurrentOne) {
  auto other = std::make_shared<AnimationClip>("Other");
  // A curve with a single key gives the same value at any time, so x = -5 proves that Other is
  // being sampled.
  other->AddCurve("", "position.x").Key(0.0, -5.0f);
  animator.SetController(OneStatePerClip({TickClip(), other}));
  // After the first frame, 39 frames give 0.65 s: past B at 0.5 and short of C at 0.75, with x at
  // 6.5.
  Step(1 + 39);
  ASSERT_THAT(recorder.Names(), ElementsAre("AtStart", "A", "B"));
  EXPECT_NEAR(x(), 6.5, 1e-3);

  animator.Play("Tick");
  // Play rewinds at once, not at the next frame, so code that reads the time straight after the
  // call sees 0.
  EXPECT_EQ(animator.stateTime(), 0.0);
  EXPECT_EQ(animator.normalizedTime(), 0.0);
  Step(1);
  // Restarting makes the event at 0 s due again, and the same frame already advances the pose by
  // 1/60 s.
  EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A", "B", "AtStart"));
  EXPECT_NEAR(x(), 10.0 * kFrame, 1e-3);

  animator.Play("Other");
  Step(1);
  EXPECT_TRUE(animator.IsInState("Other"));
  EXPECT_EQ(animator.currentStateName(), "Other");
  EXPECT_FLOAT_EQ(x(), -5.0f);
}

// Bad names are used repeatedly here, yet each must be reported once and leave the current state,
// its time and the parameters as they were.
TEST_F(AnimatorTest, UnknownNamesAreOneLogLineEachAndChangeNothing) {
  auto controller = OneStatePerClip({TickClip()});
  controller->AddBool("Open", true);
  auto loop = std::make_shared<AnimationClip>("Loop");
  loop->SetLength(0.1);
  loop->SetLooping(true);
  // The operation name matches no action on the object, so the event is due in each pass but has
  // no receiver.
  loop->AddEvent(0.05, "Unheard");
  controller->AddState("Loop", loop);
  animator.SetController(controller);
  Step(10);
  const double before = animator.stateTime();

  animator.Play("Nope");
  animator.Play("Nope");
  // A write and a read of the same unknown name share one log line; the read falls back to 0.
  animator.SetBool("Ghost", true);
  EXPECT_EQ(animator.GetFloat("Ghost"), 0.0f);
  animator.SetFloat("Open", 2.0f);  // a bool, not a float
  EXPECT_TRUE(animator.GetBool("Open"));
  EXPECT_TRUE(animator.IsInState("Tick"));
  EXPECT_EQ(animator.stateTime(), before);

  animator.Play("Loop");
  // Thirty frames are 0.5 s, which is five passes of the 0.1 s clip.
  Step(30);  // five passes over an event no component has
  // Four lines in all: Nope, Ghost, the wrong kind for Open, and Unheard, in spite of two Play
  // calls and five passes.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 4u) << ::testing::PrintToString(log.Texts());
  EXPECT_TRUE(
      log.Contains("Animator on 'Panel' has no state 'Nope' (controller 'Test'); it stays in 'Tick'"));
  EXPECT_TRUE(log.ContainsSubstring("has no parameter 'Ghost'"));
  EXPECT_TRUE(log.ContainsSubstring("parameter 'Open' is a bool, not a float"));
  EXPECT_TRUE(
      log.Contains("Animation event 'Unheard' of clip 'Loop' at 0.05s: no component on 'Panel' has that "
                   "operation; nothing was called"));
}

TEST_F(AnimatorTest, WithoutAControllerEverythingIsASafeNoOp) {
  animator.Play("Show");
  animator.SetTrigger("Go");
  Step(3);
  EXPECT_EQ(animator.currentStateName(), "");
  EXPECT_TRUE(animator.parameters().empty());
  // One error for the state name and one for the trigger; the three frames without a controller
  // add none.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 2u);
}

// ---- parameters and transitions --------------------------------------------------------------

TEST_F(AnimatorTest, ParametersAreListedInOrderWithTheirKindNumbers) {
  auto controller = OneStatePerClip({TickClip()});
  controller->AddFloat("Speed", 1.5f);
  controller->AddInt("Count", 2);
  controller->AddBool("Open", true);
  controller->AddTrigger("Go");
  animator.SetController(controller);
  std::vector<std::pair<std::string, int>> listed;
  for (const auto& p : animator.parameters()) listed.emplace_back(p.name, static_cast<int>(p.type));
  // The numeric values of the kinds are pinned here, so renumbering or reordering the enum fails
  // this test. The order is the one in which the parameters were added.
  EXPECT_THAT(listed, ElementsAre(std::pair{"Speed", 1}, std::pair{"Count", 3}, std::pair{"Open", 4},
                                  std::pair{"Go", 9}));
  EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);
  EXPECT_EQ(animator.GetInteger("Count"), 2);
  EXPECT_TRUE(animator.GetBool("Open"));
  // GetBool also reads a trigger, which is how the tests see whether one is pending.
  EXPECT_FALSE(animator.GetBool("Go"));
  animator.SetFloat("Speed", -3.0f);
  animator.SetInteger("Count", 7);
  animator.SetBool("Open", false);
  animator.SetTrigger("Go");
  EXPECT_EQ(animator.GetFloat("Speed"), -3.0f);
  EXPECT_EQ(animator.GetInteger("Count"), 7);
  EXPECT_FALSE(animator.GetBool("Open"));
  EXPECT_TRUE(animator.GetBool("Go"));  // nothing tests it, so it stays set
  animator.ResetTrigger("Go");
  EXPECT_FALSE(animator.GetBool("Go"));
}

// One row: a parameter "p" of the given type, a condition on it, and whether Idle should be left
// for Target.
struct ConditionCase {
  const char* label;
  AnimatorParameterType type;
  AnimatorConditionMode mode;
  float threshold;
  // A plain function pointer is enough because the lambdas in the table capture nothing. The empty
  // ones leave the parameter at its default.
  void (*set)(engine::Animator&);
  bool moves;
};

// Greater is strict, as the row at exactly 0.5 stays in Idle. The rows that leave the parameter
// alone rely on a bool starting false and a trigger starting unset.
TEST_F(AnimatorTest, ConditionsCompareTheirParameter) {
  const ConditionCase cases[] = {
      {"float above", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f,
       [](engine::Animator& a) { a.SetFloat("p", 0.6f); }, true},
      {"float at threshold", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f,
       [](engine::Animator& a) { a.SetFloat("p", 0.5f); }, false},
      {"float below", AnimatorParameterType::Float, AnimatorConditionMode::Less, 0.5f,
       [](engine::Animator& a) { a.SetFloat("p", 0.4f); }, true},
      {"int above", AnimatorParameterType::Int, AnimatorConditionMode::Greater, 2,
       [](engine::Animator& a) { a.SetInteger("p", 3); }, true},
      {"int equal", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2,
       [](engine::Animator& a) { a.SetInteger("p", 2); }, true},
      {"int not equal fails", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 2,
       [](engine::Animator& a) { a.SetInteger("p", 3); }, false},
      {"int differs", AnimatorParameterType::Int, AnimatorConditionMode::NotEquals, 2,
       [](engine::Animator& a) { a.SetInteger("p", 3); }, true},
      {"int same fails", AnimatorParameterType::Int, AnimatorConditionMode::NotEquals, 2,
       [](engine::Animator& a) { a.SetInteger("p", 2); }, false},
      {"bool true", AnimatorParameterType::Bool, AnimatorConditionMode::True, 0,
       [](engine::Animator& a) { a.SetBool("p", true); }, true},
      {"bool false at default", AnimatorParameterType::Bool, AnimatorConditionMode::False, 0,
       [](engine::Animator&) {}, true},
      {"bool true at default fails", AnimatorParameterType::Bool, AnimatorConditionMode::True, 0,
       [](engine::Animator&) {}, false},
      {"trigger set", AnimatorParameterType::Trigger, AnimatorConditionMode::Trigger, 0,
       [](engine::Animator& a) { a.SetTrigger("p"); }, true},
      {"trigger unset", AnimatorParameterType::Trigger, AnimatorConditionMode::Trigger, 0,
       [](engine::Animator&) {}, false},
  };
  for (const ConditionCase& c : cases) {
    SCOPED_TRACE(c.label);
    auto controller = std::make_shared<AnimatorController>("Conditions");
    switch (c.type) {
      case AnimatorParameterType::Float:
        controller->AddFloat("p");
        break;
      case AnimatorParameterType::Int:
        controller->AddInt("p");
        break;
      case AnimatorParameterType::Bool:
        controller->AddBool("p");
        break;
      case AnimatorParameterType::Trigger:
        controller->AddTrigger("p");
        break;
    }
    // Neither state has a clip and the transition has no exit time, so only the condition can
    // cause the move.
    controller->AddState("Idle", nullptr);
    controller->AddState("Target", nullptr);
    ASSERT_TRUE(controller->AddTransition("Idle", To("Target", {When("p", c.mode, c.threshold)})));
    animator.SetController(controller);
    // The value is written after SetController because the Animator knows "p" only through its
    // controller.
    c.set(animator);
    Step(2);
    // Target has no way out, so if the move happened in either of the two frames it is still
    // visible here.
    EXPECT_EQ(animator.IsInState("Target"), c.moves);
  }
  EXPECT_EQ(log.lines().size(), 0u);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionThatUsesIt) {
  auto hit = std::make_shared<AnimationClip>("Hit");
  hit->SetLength(0.5);
  hit->AddEvent(0.0, "Enter");
  auto controller = std::make_shared<AnimatorController>("Triggers");
  controller->AddTrigger("Hit");
  controller->AddState("Idle", nullptr);
  controller->AddState("Hit", hit);
  AnimatorTransition toHit = To("Hit", {When("Hit", AnimatorConditionMode::Trigger)});
  // Without this flag the any-state transition would be ignored while Hit is already playing, and
  // a second hit could not restart it.
  toHit.toSelf = true;
  ASSERT_TRUE(controller->AddAnyStateTransition(toHit));
  // The exit time is a fraction of the clip, not seconds: 1.0 means the end of the 0.5 s Hit clip,
  // so the 30 frames run at the end are enough to return to Idle.
  ASSERT_TRUE(controller->AddTransition("Hit", To("Idle", {}, 1.0)));
  animator.SetController(controller);
  Step(2);

  animator.SetTrigger("Hit");
  Step(1);
  EXPECT_TRUE(animator.IsInState("Hit"));
  // Taking the transition clears the trigger in that same frame. If it stayed set, toSelf would
  // restart Hit in each following frame.
  EXPECT_FALSE(animator.GetBool("Hit"));
  Step(10);  // consumed: no restart
  EXPECT_THAT(recorder.Names(), ElementsAre("Enter"));
  // Hit is entered at time 0 in the frame that saw the trigger, so only the ten frames after it
  // count.
  EXPECT_NEAR(animator.stateTime(), 10 * kFrame, 1e-9);

  animator.SetTrigger("Hit");  // again while in Hit: toSelf restarts it
  Step(1);
  EXPECT_THAT(recorder.Names(), ElementsAre("Enter", "Enter"));
  Step(30);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// Here toSelf keeps its default. Busy stays true throughout, so if the target could re-enter
// itself, the state time would be thrown back to 0 frame after frame.
TEST_F(AnimatorTest, AnyStateConditionThatKeepsHoldingDoesNotRestartItsTarget) {
  auto controller = OneStatePerClip({TickClip()});
  controller->AddBool("Busy");
  controller->AddState("Busy", nullptr);
  ASSERT_TRUE(controller->AddAnyStateTransition(To("Tick", {When("Busy", AnimatorConditionMode::True)})));
  // Tick was added first and would be the default, so the start has to be moved to Busy for the
  // transition to have something to do.
  ASSERT_TRUE(controller->SetDefaultState("Busy"));
  animator.SetController(controller);
  animator.SetBool("Busy", true);
  Step(1 + 20);
  EXPECT_TRUE(animator.IsInState("Tick"));
  EXPECT_NEAR(animator.stateTime(), 20 * kFrame, 1e-9);  // entered in the first frame, then played on
  EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A"));
}

TEST_F(AnimatorTest, ExitTimeLeavesOnTheFrameTheClipEndsAfterItsLastEventAndPose) {
  auto next = std::make_shared<AnimationClip>("Next");
  next->SetLength(1.0);
  next->AddEvent(0.0, "Enter");
  auto controller = OneStatePerClip({TickClip(), next});
  ASSERT_TRUE(controller->AddTransition("Tick", To("Next", {}, 1.0)));
  animator.SetController(controller);
  // Ten frames of 0.1 s sum to a hair under 1: the clip's end must still play before leaving.
  Step(1);
  // Nine frames bring the clip to about 0.9, still short of the exit time.
  Step(9, 0.1);
  EXPECT_TRUE(animator.IsInState("Tick"));
  EXPECT_LT(animator.normalizedTime(), 1.0);
  Step(1, 0.1);
  EXPECT_TRUE(animator.IsInState("Next"));
  // The order matters: AtEnd belongs to the old state and must come before Enter of the new one,
  // though both fire in the same frame.
  EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A", "B", "C", "AtEnd", "Enter"));
  EXPECT_EQ(recorder.calls.back().stateTime, 0.0);  // the new state's start belongs to the same frame
  EXPECT_FLOAT_EQ(x(), 10.0f);                      // Tick's last pose was written before leaving
  // Ten more frames of Next pass no event, so neither AtEnd nor Enter may be repeated.
  Step(10);
  EXPECT_EQ(recorder.calls.size(), 6u);
}

// One call per reason: missing target, missing source, missing parameter, a mode that does not fit
// the parameter's kind, and neither condition nor exit time. Each returns false and logs one
// error.
TEST_F(AnimatorTest, TransitionsThatNameWhatIsMissingAreRefused) {
  auto controller = OneStatePerClip({TickClip()});
  controller->AddBool("Open");
  EXPECT_FALSE(controller->AddTransition("Tick", To("Nowhere", {}, 1.0)));
  EXPECT_FALSE(controller->AddTransition("Gone", To("Tick", {}, 1.0)));
  EXPECT_FALSE(controller->AddTransition("Tick", To("Tick", {When("Ghost", AnimatorConditionMode::True)})));
  EXPECT_FALSE(
      controller->AddTransition("Tick", To("Tick", {When("Open", AnimatorConditionMode::Greater, 1)})));
  EXPECT_FALSE(controller->AddTransition("Tick", To("Tick")));
  EXPECT_EQ(log.Count(engine::log::Level::Error), 5u);
  // A refused transition must leave nothing half added behind.
  EXPECT_TRUE(controller->states()[0].transitions.empty());
}

// ---- clocks ----------------------------------------------------------------------------------

TEST_F(AnimatorTest, GameTimeFreezesAtTimeScaleZeroWhileUnscaledTimeRuns) {
  auto& realObject = world.CreateObject("Real");
  auto& real = realObject.AddComponent<engine::Animator>();
  real.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  auto controller = OneStatePerClip({TickClip()});
  animator.SetController(controller);
  // Two Animators share one controller. Time, speed and parameters live in each Animator, so they
  // can run apart.
  real.SetController(controller);
  real.speed = 2.0f;
  Step(1 + 12);  // the world's first frame has no game time, but real time
  EXPECT_NEAR(animator.stateTime(), 0.2, 1e-9);
  const double realBefore = real.stateTime();
  // Real time includes the first frame: 13 frames at double speed are 26/60 s, while the game
  // clock has seen 12 frames, or 0.2 s.
  EXPECT_NEAR(realBefore, 13 * kFrame * 2, 1e-9);

  world.time().SetTimeScale(0.0);
  Step(30);
  EXPECT_NEAR(animator.stateTime(), 0.2, 1e-9);
  EXPECT_NEAR(x(), 2.0f, 1e-4);
  // Thirty frames at double speed are exactly one second, unaffected by the time scale of 0.
  EXPECT_NEAR(real.stateTime() - realBefore, 1.0, 1e-9);

  world.time().SetTimeScale(0.5);
  Step(12);
  // Twelve frames at half scale add 0.1 s to the 0.2 s at which the clip stood frozen.
  EXPECT_NEAR(animator.stateTime(), 0.3, 1e-9);
}

// ---- reset on deactivation ------------------------------------------------------------------

class ResetTest : public AnimatorTest {
 protected:
  // Leaves nothing at its default: the state is Other and all four parameters are changed, so a
  // reset that misses one of them shows up. The frames before that play Tick to 0.33 s and record
  // AtStart and A.
  ResetTest() {
    controller->AddFloat("Speed", 1.5f);
    controller->AddInt("Count", 2);
    controller->AddBool("Open", true);
    controller->AddTrigger("Go");
    controller->AddState("Other", nullptr);
    animator.SetController(controller);
    Step(1 + 20);
    animator.Play("Other");
    animator.SetFloat("Speed", 9.0f);
    animator.SetInteger("Count", 9);
    animator.SetBool("Open", false);
    animator.SetTrigger("Go");
  }
  // Tests call this before stepping the world, so the reset must be complete without waiting for a
  // frame.
  void ExpectDefaultsAndFreshStart() {
    EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);
    EXPECT_EQ(animator.GetInteger("Count"), 2);
    EXPECT_TRUE(animator.GetBool("Open"));
    EXPECT_FALSE(animator.GetBool("Go"));
    EXPECT_TRUE(animator.IsInState("Tick"));
    EXPECT_EQ(animator.stateTime(), 0.0);
  }
  // Initialised before the constructor body runs, which goes on to add parameters and a second
  // state to it.
  std::shared_ptr<AnimatorController> controller = OneStatePerClip({TickClip()});
};

TEST_F(ResetTest, DeactivatingTheObjectResetsParametersAndTheState) {
  object.SetActive(false);
  object.SetActive(true);
  ExpectDefaultsAndFreshStart();
  Step(1);
  // The first two names come from the constructor. The last one shows that the re-entered state
  // fires its start event again.
  EXPECT_THAT(recorder.Names(), ElementsAre("AtStart", "A", "AtStart"));
}

// The object's own active flag is not touched here; it goes inactive only through its parent, and
// that has to count as well.
TEST_F(ResetTest, DeactivatingAParentResetsToo) {
  auto& parent = world.CreateObject("Dialog");
  object.SetParent(&parent);
  parent.SetActive(false);
  parent.SetActive(true);
  ExpectDefaultsAndFreshStart();
}

// Only the component is switched off; the object stays active.
TEST_F(ResetTest, DisablingTheAnimatorResetsToo) {
  animator.SetEnabled(false);
  animator.SetEnabled(true);
  ExpectDefaultsAndFreshStart();
}

// The reset on request, with object and component enabled throughout.
TEST_F(ResetTest, RebindResetsWithoutDeactivation) {
  animator.Rebind();
  ExpectDefaultsAndFreshStart();
}

// Saves the Animator's parameters when told and writes them back in its OnEnable, as the game's
// preservation component does.
class Keeper : public engine::Behaviour {
 public:
  // Values are held as floats whatever their kind, bools as 1 or 0, and OnEnable converts them
  // back by name. Triggers are left out, so a pending one is not carried over.
  void Save() {
    saved.clear();
    for (const auto& p : animator->parameters()) {
      if (p.type == AnimatorParameterType::Float) saved.emplace_back(p.name, animator->GetFloat(p.name));
      if (p.type == AnimatorParameterType::Int) saved.emplace_back(p.name, animator->GetInteger(p.name));
      if (p.type == AnimatorParameterType::Bool)
        saved.emplace_back(p.name, animator->GetBool(p.name) ? 1.0f : 0.0f);
    }
  }
  // Before the first Save the list is empty, so an OnEnable that comes before animator is assigned
  // does not touch the null pointer.
  void OnEnable() override {
    for (const auto& [name, value] : saved) {
      if (name == "Speed") animator->SetFloat(name, value);
      if (name == "Count") animator->SetInteger(name, static_cast<int>(value));
      if (name == "Open") animator->SetBool(name, value != 0.0f);
    }
  }
  engine::Animator* animator = nullptr;
  std::vector<std::pair<std::string, float>> saved;
};

// Components are enabled one after another. If the Animator reset itself in its own OnEnable, a
// Keeper enabled earlier would have its values wiped; resetting on deactivation makes both orders
// work.
TEST_F(ResetTest, ValuesWrittenBackOnEnableSurviveInEitherComponentOrder) {
  // One keeper sits before the Animator on its object, another after it on a second object.
  auto& keeperFirst = world.CreateObject("KeptFirst");
  auto& first = keeperFirst.AddComponent<Keeper>();
  auto& firstAnimator = keeperFirst.AddComponent<engine::Animator>();
  auto& keeperLast = world.CreateObject("KeptLast");
  auto& lastAnimator = keeperLast.AddComponent<engine::Animator>();
  auto& last = keeperLast.AddComponent<Keeper>();
  for (auto [keeper, target] : {std::pair{&first, &firstAnimator}, std::pair{&last, &lastAnimator}}) {
    target->SetController(controller);
    keeper->animator = target;
    target->SetFloat("Speed", 4.0f);
    target->SetInteger("Count", 5);
    target->SetBool("Open", false);
    // Saving has to come before SetActive(false), since the values are back at their defaults
    // right after it.
    keeper->Save();
    keeper->sceneObject().SetActive(false);
    EXPECT_EQ(target->GetFloat("Speed"), 1.5f);  // reset at once
    keeper->sceneObject().SetActive(true);
    EXPECT_EQ(target->GetFloat("Speed"), 4.0f) << keeper->name();
    EXPECT_EQ(target->GetInteger("Count"), 5) << keeper->name();
    EXPECT_FALSE(target->GetBool("Open")) << keeper->name();
  }
}

// ---- the system ----------------------------------------------------------------------------

TEST_F(AnimatorTest, AnimatorsAddTheirSystemAndLeaveItWhenSwitchedOffOrDestroyed) {
  auto* animation = world.GetSystem<engine::Animation>();
  // The test never adds this system itself; the fixture's Animator has brought it into the world.
  ASSERT_NE(animation, nullptr);
  auto& second = world.CreateObject("Second");
  second.AddComponent<engine::Animator>();
  // The fixture's own Animator and the second one.
  EXPECT_EQ(animation->animatorCount(), 2u);
  object.SetActive(false);
  world.DestroyImmediate(&second);
  Step(1);
  // One left by deactivation and the other by destruction, so both ways out are covered.
  EXPECT_EQ(animation->animatorCount(), 0u);
  object.SetActive(true);
  // Coming back takes effect at once, with no frame in between.
  EXPECT_EQ(animation->animatorCount(), 1u);
}

}  // namespace
