#pragma once
// A UI world with the Input system and the UI's systems, and a pointer to drive them.

#include <optional>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/ui_event_system.h"
#include "ui_fixture.h"

namespace ui_test {

/// Records the named operations scene-wired actions call on it.
class Recorder : public engine::Behaviour {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    v.Action("Open", [this] { calls.push_back("Open"); });
    v.Action("Close", [this] { calls.push_back("Close"); });
  }
  std::vector<std::string> calls;
};

class PointerWorld : public UIWorld {
 protected:
  PointerWorld() : input(world.AddSystem<engine::Input>(world)) {
    engine::ui::AddSystems(world);
    events = engine::UIEventSystem::Of(world);
    Step();  // Awake and Start for what the test builds come with the next frames
  }

  /// Presses at `from`, moves to `to` if given, releases there: one frame each.
  void Tap(glm::vec2 from, std::optional<glm::vec2> to = std::nullopt) {
    input.PushPointerDown(from);
    Step();
    if (to) {
      input.PushPointerMove(*to);
      Step();
    }
    input.PushPointerUp(to.value_or(from));
    Step();
  }

  engine::Input& input;
  engine::UIEventSystem* events = nullptr;
};

}  // namespace ui_test
