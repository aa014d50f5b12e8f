#pragma once
// AnimatorController: the shared, read-only description of a state machine: its parameters
// (with their defaults), its states (each a clip played at a speed), and the transitions
// between them. Animators keep the run-time values; one controller serves any number of them.
// Built in code or read from assets/anim/controllers/*.json (format in animation_library.h).

#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {

/// A parameter's kind; the numbers are the ones saved parameter lists store.
enum class AnimatorParameterType {
  Float = 1,
  Int = 3,
  Bool = 4,
  Trigger = 9,
};

/// The name of a kind as log lines and controller files write it ("float", "int", "bool", "trigger").
std::string_view ParameterTypeName(AnimatorParameterType type);

/// One parameter and the value it has after a Rebind or a deactivation.
struct AnimatorParameter {
  std::string name;                                           ///< unique within its controller
  AnimatorParameterType type = AnimatorParameterType::Float;  ///< its kind
  float defaultFloat = 0.0f;                                  ///< Float parameters
  int defaultInt = 0;                                         ///< Int parameters
  bool defaultBool = false;  ///< Bool parameters (triggers always start unset)
};

/// How a condition compares its parameter.
enum class AnimatorConditionMode {
  Greater,    ///< float or int above the threshold
  Less,       ///< float or int below the threshold
  Equals,     ///< int equal to the threshold
  NotEquals,  ///< int not equal to the threshold
  True,       ///< bool set
  False,      ///< bool clear
  Trigger,    ///< trigger set (and consumed by the transition)
};

/// One test of a transition over a parameter.
struct AnimatorCondition {
  std::string parameter;                                     ///< the parameter's name
  AnimatorConditionMode mode = AnimatorConditionMode::True;  ///< how it is compared
  float threshold = 0.0f;                                    ///< for greater, less, equals, notEquals
  int index = -1;  ///< the parameter's place, filled in when the transition is added
};

/// A way out of a state (or out of any state) into `to`.
struct AnimatorTransition {
  std::string to;                             ///< the target state's name
  std::vector<AnimatorCondition> conditions;  ///< all must hold
  std::optional<double> exitTime;             ///< normalised state time it waits for, if any
  /// Blend seconds asked for; the switch is a cut (the blend is not played), kept for tools
  /// and for a later cross-fade.
  double duration = 0.0;
  /// Any-state transitions only: may it restart the state it leads to while already in it?
  bool toSelf = false;
  int target = -1;  ///< the target state's place, filled in when the transition is added
};

/// A state of the machine: a clip played at a speed (no clip: a state that animates nothing).
struct AnimatorState {
  std::string name;                             ///< unique within its controller
  std::shared_ptr<const AnimationClip> clip;    ///< may be empty
  float speed = 1.0f;                           ///< multiplies the Animator's speed
  std::vector<AnimatorTransition> transitions;  ///< checked in order after the any-state ones
};

/// Parameters, states and transitions shared by every Animator that uses them.
class AnimatorController {
 public:
  /// Finds a clip by name for controller files that name their clips.
  using ClipSource = std::function<std::shared_ptr<const AnimationClip>(std::string_view name)>;

  explicit AnimatorController(std::string name = "");

  const std::string& name() const { return name_; }  ///< for log lines and the library

  /// Adds a parameter; a second one of the same name is logged and refused. Returns its place or -1.
  int AddFloat(std::string name, float defaultValue = 0.0f);
  int AddInt(std::string name, int defaultValue = 0);        ///< as AddFloat, for an integer
  int AddBool(std::string name, bool defaultValue = false);  ///< as AddFloat, for a bool
  int AddTrigger(std::string name);                          ///< as AddFloat, for a trigger
  const std::vector<AnimatorParameter>& parameters() const { return parameters_; }  ///< in the order added
  int FindParameter(std::string_view name) const;                                   ///< its place, or -1

  /// Adds a state; the first one added is the default until SetDefaultState. A second state of
  /// the same name is logged and refused. Returns its place or -1.
  int AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1.0f);
  const std::vector<AnimatorState>& states() const { return states_; }  ///< in the order added
  int FindState(std::string_view name) const;                           ///< its place, or -1
  /// The state entered on enable and on Rebind; false (logged) when there is none of that name.
  bool SetDefaultState(std::string_view name);
  int defaultState() const { return defaultState_; }  ///< its place, -1 while there are no states

  /// Adds a transition out of `from`. Refused with one log line when a state or parameter it
  /// names is missing, a condition does not fit its parameter's kind, or it has neither a
  /// condition nor an exit time (it would never let its state play).
  bool AddTransition(std::string_view from, AnimatorTransition transition);
  /// Adds a transition checked from every state, before the state's own ones.
  bool AddAnyStateTransition(AnimatorTransition transition);
  const std::vector<AnimatorTransition>& anyStateTransitions() const {
    return anyState_;
  }  ///< in the order added

  /// Reads a controller from its JSON form, finding named clips through `clips`. Problems are
  /// logged with `source` and the JSON place and the faulty piece is skipped; a document
  /// that is not a controller gives nullptr.
  static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& document, std::string name,
                                                      const std::string& source, const ClipSource& clips);

 private:
  int AddParameter(AnimatorParameter parameter);
  bool Resolve(AnimatorTransition& transition, std::string_view from) const;

  std::string name_;
  std::vector<AnimatorParameter> parameters_;
  std::vector<AnimatorState> states_;
  std::vector<AnimatorTransition> anyState_;
  int defaultState_ = -1;
};

}  // namespace engine
