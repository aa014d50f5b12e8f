#pragma once
// One raw input happening, as the platform or a script reports it, before the Input system
// turns a frame's worth of them into per-frame states.

#include <glm/vec2.hpp>
#include <string_view>

namespace engine {

/// The keys the desktop build uses.
enum class Key { Unknown, Escape, F11, F12, Space, Enter, Backspace };

/// The key by its name ("Escape", "F11", "F12", "Space", "Enter", "Backspace"); Unknown otherwise.
Key KeyFromName(std::string_view name);

/// What happened.
enum class InputEventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

/// One happening with its data.
struct InputEvent {
  InputEventKind kind = InputEventKind::PointerMove;  ///< what happened
  glm::vec2 position{0.0f};                           ///< pointer events: pixels, origin bottom left, y up
  Key key = Key::Unknown;                             ///< key events
};

}  // namespace engine
