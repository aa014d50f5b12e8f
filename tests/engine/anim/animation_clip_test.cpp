// Clips on their own: curve sampling, which events a playback step passes, and reading the
// JSON form with its faults.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animation_clip.h"
#include "engine/core/log.h"

namespace {

using engine::AnimationClip;
using engine::Interpolation;
using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One row of the sampling table: the curve evaluated at time under mode must give expected in its
// first channel.
struct SampleCase {
  Interpolation mode;
  double time;
  float expected;
};

// The mode is passed to each Evaluate call, so a single curve serves the rows of all three modes.
TEST(AnimationCurve, SamplesBetweenAndBeyondItsKeys) {
  AnimationClip clip;
  // Added out of order on purpose: keys are kept sorted.
  auto& curve = clip.AddCurve("", "x").Key(3.0, 30.0f).Key(0.0, 0.0f).Key(1.0, 10.0f);
  // The keys are 0 at 0 s, 10 at 1 s and 30 at 3 s. Times outside them take the nearest end key,
  // so -1 gives 0 and 4 gives 30. Linear at 2 is halfway from 10 to 30, which is 20. Constant
  // holds the earlier key until the next one's exact time: 0 at 0.99, 10 at 1.0. Smooth eases with
  // 3u² - 2u³: at u = 0.25 that is 0.1875 - 0.03125 = 0.15625, times 10 gives 1.5625.
  const SampleCase cases[] = {
      {Interpolation::Linear, -1.0, 0.0f},   {Interpolation::Linear, 0.5, 5.0f},
      {Interpolation::Linear, 2.0, 20.0f},   {Interpolation::Linear, 4.0, 30.0f},
      {Interpolation::Constant, 0.99, 0.0f}, {Interpolation::Constant, 1.0, 10.0f},
      {Interpolation::Constant, 2.9, 10.0f}, {Interpolation::Smooth, 0.25, 1.5625f},
      {Interpolation::Smooth, 0.5, 5.0f},    {Interpolation::Smooth, 2.0, 20.0f},
  };
  for (const SampleCase& c : cases) {
    EXPECT_FLOAT_EQ(curve.Evaluate(c.time, c.mode).x, c.expected)
        << "mode " << static_cast<int>(c.mode) << " at " << c.time;
  }
}

// The first key fixes the curve at one channel, so the vec3 key at 1 s is refused with one error.
// The second key at 0 s then overwrites 1 with 4 instead of adding an entry. The length stays 0
// because the refused key must not stretch the clip either.
TEST(AnimationCurve, KeepsOneChannelCountAndReplacesAKeyAtTheSameTime) {
  engine::log::Capture log;
  // The error is provoked on purpose, so the console is muted around it; the capture still counts
  // it.
  engine::log::SetConsoleEnabled(false);
  AnimationClip clip;
  auto& curve = clip.AddCurve("", "scale").Key(0.0, 1.0f).Key(1.0, glm::vec3(2.0f)).Key(0.0, 4.0f);
  engine::log::SetConsoleEnabled(true);
  EXPECT_EQ(curve.channels(), 1);
  ASSERT_EQ(curve.keys().size(), 1u);
  EXPECT_FLOAT_EQ(curve.keys()[0].value.x, 4.0f);
  EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
  EXPECT_DOUBLE_EQ(clip.length(), 0.0);
}

// One row for EventsBetween on a clip of length 1. The label doubles as the test's name suffix, so
// it must be unique and hold only letters, digits or underscores.
struct PassCase {
  const char* label;
  bool looping;
  // Playback times are not wrapped: on a looping clip 1.3 means 0.3 s into the second pass.
  double from, to;
  // When true, an event lying exactly on from counts as passed; this is how a state's event at 0 s
  // fires on entry.
  bool includeFrom;
  std::vector<std::string> expected;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the label instead of the
// struct's raw bytes.
void PrintTo(const PassCase& c, std::ostream* out) {
  *out << c.label;
}

class EventsBetween : public ::testing::TestWithParam<PassCase> {};

// The comparison is ordered, so an event that is repeated, lost or merely out of sequence fails
// the row.
TEST_P(EventsBetween, PassesEachInstanceOnceInPlaybackOrder) {
  const PassCase& c = GetParam();
  AnimationClip clip;
  clip.SetLength(1.0);
  clip.SetLooping(c.looping);
  // Added out of time order: events are kept sorted.
  clip.AddEvent(0.5, "half").AddEvent(0.0, "start").AddEvent(0.25, "quarter").AddEvent(1.0, "end");
  std::vector<const engine::AnimationEvent*> passed;
  clip.EventsBetween(c.from, c.to, c.includeFrom, passed);
  std::vector<std::string> names;
  for (const auto* e : passed) names.push_back(e->operation);
  EXPECT_THAT(names, ElementsAreArray(c.expected));
}

// The end to is included, and from only on request. At a loop seam the end of one pass comes
// before the start of the next, although both lie at the same time: 0.9 to 1.3 passes end and
// start at 1.0, then quarter at 1.25. From 0.4 to 2.3 there are eight events, from half at 0.5 to
// quarter at 2.25. A step backwards lists events in falling time order.
INSTANTIATE_TEST_SUITE_P(
    Clip, EventsBetween,
    ::testing::Values(PassCase{"StartOfAFreshState", false, 0.0, 0.3, true, {"start", "quarter"}},
                      PassCase{"FromIsExcludedOtherwise", false, 0.0, 0.3, false, {"quarter"}},
                      PassCase{"EndIsIncluded", false, 0.3, 0.5, false, {"half"}},
                      PassCase{"JumpPastTheEnd", false, 0.3, 7.0, false, {"half", "end"}},
                      PassCase{"NothingOnceAtTheEnd", false, 1.0, 9.0, false, {}},
                      PassCase{"StandingStillAtAFreshStart", false, 0.0, 0.0, true, {"start"}},
                      PassCase{"Backwards", false, 0.6, 0.1, false, {"half", "quarter"}},
                      PassCase{
                          "LoopWrapsIntoTheNextPass", true, 0.9, 1.3, false, {"end", "start", "quarter"}},
                      PassCase{"LoopFromAnEventTimeLeavesItOut", true, 1.25, 1.6, false, {"half"}},
                      PassCase{"LoopSeveralPassesInOneStep",
                               true,
                               0.4,
                               2.3,
                               false,
                               {"half", "end", "start", "quarter", "half", "end", "start", "quarter"}}),
    [](const auto& test) { return std::string(test.param.label); });

// One step of 3600 s over a 0.01 s clip would be 360000 passes. With one event per pass, the size
// of the result shows how many passes were walked before the cap stopped it.
TEST(AnimationClip, HugeStepOverALoopingClipIsCapped) {
  AnimationClip clip;
  clip.SetLength(0.01);
  clip.SetLooping(true);
  clip.AddEvent(0.005, "tick");
  std::vector<const engine::AnimationEvent*> passed;
  clip.EventsBetween(0.0, 3600.0, false, passed);
  // The last pass may end before its event, depending on how 3600 / 0.01 rounds.
  EXPECT_LE(passed.size(), static_cast<std::size_t>(AnimationClip::kMaxLoopsPerStep));
  EXPECT_GE(passed.size(), static_cast<std::size_t>(AnimationClip::kMaxLoopsPerStep - 1));
}

// With length 2, time 5 clamps to 2 but wraps to 1. A negative time wraps upward, -0.5 to 1.5,
// where a plain fmod would leave it negative.
TEST(AnimationClip, SampleTimeWrapsWhenLoopingAndClampsOtherwise) {
  AnimationClip clip;
  clip.SetLength(2.0);
  EXPECT_DOUBLE_EQ(clip.SampleTime(5.0), 2.0);
  EXPECT_DOUBLE_EQ(clip.SampleTime(-1.0), 0.0);
  clip.SetLooping(true);
  EXPECT_DOUBLE_EQ(clip.SampleTime(5.0), 1.0);
  EXPECT_DOUBLE_EQ(clip.SampleTime(-0.5), 1.5);
}

// ---- the JSON form ---------------------------------------------------------------------------

class ClipJson : public ::testing::Test {
 protected:
  // These tests provoke errors, so the console is muted for the whole test and the captured log is
  // checked instead. The switch outlives the fixture, which is why the destructor turns it back
  // on.
  ClipJson() { engine::log::SetConsoleEnabled(false); }
  ~ClipJson() override { engine::log::SetConsoleEnabled(true); }
  engine::log::Capture log;
};

// The colour keys are listed late one first, so this also covers sorting on load.
TEST_F(ClipJson, ReadsLengthLoopCurvesAndEvents) {
  const auto doc = nlohmann::json::parse(R"({
    "length": 0.5, "loop": true,
    "curves": [
      {"path": "Icon", "property": "Image.color", "interpolation": "constant",
       "keys": [{"time": 0.5, "value": "#ff000080"}, {"time": 0, "value": [0, 1, 0, 1]}]},
      {"property": "active", "keys": [{"time": 0, "value": false}]}
    ],
    "events": [{"time": 0.25, "operation": "Ping"}]
  })");
  auto clip = AnimationClip::FromJson(doc, "pulse", "pulse.json");
  ASSERT_TRUE(clip);
  // The message after << is built only when the check fails, and then there is at least one line
  // for front() to return.
  EXPECT_TRUE(log.lines().empty()) << log.Texts().front();
  EXPECT_EQ(clip->name(), "pulse");
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  EXPECT_TRUE(clip->looping());
  ASSERT_EQ(clip->curves().size(), 2u);
  const auto& color = clip->curves()[0];
  EXPECT_EQ(color.path(), "Icon");
  EXPECT_EQ(color.interpolation(), Interpolation::Constant);
  EXPECT_EQ(color.channels(), 4);
  // The hex alpha 80 is 128, hence 128/255. At 0.2 s the constant mode still holds the key from 0
  // s, whose green is 1.
  EXPECT_FLOAT_EQ(color.Evaluate(0.5).w, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(color.Evaluate(0.2).y, 1.0f);
  // A boolean key value is stored as a number, false becoming 0.
  EXPECT_FLOAT_EQ(clip->curves()[1].Evaluate(0.0).x, 0.0f);
  ASSERT_EQ(clip->events().size(), 1u);
  EXPECT_EQ(clip->events()[0].operation, "Ping");
}

// Each broken curve is loaded beside a good one and a nameless event. Exactly two errors and one
// surviving curve show that a fault drops its own piece and is reported once.
TEST_F(ClipJson, EachBrokenPieceIsOneLogLineAndTheRestLoads) {
  const char* broken[] = {
      R"({"keys": [{"time": 0, "value": 1}]})",                           // no property
      R"({"property": "scale", "keys": []})",                             // no keys
      R"({"property": "scale", "keys": [{"time": 0, "value": "big"}]})",  // bad value
      R"({"property": "scale", "keys": [{"time": 0, "value": 1}, {"time": 1, "value": [1, 2]}]})",  // sizes
                                                                                                    // differ
      R"({"property": "scale", "keys": [{"time": -1, "value": 1}]})",  // negative time
      R"({"property": "scale", "interpolation": "bouncy", "keys": [{"time": 0, "value": 1}]})",
  };
  for (const char* curve : broken) {
    // The capture gathers lines for the whole test, so it is emptied to make the count belong to
    // this curve alone.
    log.Clear();
    nlohmann::json doc = {
        {"curves",
         nlohmann::json::array({nlohmann::json::parse(curve),
                                {{"property", "position.x"}, {"keys", {{{"time", 0}, {"value", 2}}}}}})},
        {"events", {{{"time", 0.1}}}}};  // an event without an operation
    auto clip = AnimationClip::FromJson(doc, "c", "c.json");
    ASSERT_TRUE(clip) << curve;
    EXPECT_EQ(log.Count(engine::log::Level::Error), 2u) << curve;  // the curve and the event
    ASSERT_EQ(clip->curves().size(), 1u) << curve;
    EXPECT_EQ(clip->curves()[0].property(), "position.x");
    EXPECT_TRUE(clip->events().empty());
  }
}

// The wrong root type is the one fault here that yields no clip at all; the log line starts with
// the source name given as the third argument.
TEST_F(ClipJson, ADocumentThatIsNoClipGivesNothing) {
  EXPECT_EQ(AnimationClip::FromJson(nlohmann::json::array(), "c", "c.json"), nullptr);
  EXPECT_TRUE(log.ContainsSubstring("c.json: a clip file holds one JSON object"));
}

}  // namespace
