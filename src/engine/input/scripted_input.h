#pragma once
// ScriptedInput: a queue of timed pointer and key events that stands in for a person. Tests and
// the autoplay bot fill it; the Input system delivers each event at the first frame whose real
// time (realtimeSinceStartup) has reached the event's time, in the order they were added among
// events of equal time.

#include <deque>
#include <vector>

#include "engine/input/input_event.h"

namespace engine {

class ScriptedInput {
 public:
  /// Queues a pointer press at `time` seconds of real time.
  ScriptedInput& PointerDown(double time, glm::vec2 position);
  ScriptedInput& PointerMove(double time, glm::vec2 position);  ///< the pointer moves to `position`
  ScriptedInput& PointerUp(double time, glm::vec2 position);    ///< the pointer is released there
  ScriptedInput& KeyDown(double time, Key key);                 ///< a key goes down
  ScriptedInput& KeyUp(double time, Key key);                   ///< a key comes up
  /// A press at `time` and its release at the same time (Input spreads them over two frames).
  ScriptedInput& Tap(double time, glm::vec2 position);
  /// A press at `from`, `steps` moves evenly spread to `to`, and a release at `end`.
  ScriptedInput& Drag(double start, double end, glm::vec2 from, glm::vec2 to, int steps = 10);

  /// Moves every event due at `now` into `out`, in delivery order.
  void TakeDue(double now, std::vector<InputEvent>& out);
  bool empty() const { return events_.empty(); }       ///< nothing left to deliver
  std::size_t size() const { return events_.size(); }  ///< events left
  void Clear() { events_.clear(); }                    ///< drops every event

 private:
  struct Timed {
    double time;
    InputEvent event;
  };
  ScriptedInput& Add(double time, InputEvent event);

  std::deque<Timed> events_;  // sorted by time, stable for equal times
};

}  // namespace engine
