// Reading controllers from their JSON form: every piece lands where the Animator looks for it,
// and each broken piece is one log line while the rest still loads.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/anim/animator_controller.h"
#include "engine/core/log.h"

namespace {

using engine::AnimationClip;
using engine::AnimatorConditionMode;
using engine::AnimatorController;
using engine::AnimatorParameterType;

class ControllerJson : public ::testing::Test {
 protected:
  ControllerJson() { engine::log::SetConsoleEnabled(false); }
  ~ControllerJson() override { engine::log::SetConsoleEnabled(true); }

  // The callback is how the reader turns a clip name into a clip. It notes each request in asked
  // and returns null for names other than "known", so a test can check both the result and what
  // was looked up.
  std::shared_ptr<AnimatorController> Read(const char* text) {
    return AnimatorController::FromJson(nlohmann::json::parse(text), "c", "c.json",
                                        [this](std::string_view name) {
                                          asked.emplace_back(name);
                                          return name == "known" ? known : nullptr;
                                        });
  }

  engine::log::Capture log;
  std::shared_ptr<AnimationClip> known = std::make_shared<AnimationClip>("known");
  std::vector<std::string> asked;
};

// First has a transition to Second, which is listed after it, so names can only be resolved to
// indices once the whole state list is known.
TEST_F(ControllerJson, ReadsParametersStatesTransitionsAndAnyState) {
  auto c = Read(R"({
    "parameters": [{"name": "Speed", "type": "float", "default": 2.5}, {"name": "Count", "type": "int", "default": 4},
                   {"name": "Open", "type": "bool", "default": true}, {"name": "Go", "type": "trigger"}],
    "defaultState": "Second",
    "states": [
      {"name": "First", "clip": "known", "speed": 2,
       "transitions": [{"to": "Second", "exitTime": 0.5, "duration": 0.1,
                        "conditions": [{"parameter": "Count", "mode": "greater", "value": 3}]}]},
      {"name": "Second", "clip": {"length": 2, "events": [{"time": 1, "operation": "Mid"}]}}
    ],
    "anyState": [{"to": "First", "toSelf": true, "conditions": [{"parameter": "Go", "mode": "trigger"}]}]
  })");
  ASSERT_TRUE(c);
  EXPECT_TRUE(log.lines().empty()) << log.Texts().front();
  ASSERT_EQ(c->parameters().size(), 4u);
  EXPECT_EQ(c->parameters()[0].defaultFloat, 2.5f);
  EXPECT_EQ(c->parameters()[1].type, AnimatorParameterType::Int);
  EXPECT_EQ(c->parameters()[1].defaultInt, 4);
  EXPECT_TRUE(c->parameters()[2].defaultBool);
  EXPECT_EQ(c->parameters()[3].type, AnimatorParameterType::Trigger);

  // The default state is kept as an index: "Second" is at position 1.
  EXPECT_EQ(c->defaultState(), 1);
  ASSERT_EQ(c->states().size(), 2u);
  // A string clip comes from the callback as the same shared object, while the object form under
  // Second is parsed in place into a clip of its own.
  EXPECT_EQ(c->states()[0].clip, known);
  EXPECT_EQ(c->states()[0].speed, 2.0f);
  ASSERT_TRUE(c->states()[1].clip);
  EXPECT_DOUBLE_EQ(c->states()[1].clip->length(), 2.0);
  EXPECT_EQ(c->states()[1].clip->events().at(0).operation, "Mid");

  ASSERT_EQ(c->states()[0].transitions.size(), 1u);
  const auto& t = c->states()[0].transitions[0];
  EXPECT_EQ(t.target, 1);
  EXPECT_EQ(t.exitTime, 0.5);
  EXPECT_EQ(t.duration, 0.1);
  ASSERT_EQ(t.conditions.size(), 1u);
  EXPECT_EQ(t.conditions[0].mode, AnimatorConditionMode::Greater);
  // The JSON integer 3 is held as a float threshold, and index 1 is the position of Count in the
  // parameter list.
  EXPECT_EQ(t.conditions[0].threshold, 3.0f);
  EXPECT_EQ(t.conditions[0].index, 1);

  ASSERT_EQ(c->anyStateTransitions().size(), 1u);
  EXPECT_TRUE(c->anyStateTransitions()[0].toSelf);
  EXPECT_EQ(c->anyStateTransitions()[0].target, 0);
}

// The faults are spread over parameters, states, transitions and the default state, so an early
// one must not stop the reading of later pieces.
TEST_F(ControllerJson, EachBrokenPieceIsOneLogLineAndTheRestLoads) {
  auto c = Read(R"({
    "parameters": [{"name": "Open", "type": "bool"}, {"name": "Odd", "type": "colour"}, {"name": "Open", "type": "int"}],
    "states": [
      {"name": "Idle", "clip": "unknown",
       "transitions": [{"to": "Nowhere", "exitTime": 1},
                       {"to": "Idle", "conditions": [{"parameter": "Open", "mode": "maybe"}]},
                       {"to": "Idle", "conditions": [{"parameter": "Open", "mode": "greater"}]},
                       {"to": "Idle"},
                       {"to": "Run", "conditions": [{"parameter": "Open", "mode": "true"}]}]},
      {"clip": "known"},
      {"name": "Run", "clip": 7}
    ],
    "defaultState": "Walk"
  })");
  ASSERT_TRUE(c);
  // colour kind, second Open, Nowhere, "maybe", greater on a bool, no condition nor exit time,
  // unnamed state, clip 7, default Walk.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 9u) << ::testing::PrintToString(log.Texts());
  // Only the first Open is left: the unknown kind is dropped, and a repeated name does not replace
  // the earlier parameter.
  EXPECT_EQ(c->parameters().size(), 1u);
  ASSERT_EQ(c->states().size(), 2u);
  // With the default "Walk" refused, the choice falls back to the first state.
  EXPECT_EQ(c->defaultState(), 0);
  // A clip of the wrong JSON type costs the state its clip but not its place, so transitions to
  // Run stay valid.
  EXPECT_EQ(c->states()[1].clip, nullptr);
  ASSERT_EQ(c->states()[0].transitions.size(), 1u);
  EXPECT_EQ(c->states()[0].transitions[0].to, "Run");
  // The unnamed state is dropped before its clip is requested, otherwise "known" would be in this
  // list too.
  EXPECT_THAT(asked, ::testing::ElementsAre("unknown"));  // a missing clip is the library's to report

  // An empty state list is fatal for the whole controller, unlike the faults above, because there
  // would be nothing to play.
  EXPECT_EQ(Read(R"({"states": []})"), nullptr);
  EXPECT_TRUE(
      log.ContainsSubstring("c.json: a controller file holds an object with a non-empty \"states\" list"));
}

}  // namespace
