#include "engine/input/input.h"

namespace engine {

Input::Input(World& world) : world_(world) {}

bool Input::GetKeyDown(Key key) const {
  return Index(key) < kKeyCount && keyDown_[Index(key)];
}
bool Input::GetKey(Key key) const {
  return Index(key) < kKeyCount && keyHeld_[Index(key)];
}
bool Input::GetKeyUp(Key key) const {
  return Index(key) < kKeyCount && keyUp_[Index(key)];
}

bool Input::Apply(const InputEvent& event) {
  switch (event.kind) {
    case InputEventKind::PointerDown:
      if (pointerHeld_) return true;  // a second button or finger is not the primary pointer
      if (pointerUp_) return false;   // released this frame already: press again next frame
      pointerDown_ = pointerHeld_ = true;
      position_ = pressPosition_ = event.position;
      return true;
    case InputEventKind::PointerMove:
      position_ = event.position;
      return true;
    case InputEventKind::PointerUp:
      if (!pointerHeld_) return true;
      if (pointerDown_) return false;  // pressed this frame: let it be held for this frame first
      pointerHeld_ = false;
      pointerUp_ = true;
      position_ = event.position;
      return true;
    case InputEventKind::KeyDown: {
      const std::size_t k = Index(event.key);
      if (k >= kKeyCount || keyHeld_[k]) return true;  // key repeat sends more downs
      if (keyUp_[k]) return false;
      keyDown_[k] = keyHeld_[k] = true;
      return true;
    }
    case InputEventKind::KeyUp: {
      const std::size_t k = Index(event.key);
      if (k >= kKeyCount || !keyHeld_[k]) return true;
      if (keyDown_[k]) return false;
      keyHeld_[k] = false;
      keyUp_[k] = true;
      return true;
    }
  }
  return true;
}

void Input::BeginFrame() {
  pointerDown_ = pointerUp_ = false;
  keyDown_.fill(false);
  keyUp_.fill(false);

  std::vector<InputEvent> events;
  events.swap(pending_);  // held over from last frame: they come first
  script_.TakeDue(world_.time().realtimeSinceStartup(), events);
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();

  for (std::size_t i = 0; i < events.size(); ++i) {
    if (!Apply(events[i])) {
      // Everything after a held-over event waits too, so the order of events is kept.
      pending_.assign(events.begin() + static_cast<std::ptrdiff_t>(i), events.end());
      break;
    }
  }
}

void Input::OnApplicationPause(bool paused) {
  if (!paused) return;
  if (pointerHeld_) PushPointerUp(position_);
  for (std::size_t k = 0; k < kKeyCount; ++k) {
    if (keyHeld_[k]) PushKeyUp(static_cast<Key>(k));
  }
}

}  // namespace engine
