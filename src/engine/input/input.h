#pragma once
// Input: the primary pointer (mouse button 0, or the first finger on a touch screen) and the
// desktop keys, as per-frame states read by game code. Raw events come from the platform (SDL)
// and from a ScriptedInput; they are applied once per frame in BeginFrame.
//
// Each transition lasts exactly one frame: GetPointerDown is true in the frame the press is
// applied, GetPointerUp in the frame the release is applied, and GetPointer from the press
// frame until the frame before the release. A press and release that arrive within one frame
// are spread over two frames (the release waits a frame), so every press is seen held once.
// Pointer positions are pixels with the origin at the bottom left, y up.

#include <array>
#include <vector>

#include "engine/core/world.h"
#include "engine/input/input_event.h"
#include "engine/input/scripted_input.h"

namespace engine {

class Input final : public WorldSystem {
 public:
  /// Reads the world's real-time clock to deliver scripted events.
  explicit Input(World& world);

  void BeginFrame() override;  ///< applies this frame's events
  /// Going to the background releases a held pointer and keys (the release arrives next frame).
  void OnApplicationPause(bool paused) override;

  bool GetPointerDown() const { return pointerDown_; }     ///< the pointer went down this frame
  bool GetPointer() const { return pointerHeld_; }         ///< the pointer is held
  bool GetPointerUp() const { return pointerUp_; }         ///< the pointer went up this frame
  glm::vec2 pointerPosition() const { return position_; }  ///< last known position, pixels, bottom left
  /// Where the current (or last) press began, also when the pointer moved on in the same frame.
  glm::vec2 pointerPressPosition() const { return pressPosition_; }

  bool GetKeyDown(Key key) const;  ///< the key went down this frame
  bool GetKey(Key key) const;      ///< the key is held
  bool GetKeyUp(Key key) const;    ///< the key went up this frame

  // Feeding (the platform, the bot): queued now, applied at the next BeginFrame.
  void PushPointerDown(glm::vec2 position) { Push({InputEventKind::PointerDown, position, Key::Unknown}); }
  void PushPointerMove(glm::vec2 position) { Push({InputEventKind::PointerMove, position, Key::Unknown}); }
  void PushPointerUp(glm::vec2 position) { Push({InputEventKind::PointerUp, position, Key::Unknown}); }
  void PushKeyDown(Key key) { Push({InputEventKind::KeyDown, {}, key}); }
  void PushKeyUp(Key key) { Push({InputEventKind::KeyUp, {}, key}); }
  void Push(const InputEvent& event) { queued_.push_back(event); }

  /// The scripted source, delivered alongside live events.
  ScriptedInput& script() { return script_; }

 private:
  static constexpr std::size_t kKeyCount = 7;
  static std::size_t Index(Key key) { return static_cast<std::size_t>(key); }
  // Applies one event; false when it must wait for the next frame.
  bool Apply(const InputEvent& event);

  World& world_;
  ScriptedInput script_;
  std::vector<InputEvent> queued_, pending_;
  bool pointerDown_ = false, pointerHeld_ = false, pointerUp_ = false;
  glm::vec2 position_{0.0f};
  glm::vec2 pressPosition_{0.0f};
  std::array<bool, kKeyCount> keyDown_{}, keyHeld_{}, keyUp_{};
};

}  // namespace engine
