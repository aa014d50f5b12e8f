/*
 * Keeps timed input events sorted by time and hands over those that are due. The builder calls all
 * end in Add, which does the sorted insert, so they may come in any time order and TakeDue need
 * only look at the front.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>

namespace engine {

ScriptedInput& ScriptedInput::Add(double time, InputEvent event) {
  // After every event of the same or an earlier time, so equal times keep the order added.
  auto at = std::upper_bound(events_.begin(), events_.end(), time,
                             [](double t, const Timed& e) { return t < e.time; });
  events_.insert(at, Timed{time, event});
  return *this;
}

ScriptedInput& ScriptedInput::PointerDown(double time, glm::vec2 position) {
  return Add(time, {InputEventKind::PointerDown, position, Key::Unknown});
}
ScriptedInput& ScriptedInput::PointerMove(double time, glm::vec2 position) {
  return Add(time, {InputEventKind::PointerMove, position, Key::Unknown});
}
ScriptedInput& ScriptedInput::PointerUp(double time, glm::vec2 position) {
  return Add(time, {InputEventKind::PointerUp, position, Key::Unknown});
}
ScriptedInput& ScriptedInput::KeyDown(double time, Key key) {
  return Add(time, {InputEventKind::KeyDown, {}, key});
}
ScriptedInput& ScriptedInput::KeyUp(double time, Key key) {
  return Add(time, {InputEventKind::KeyUp, {}, key});
}

ScriptedInput& ScriptedInput::Tap(double time, glm::vec2 position) {
  // The press is added first because insertion order decides between equal times; Input ignores a
  // release while nothing is held.
  PointerDown(time, position);
  return PointerUp(time, position);
}

ScriptedInput& ScriptedInput::Drag(double start, double end, glm::vec2 from, glm::vec2 to, int steps) {
  PointerDown(start, from);
  // Zero or negative steps become one move straight to `to`, which also keeps the division below
  // valid.
  steps = std::max(steps, 1);
  // From 0 to 1 s in 4 steps, the moves fall at 0.25, 0.5, 0.75 and 1.
  for (int i = 1; i <= steps; ++i) {
    const double t = static_cast<double>(i) / steps;
    PointerMove(start + (end - start) * t, from + (to - from) * static_cast<float>(t));
  }
  return PointerUp(end, to);
}

void ScriptedInput::TakeDue(double now, std::vector<InputEvent>& out) {
  // The slack keeps an event due when rounding leaves `now` a hair short.
  while (!events_.empty() && events_.front().time <= now + 1e-9) {
    out.push_back(events_.front().event);
    events_.pop_front();
  }
}

}  // namespace engine
