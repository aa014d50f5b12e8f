#pragma once
// UIEventSystem: hands the primary pointer to the UI each frame. It reads the Input system's
// pointer (add it after Input, so it sees the same frame), finds the topmost UI target under
// it and sends press, release, click, enter/exit and drag to that target only. Game code keeps
// reading the raw pointer from Input and asks IsPointerOverUI() to leave UI touches alone.

#include <glm/vec2.hpp>

#include "engine/core/ref.h"
#include "engine/core/world.h"

namespace engine {

class Graphic;
struct PointerEvent;
class PointerHandler;

class UIEventSystem final : public WorldSystem {
 public:
  /// Serves the pointer of `world`'s Input system.
  explicit UIEventSystem(World& world);

  /// Reads the Input system's pointer for this frame and sends the UI its events.
  void BeginFrame() override;
  /// A press or release held over by the app going away does not click.
  void OnApplicationPause(bool paused) override;

  /// Sends one frame's pointer state (BeginFrame does it from Input; tests may call it).
  void Process(bool down, bool held, bool up, glm::vec2 position);

  /// True when a UI target lies under the pointer now (as of this frame's BeginFrame).
  bool IsPointerOverUI() const { return overUI_; }
  /// True while the current press began over a UI target (game code ignores such drags).
  bool pressStartedOverUI() const { return pressOverUI_; }
  /// The topmost graphic under the pointer (nullptr when none).
  Graphic* hoveredGraphic() const;
  /// The object receiving the current press (nullptr when none).
  SceneObject* pressedTarget() const;

  /// The world's event system, or nullptr when it has none.
  static UIEventSystem* Of(const World& world) { return world.GetSystem<UIEventSystem>(); }

 private:
  void Send(SceneObject* target, void (*call)(PointerHandler&, const PointerEvent&),
            const PointerEvent& event);

  World& world_;
  Ref<SceneObject> hovered_, pressed_;
  Ref<Graphic> hoveredGraphic_;
  glm::vec2 pressPosition_{0.0f}, lastPosition_{0.0f};
  bool overUI_ = false, pressOverUI_ = false;
  bool ignoreUntilRelease_ = false;
};

}  // namespace engine
