#pragma once
// Animator: plays an AnimatorController's state machine on its object. Each frame (in the
// Animation system's slot, after LateUpdate) the current state's time moves on by the frame's
// time (game time, or real time in UnscaledTime mode) times `speed` times the state's speed;
// the clip's events passed on the way are called in time order; then the first transition
// that holds is taken; then the clip's curves are written at the state's time.
//
// Rules worth knowing:
// - Enabling (activating the object, enabling the component) starts the default state from
//   its start. Play while disabled is therefore lost.
// - Deactivating the object or disabling the Animator resets every parameter to its default at
//   once. Whatever writes parameters after that and before or during the next enable (a
//   component that saved them, in its OnEnable) keeps its values, in any component order.
// - Events fire once each time playback passes their time, also several per frame, at any
//   speed, and at time 0 in the first frame of a state. An event at the same time as a key that
//   switches the object off still runs, before the curves are written.
// - Transitions are cuts: a blend duration is read but not played. One transition per frame;
//   an exit time waits until the state's normalised time reaches it (counting loops).
// - A finished non-looping state stops writing its curves once its last pose is written, so
//   game code may move what it animated; curves are written only when the sampled time moves.
// - Unknown states, parameters and event operations are logged once per name and Animator.

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "engine/anim/curve_binding.h"
#include "engine/core/component.h"

namespace engine {

/// Which clock drives an Animator.
enum class AnimatorUpdateMode {
  GameTime = 0,      ///< scaled game time: frozen at time scale 0
  UnscaledTime = 1,  ///< real time (a hitch counts at most the world's maximum frame time)
};

/// A state machine of clips on one object, driven by parameters and Play.
class Animator final : public Behaviour {
 public:
  // Scene fields.
  /// Name of the controller in the animation library (assets/anim/controllers/<name>.json),
  /// read when the Animator wakes; later changes go through SetController.
  std::string controller;
  /// Multiplies the speed of every state; the game changes it at run time.
  float speed = 1.0f;
  /// The clock that moves the states.
  AnimatorUpdateMode updateMode = AnimatorUpdateMode::GameTime;

  /// Loads the named controller (logged when missing) and restarts from its default state.
  void SetController(std::string_view name);
  /// Uses a controller built in code and restarts from its default state; `controller` takes
  /// its name (add it to the library under that name for copies to find it).
  void SetController(std::shared_ptr<const AnimatorController> controller);
  /// The controller in use, or nullptr.
  const AnimatorController* runtimeController() const { return controller_.get(); }

  // States.
  /// Starts the named state from its start, also when it is the current state. An unknown
  /// name is logged and changes nothing.
  void Play(std::string_view state);
  /// True when the current state has that name.
  bool IsInState(std::string_view state) const;
  /// The current state's name, "" without a controller.
  const std::string& currentStateName() const;
  /// Seconds of state time since the current state started (scaled by the speeds).
  double stateTime() const { return time_; }
  /// State time over the clip's length; counts on past 1 (looping and finished clips alike);
  /// 1 for a state whose clip has no length.
  double normalizedTime() const;
  /// True when the controller has that state.
  bool HasState(std::string_view state) const;
  /// Changes one state's own speed for this Animator (the controller's value until then).
  void SetStateSpeed(std::string_view state, float stateSpeed);
  /// The state's current speed for this Animator; 0 (logged) for an unknown state.
  float StateSpeed(std::string_view state) const;

  // Parameters. A name that is unknown, or of another kind, is logged and nothing changes;
  // getters then answer 0 or false.
  /// Every parameter with its kind and default, in the controller's order.
  const std::vector<AnimatorParameter>& parameters() const;
  bool HasParameter(std::string_view name) const;     ///< true when the controller declares it
  void SetFloat(std::string_view name, float value);  ///< sets a float parameter
  float GetFloat(std::string_view name) const;        ///< reads a float parameter
  void SetInteger(std::string_view name, int value);  ///< sets an int parameter
  int GetInteger(std::string_view name) const;        ///< reads an int parameter
  void SetBool(std::string_view name, bool value);    ///< sets a bool parameter
  /// Reads a bool parameter, or whether a trigger is set.
  bool GetBool(std::string_view name) const;
  /// Sets a trigger; it stays set until a transition that tests it is taken, or ResetTrigger.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);  ///< clears a trigger

  /// Restarts the machine: parameters to their defaults, the default state from its start,
  /// curve targets found again.
  void Rebind();

  /// Fields "controller", "speed", "updateMode" (0 game time, 1 real time); operation "Rebind".
  void Reflect(FieldVisitor& v) override;
  void Awake() override;      ///< reads the controller the scene field names
  void OnEnable() override;   ///< joins the Animation system; the default state starts over
  void OnDisable() override;  ///< leaves the Animation system; parameters go back to their defaults

 private:
  friend class Animation;
  struct Value {
    float f = 0.0f;
    int i = 0;
    bool b = false;
  };
  using Bindings = std::vector<CurveBinding>;

  void Use(std::shared_ptr<const AnimatorController> next);
  void Step();
  void Restart();  // default state from its start, targets found again; parameters untouched
  void ResetParameters();
  void Enter(int state);
  const AnimatorTransition* FindTransition() const;
  void Take(const AnimatorTransition& transition);
  bool Holds(const AnimatorTransition& transition) const;
  void FireEvent(const AnimationEvent& event, const AnimationClip& clip);
  void WritePose();
  std::shared_ptr<const Bindings> BindingsFor(const AnimationClip& clip);
  const AnimationClip* CurrentClip() const;
  int Parameter(std::string_view name, AnimatorParameterType wanted, bool triggerReadsAsBool = false) const;
  void ReportOnce(const std::string& key, const std::string& line) const;

  std::shared_ptr<const AnimatorController> controller_;
  std::string loadedName_;          // the `controller` value controller_ came from
  std::vector<Value> values_;       // parallel to the controller's parameters
  std::vector<float> stateSpeeds_;  // parallel to the controller's states
  int state_ = -1;
  double time_ = 0.0;
  bool fresh_ = false;             // the state started and has not moved yet: time 0 is still ahead
  unsigned serial_ = 0;            // counts state entries, so an event that plays a state is noticed
  std::optional<double> posedAt_;  // clip time last written
  std::vector<std::pair<const AnimationClip*, std::shared_ptr<const Bindings>>> bindings_;
  mutable std::set<std::string, std::less<>> reported_;
  int slot_ = -1;  // place in the Animation system's list while enabled
};

}  // namespace engine
