#pragma once
// BaseState: one state of a rival's state machine. The rival drives its current state from its
// frame and physics steps and passes it named events; a state may answer an event with its
// successor, and the rival makes the switch.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {
class SceneObject;
}

namespace game {
class AIPlayer;
}

namespace game::AI {

class BaseState {
 public:
  virtual ~BaseState() = default;

  std::int32_t triggerFlags = 0;  ///< carried by every state; no behaviour reads it

  /// The successor state for this event, or nullptr to stay.
  virtual std::unique_ptr<BaseState> handleEvent(AIPlayer& /*ai*/, std::string_view /*evt*/,
                                                 engine::SceneObject* /*subject*/) {
    return nullptr;
  }
  virtual void frame(AIPlayer& /*ai*/) {}
  virtual void fixedFrame(AIPlayer& /*ai*/) {}
  virtual void enter(AIPlayer& /*ai*/, std::string_view /*evt*/, BaseState* /*lastState*/) {}
  virtual void exit(AIPlayer& /*ai*/) {}
  virtual std::string debug() const { return "default"; }
  /// True while the state drives the rival at full speed (not creeping or standing).
  virtual bool steering() const { return false; }
  /// A stable, readable name of the state's type for the transition log.
  virtual std::string className() const { return "AI.BaseState"; }
};

}  // namespace game::AI
