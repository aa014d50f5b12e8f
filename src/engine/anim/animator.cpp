/*
 * Plays a controller's state machine on one object: Step advances the state's time, fires the clip
 * events passed, takes at most one transition and writes the pose. Use installs a controller,
 * sizes the per-Animator arrays to match it, then resets the parameters and restarts. Every change
 * of state goes through Enter, and serial_ rises with each, which is how Step notices that code it
 * called has moved the machine on. Event operations and written curve values can re-enter, disable
 * or destroy the Animator, so Step keeps its own reference to the controller and checks a handle
 * after such calls.
 */
#include "engine/anim/animator.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

namespace {
// Accumulated frame times fall a hair short of round values (60 frames of 1/60 s); an exit time
// of 1 must still be reached on the frame that plays the clip's end.
constexpr double kExitSlack = 1e-9;

// A function static gives parameters() something that outlives the call to return by reference
// when there is no controller.
const std::vector<AnimatorParameter>& NoParameters() {
  static const std::vector<AnimatorParameter> none;
  return none;
}
}  // namespace

// ---- controller ----------------------------------------------------------------------------

void Animator::Reflect(FieldVisitor& v) {
  // Writing this field alone loads nothing. The name then differs from loadedName_, and the next
  // Awake or OnEnable acts on the difference.
  v.Field("controller", controller);
  v.Field("speed", speed);
  v.Field("updateMode", updateMode);
  v.Action("Rebind", [this] { Rebind(); });
}

void Animator::SetController(std::string_view name) {
  controller = std::string(name);
  // Recorded whether or not the load succeeds, so enabling again does not ask for the same missing
  // controller each time.
  loadedName_ = controller;
  Use(name.empty() ? nullptr : Animation::Of(world()).library().Controller(name));
}

void Animator::SetController(std::shared_ptr<const AnimatorController> next) {
  controller = next ? next->name() : std::string();
  // Keeping both names equal stops a later Awake or OnEnable from replacing this controller with
  // one looked up in the library.
  loadedName_ = controller;
  Use(std::move(next));
}

// Order matters: values_ must have its new size before ResetParameters indexes it, and Restart
// must drop the old bindings, which are keyed by addresses of clips the old controller may have
// owned. Speeds set through SetStateSpeed are lost here, but survive Rebind and disabling.
void Animator::Use(std::shared_ptr<const AnimatorController> next) {
  controller_ = std::move(next);
  stateSpeeds_.clear();
  if (controller_) {
    for (const AnimatorState& state : controller_->states()) stateSpeeds_.push_back(state.speed);
  }
  values_.assign(controller_ ? controller_->parameters().size() : 0, Value{});
  // Names unknown to the old controller may exist in the new one, so each may be reported afresh.
  reported_.clear();
  ResetParameters();
  Restart();
}

void Animator::Awake() {
  if (controller != loadedName_) SetController(std::string_view(controller));
}

// This resets no parameters unless the name changed; then SetController goes through Use, and
// values written while disabled are lost.
void Animator::OnEnable() {
  // A name written into the field while the Animator slept is honoured here.
  if (controller != loadedName_) SetController(std::string_view(controller));
  Animation::Of(world()).Add(*this);
  Restart();
}

void Animator::OnDisable() {
  if (auto* animation = world().GetSystem<Animation>()) animation->Remove(*this);
  ResetParameters();
}

void Animator::Rebind() {
  ResetParameters();
  Restart();
}

// Clearing bindings_ makes BindingsFor search for its targets again, which picks up children added
// or replaced since the last start.
void Animator::Restart() {
  bindings_.clear();
  if (!controller_ || controller_->defaultState() < 0) {
    state_ = -1;
    time_ = 0.0;
    ++serial_;  // like entering a state: a Step in progress sees its state end
    return;
  }
  Enter(controller_->defaultState());
}

void Animator::ResetParameters() {
  if (!controller_) return;
  const auto& parameters = controller_->parameters();
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    // Triggers share the b member with bools, so the type test makes a trigger start cleared
    // whatever its defaultBool holds.
    values_[i] = Value{parameters[i].defaultFloat, parameters[i].defaultInt,
                       parameters[i].type == AnimatorParameterType::Bool && parameters[i].defaultBool};
  }
}

// The key decides what counts as the same problem, not the text. Play, SetStateSpeed and
// StateSpeed share the "state:" prefix, so whichever meets an unknown name first is the one that
// logs it.
void Animator::ReportOnce(const std::string& key, const std::string& line) const {
  if (reported_.insert(key).second) log::Error("{}", line);
}

// ---- states --------------------------------------------------------------------------------

void Animator::Enter(int state) {
  state_ = state;
  time_ = 0.0;
  fresh_ = true;
  ++serial_;
  posedAt_.reset();
}

void Animator::Play(std::string_view state) {
  if (!controller_) {
    ReportOnce(fmt::format("state:{}", state),
               fmt::format("Animator on '{}' has no controller; Play(\"{}\") does nothing", name(), state));
    return;
  }
  const int index = controller_->FindState(state);
  if (index < 0) {
    ReportOnce(fmt::format("state:{}", state),
               fmt::format("Animator on '{}' has no state '{}' (controller '{}'); "
                           "it stays in '{}'",
                           name(), state, controller_->name(), currentStateName()));
    return;
  }
  Enter(index);
}

// The index test is needed because currentStateName() gives "" without a state, which would
// otherwise match an empty argument.
bool Animator::IsInState(std::string_view state) const {
  return state_ >= 0 && currentStateName() == state;
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  return state_ >= 0 ? controller_->states()[static_cast<std::size_t>(state_)].name : none;
}

bool Animator::HasState(std::string_view state) const {
  return controller_ && controller_->FindState(state) >= 0;
}

// Null means either no state or a state without a clip, so callers must test the result even while
// a state is playing.
const AnimationClip* Animator::CurrentClip() const {
  return state_ >= 0 ? controller_->states()[static_cast<std::size_t>(state_)].clip.get() : nullptr;
}

// With a 0.25 s clip and 0.5 s of state time this gives 2.0. A state without clip length reads as
// 1, so an exit time up to 1 holds there at once and a larger one never does.
double Animator::normalizedTime() const {
  if (state_ < 0) return 0.0;
  const AnimationClip* clip = CurrentClip();
  const double length = clip ? clip->length() : 0.0;
  return length > 0.0 ? time_ / length : 1.0;
}

void Animator::SetStateSpeed(std::string_view state, float stateSpeed) {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    ReportOnce(fmt::format("state:{}", state),
               fmt::format("Animator on '{}' has no state '{}'; its speed is not changed", name(), state));
    return;
  }
  stateSpeeds_[static_cast<std::size_t>(index)] = stateSpeed;
}

float Animator::StateSpeed(std::string_view state) const {
  const int index = controller_ ? controller_->FindState(state) : -1;
  if (index < 0) {
    ReportOnce(fmt::format("state:{}", state),
               fmt::format("Animator on '{}' has no state '{}'; its speed reads as 0", name(), state));
    return 0.0f;
  }
  return stateSpeeds_[static_cast<std::size_t>(index)];
}

// ---- parameters ----------------------------------------------------------------------------

const std::vector<AnimatorParameter>& Animator::parameters() const {
  return controller_ ? controller_->parameters() : NoParameters();
}

bool Animator::HasParameter(std::string_view name) const {
  return controller_ && controller_->FindParameter(name) >= 0;
}

// The gate for all typed access: the index returned fits both values_ and the controller's
// parameters, and -1 means the problem was already reported. The wanted kind is part of the second
// key, so misuse as a float and as a bool are logged separately.
int Animator::Parameter(std::string_view parameter, AnimatorParameterType wanted,
                        bool triggerReadsAsBool) const {
  const int index = controller_ ? controller_->FindParameter(parameter) : -1;
  if (index < 0) {
    ReportOnce(
        fmt::format("parameter:{}", parameter),
        fmt::format("Animator on '{}' has no parameter '{}'; setting it does nothing and reading it gives 0",
                    name(), parameter));
    return -1;
  }
  const AnimatorParameterType type = controller_->parameters()[static_cast<std::size_t>(index)].type;
  if (type != wanted && !(triggerReadsAsBool && type == AnimatorParameterType::Trigger)) {
    ReportOnce(fmt::format("kind:{}:{}", parameter, ParameterTypeName(wanted)),
               fmt::format("Animator on '{}': parameter '{}' is a {}, not a {}; it is left as it is", name(),
                           parameter, ParameterTypeName(type), ParameterTypeName(wanted)));
    return -1;
  }
  return index;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (int i = Parameter(name, AnimatorParameterType::Float); i >= 0)
    values_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloat(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Float);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].f : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
  if (int i = Parameter(name, AnimatorParameterType::Int); i >= 0)
    values_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetInteger(std::string_view name) const {
  const int i = Parameter(name, AnimatorParameterType::Int);
  return i >= 0 ? values_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetBool(std::string_view name, bool value) {
  if (int i = Parameter(name, AnimatorParameterType::Bool); i >= 0)
    values_[static_cast<std::size_t>(i)].b = value;
}
bool Animator::GetBool(std::string_view name) const {
  // Passing true lets a trigger be read here; SetBool does not, so setting a trigger that way is
  // refused.
  const int i = Parameter(name, AnimatorParameterType::Bool, true);
  return i >= 0 && values_[static_cast<std::size_t>(i)].b;
}
void Animator::SetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<std::size_t>(i)].b = true;
}
void Animator::ResetTrigger(std::string_view name) {
  if (int i = Parameter(name, AnimatorParameterType::Trigger); i >= 0)
    values_[static_cast<std::size_t>(i)].b = false;
}

// ---- playing -------------------------------------------------------------------------------

bool Animator::Holds(const AnimatorTransition& transition) const {
  // The exit time and all conditions must hold together; with no conditions, the exit time alone
  // decides. The condition indexes are used unchecked because AnimatorController::Resolve filled
  // them when the transition was added.
  if (transition.exitTime && normalizedTime() + kExitSlack < *transition.exitTime) return false;
  for (const AnimatorCondition& condition : transition.conditions) {
    const Value& value = values_[static_cast<std::size_t>(condition.index)];
    const bool isInt = controller_->parameters()[static_cast<std::size_t>(condition.index)].type ==
                       AnimatorParameterType::Int;
    const float number = isInt ? static_cast<float>(value.i) : value.f;
    bool holds = false;
    switch (condition.mode) {
      case AnimatorConditionMode::Greater:
        holds = number > condition.threshold;
        break;
      case AnimatorConditionMode::Less:
        holds = number < condition.threshold;
        break;
      case AnimatorConditionMode::Equals:
        // The threshold is stored as a float and cut toward zero here, so 2.7 compares as 2.
        holds = value.i == static_cast<int>(condition.threshold);
        break;
      case AnimatorConditionMode::NotEquals:
        holds = value.i != static_cast<int>(condition.threshold);
        break;
      case AnimatorConditionMode::True:
      case AnimatorConditionMode::Trigger:
        holds = value.b;
        break;
      case AnimatorConditionMode::False:
        holds = !value.b;
        break;
    }
    if (!holds) return false;
  }
  return true;
}

// The first match wins, any-state transitions before the state's own, so list order is priority.
// Nothing is consumed here; Take clears the triggers. A current state is required, which Step
// ensures before calling.
const AnimatorTransition* Animator::FindTransition() const {
  for (const AnimatorTransition& t : controller_->anyStateTransitions()) {
    // Without toSelf a condition that keeps holding would restart its state every frame.
    if (t.target == state_ && !t.toSelf) continue;
    if (Holds(t)) return &t;
  }
  for (const AnimatorTransition& t : controller_->states()[static_cast<std::size_t>(state_)].transitions) {
    if (Holds(t)) return &t;
  }
  return nullptr;
}

// Only triggers tested by the taken transition are cleared. Others stay set and can cause a
// transition on a later frame.
void Animator::Take(const AnimatorTransition& transition) {
  for (const AnimatorCondition& condition : transition.conditions) {
    if (condition.mode == AnimatorConditionMode::Trigger)
      values_[static_cast<std::size_t>(condition.index)].b = false;
  }
  Enter(transition.target);
}

// After the broadcast this Animator is touched only if nothing was called. Otherwise the called
// code may have destroyed it, which Step finds out through its handle.
void Animator::FireEvent(const AnimationEvent& event, const AnimationClip& clip) {
  const int calls = sceneObject().BroadcastOperation(event.operation);
  if (calls == 0) {
    ReportOnce(
        fmt::format("event:{}", event.operation),
        fmt::format("Animation event '{}' of clip '{}' at {}s: no component on '{}' has that operation; "
                    "nothing was called",
                    event.operation, clip.name(), event.time, name()));
  }
}

void Animator::Step() {
  if (state_ < 0) return;
  // Held for the whole step: an event may swap the controller while its clips are in use.
  const std::shared_ptr<const AnimatorController> keep = controller_;
  const Handle self = handle();
  const Time& clock = world().time();
  const double frame = updateMode == AnimatorUpdateMode::UnscaledTime
                           ? std::min(clock.unscaledDeltaTime(), clock.maximumDeltaTime())
                           : clock.deltaTime();
  const double from = time_;
  // A frame of 0.02 s at speed 2 and state speed 0.5 moves the state by 0.02 s.
  time_ += frame * static_cast<double>(speed) *
           static_cast<double>(stateSpeeds_[static_cast<std::size_t>(state_)]);
  // Only the first step of a state includes its starting time. Later steps exclude it, since an
  // event exactly there was fired by the step that ended on it.
  const bool includeFrom = fresh_;
  fresh_ = false;

  // Events of the step, then of a state entered by a transition at its time 0. An event that
  // plays a state ends the old state's events; one that disables or destroys this Animator ends
  // the step.
  auto fire = [&](const AnimationClip& clip, double a, double b, bool includeA) {
    std::vector<const AnimationEvent*> passed;
    clip.EventsBetween(a, b, includeA, passed);
    const unsigned serial = serial_;
    for (const AnimationEvent* event : passed) {
      FireEvent(*event, clip);
      // Resolve must come first: isActiveAndEnabled() may not be called on a destroyed Animator.
      // False tells Step to stop at once, while the break below returns true and leaves the caller
      // to compare serials.
      if (!Object::Resolve(self) || !isActiveAndEnabled()) return false;
      if (serial_ != serial) break;
    }
    return true;
  };
  const unsigned serial = serial_;
  if (const AnimationClip* clip = CurrentClip(); clip && !fire(*clip, from, time_, includeFrom)) return;
  // An event played a state. Its pose at time 0 is shown this frame, and fresh_ stays set so that
  // the next Step fires its time 0 events.
  if (serial_ != serial) {
    WritePose();
    return;
  }
  // Looked up after the events, so a parameter set by an event can cause a transition in the same
  // frame.
  const AnimatorTransition* transition = FindTransition();
  if (transition) {
    // The state is left at its exit time even when the summed frame times fall a hair short
    // of it: what lies up to there (events, the last pose) still plays.
    if (const AnimationClip* clip = CurrentClip(); clip && transition->exitTime) {
      // With exit time 1, a 0.5 s clip and time_ at 0.4999999999, exitAt is 0.5: time_ moves there
      // and an event at 0.5 still fires before the state is left.
      const double exitAt = *transition->exitTime * clip->length();
      if (exitAt > time_) {
        const double reached = time_;
        time_ = exitAt;
        if (!fire(*clip, reached, exitAt, false)) return;
        if (serial_ != serial) transition = nullptr;
      }
    }
  }
  if (transition) {
    // The old state's last pose is written before the cut, so properties the next clip does not
    // animate keep their final values. Those writes can run other code, hence the checks before
    // Take.
    WritePose();
    if (!Object::Resolve(self) || !isActiveAndEnabled() || serial_ != serial) return;
    Take(*transition);
    // Enter set fresh_, but the time 0 events are fired right below and must not repeat next
    // frame. Clearing it first lets an event that plays another state set it again.
    fresh_ = false;
    if (const AnimationClip* clip = CurrentClip(); clip && !fire(*clip, 0.0, 0.0, true)) return;
  }
  WritePose();
}

// Found once per clip and shared by states using the same clip. A curve that cannot be bound is
// left out of the cached list and not tried again until Restart clears bindings_.
std::shared_ptr<const Animator::Bindings> Animator::BindingsFor(const AnimationClip& clip) {
  for (const auto& [boundClip, bindings] : bindings_) {
    if (boundClip == &clip) return bindings;
  }
  auto bindings = std::make_shared<Bindings>();
  for (const AnimationCurve& curve : clip.curves()) {
    std::string problem;
    if (auto binding = CurveBinding::Bind(sceneObject(), curve, problem)) {
      bindings->push_back(*binding);
    } else {
      ReportOnce(
          fmt::format("curve:{}", static_cast<const void*>(&curve)),
          fmt::format("Clip '{}' on '{}': curve '{}'{} is skipped: {}", clip.name(), name(), curve.property(),
                      curve.path().empty() ? "" : fmt::format(" at '{}'", curve.path()), problem));
    }
  }
  bindings_.emplace_back(&clip, bindings);
  return bindings;
}

void Animator::WritePose() {
  if (state_ < 0) return;
  const AnimationClip* clip = CurrentClip();
  if (!clip || clip->curves().empty()) return;
  const double at = clip->SampleTime(time_);
  if (posedAt_ && *posedAt_ == at) return;
  // Set before the values are written: if one of them leads to Enter, its reset of posedAt_ must
  // not be overwritten afterwards.
  posedAt_ = at;
  // Held by value: a written value may switch objects off, whose hooks may Rebind this Animator.
  const std::shared_ptr<const Bindings> bindings = BindingsFor(*clip);
  const Handle self = handle();
  for (const CurveBinding& binding : *bindings) {
    binding.Apply(at);
    // Only destruction ends the loop. If a value disables the object, the remaining curves are
    // still written.
    if (!Object::Resolve(self)) return;
  }
}

}  // namespace engine
