#pragma once
// PointerHandler: what a UI component implements to hear the pointer. The event system finds,
// for the topmost graphic under the pointer, the nearest object at or above it that carries an
// enabled handler, and tells every handler on that object.
//
// A press goes down and up; it is a click when both happen on the same target. Enter and exit
// follow the pointer while it is held. Drag reports each move while held, to the pressed target.

#include <glm/vec2.hpp>

namespace engine {

/// The pointer as a handler sees it (screen pixels, origin bottom left).
struct PointerEvent {
  glm::vec2 position{0.0f};       ///< where it is now
  glm::vec2 pressPosition{0.0f};  ///< where the current press began
  glm::vec2 delta{0.0f};          ///< movement since the last frame
};

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerEnter(const PointerEvent& /*event*/) {}  ///< the pointer came over this target
  virtual void OnPointerExit(const PointerEvent& /*event*/) {}   ///< it left (or was lifted)
  virtual void OnPointerDown(const PointerEvent& /*event*/) {}   ///< a press began on this target
  virtual void OnPointerUp(const PointerEvent& /*event*/) {}     ///< the press that began here ended
  virtual void OnPointerClick(const PointerEvent& /*event*/) {}  ///< down and up both on this target
  virtual void OnDrag(const PointerEvent& /*event*/) {}          ///< the press that began here moved
};

}  // namespace engine
