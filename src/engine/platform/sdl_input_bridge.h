#pragma once
// SdlInputBridge: turns SDL's mouse, touch and keyboard events into the Input system's events:
// the left mouse button or the first finger down is the primary pointer, positions in drawable
// pixels with the origin at the bottom left.

#include <cstdint>

union SDL_Event;

namespace engine {

class Input;
class Window;

class SdlInputBridge {
 public:
  /// Feeds one SDL event to `input`; events that are not input are ignored. True when used.
  bool Feed(const SDL_Event& event, const Window& window, Input& input);

 private:
  bool fingerDown_ = false;
  std::int64_t finger_ = 0;  // the primary finger's id while down
};

}  // namespace engine
