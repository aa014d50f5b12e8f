// Animation clips and controllers from their JSON form. The input is a controller document,
// then (after a NUL) the clip document every clip name of the controller stands for. Whatever
// the readers accept must be safe to play: sampled at any time, its events walked over any
// step, and every index a controller resolved must point inside it.

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"
#include "fuzz_input.h"

namespace {

void Exercise(const engine::AnimationClip& clip) {
  const double length = clip.length();
  const double times[] = {-1.0, 0.0, length * 0.5, length, length * 2.5, 1e9};
  for (const auto& curve : clip.curves()) {
    FUZZ_REQUIRE(curve.channels() >= 0 && curve.channels() <= 4);
    for (double t : times) {
      curve.Evaluate(t);
      curve.Evaluate(t, engine::Interpolation::Constant);
      curve.Evaluate(t, engine::Interpolation::Smooth);
    }
  }
  std::vector<const engine::AnimationEvent*> passed;
  for (double t : times) clip.SampleTime(t);
  clip.EventsBetween(0.0, length * 3.0 + 1.0, true, passed);
  clip.EventsBetween(length * 0.5, 1e9, false, passed);
  // A step over a tiny looping clip is capped, so a frame never calls unbounded operations.
  FUZZ_REQUIRE(passed.size() <=
               2 * (engine::AnimationClip::kMaxLoopsPerStep + 2) * (clip.events().size() + 1));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  const auto parts = fuzz::SplitAtNul(fuzz::AsText(data, size));
  const auto controllerDocument = fuzz::ParseJson(parts[0]);
  std::optional<nlohmann::json> clipDocument;
  if (parts.size() > 1) clipDocument = fuzz::ParseJson(parts[1]);

  std::vector<std::shared_ptr<engine::AnimationClip>> clips;
  auto source = [&](std::string_view name) -> std::shared_ptr<const engine::AnimationClip> {
    if (!clipDocument) return nullptr;
    auto clip = engine::AnimationClip::FromJson(*clipDocument, std::string(name), "clip.json");
    if (clip) clips.push_back(clip);
    return clip;
  };

  if (clipDocument) {
    if (auto clip = engine::AnimationClip::FromJson(*clipDocument, "fuzz", "clip.json")) Exercise(*clip);
  }
  if (!controllerDocument) return 0;
  // A controller document read as a clip must be refused or give a clip that plays safely.
  if (auto clip = engine::AnimationClip::FromJson(*controllerDocument, "fuzz", "controller.json"))
    Exercise(*clip);

  const auto controller =
      engine::AnimatorController::FromJson(*controllerDocument, "fuzz", "controller.json", source);
  if (!controller) return 0;
  const int states = static_cast<int>(controller->states().size());
  const int parameters = static_cast<int>(controller->parameters().size());
  FUZZ_REQUIRE(states == 0 ? controller->defaultState() == -1
                           : controller->defaultState() >= 0 && controller->defaultState() < states);
  auto checkTransition = [&](const engine::AnimatorTransition& transition) {
    FUZZ_REQUIRE(transition.target >= 0 && transition.target < states);
    for (const auto& condition : transition.conditions)
      FUZZ_REQUIRE(condition.index >= 0 && condition.index < parameters);
  };
  for (const auto& state : controller->states()) {
    FUZZ_REQUIRE(controller->FindState(state.name) >= 0);
    for (const auto& transition : state.transitions) checkTransition(transition);
    if (state.clip) Exercise(*state.clip);
  }
  for (const auto& transition : controller->anyStateTransitions()) checkTransition(transition);
  return 0;
}
