/*
 * Holds the rules of a state machine, built by calls in code or read from JSON, and turns the
 * names in transitions into indexes that Animator uses directly. FromJson passes each entry
 * through a reader that checks its shape, then to the same Add methods that code uses, where names
 * are checked. Parameters and states must be added before the transitions that mention them,
 * because Resolve looks them up at once. A faulty entry is logged and then left out or given a
 * fallback while reading goes on; only a document without a usable "states" list yields no
 * controller.
 */
#include "engine/anim/animator_controller.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

// These words appear in log messages. ReadType has its own list of spellings, so a new kind must
// be added in both places.
std::string_view ParameterTypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float:
      return "float";
    case AnimatorParameterType::Int:
      return "int";
    case AnimatorParameterType::Bool:
      return "bool";
    case AnimatorParameterType::Trigger:
      return "trigger";
  }
  return "?";
}

AnimatorController::AnimatorController(std::string name) : name_(std::move(name)) {}

// Names must be unique because lookups stop at the first match, so a second parameter of that name
// could never be reached. Returns the new position, which is also its index in each Animator's
// values, or -1 when refused.
int AnimatorController::AddParameter(AnimatorParameter parameter) {
  if (parameter.name.empty() || FindParameter(parameter.name) >= 0) {
    log::Error("Controller '{}': parameter '{}' is {}; the second one is left out", name_, parameter.name,
               parameter.name.empty() ? "unnamed" : "declared twice");
    return -1;
  }
  parameters_.push_back(std::move(parameter));
  return static_cast<int>(parameters_.size()) - 1;
}

int AnimatorController::AddFloat(std::string name, float defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Float};
  p.defaultFloat = defaultValue;
  return AddParameter(std::move(p));
}

int AnimatorController::AddInt(std::string name, int defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Int};
  p.defaultInt = defaultValue;
  return AddParameter(std::move(p));
}

int AnimatorController::AddBool(std::string name, bool defaultValue) {
  AnimatorParameter p{std::move(name), AnimatorParameterType::Bool};
  p.defaultBool = defaultValue;
  return AddParameter(std::move(p));
}

// Takes no default: an Animator starts every trigger cleared.
int AnimatorController::AddTrigger(std::string name) {
  return AddParameter(AnimatorParameter{std::move(name), AnimatorParameterType::Trigger});
}

// A linear search for an exact, case-sensitive match; -1 when there is none. Resolve does this
// once per condition, so playback needs no name lookups for them.
int AnimatorController::FindParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters_.size(); ++i) {
    if (parameters_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// A null clip is accepted and gives a state that animates nothing. The state starts without
// transitions, which AddTransition appends once their targets exist.
int AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
  if (name.empty() || FindState(name) >= 0) {
    log::Error("Controller '{}': state '{}' is {}; the second one is left out", name_, name,
               name.empty() ? "unnamed" : "declared twice");
    return -1;
  }
  states_.push_back(AnimatorState{std::move(name), std::move(clip), speed, {}});
  // The first state accepted becomes the default. If the first entry of a file is malformed and
  // left out, the second takes its place at index 0.
  if (defaultState_ < 0) defaultState_ = 0;
  return static_cast<int>(states_.size()) - 1;
}

int AnimatorController::FindState(std::string_view name) const {
  for (std::size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

// The state must already have been added. An unknown name leaves the current default untouched.
bool AnimatorController::SetDefaultState(std::string_view name) {
  const int index = FindState(name);
  if (index < 0) {
    log::Error("Controller '{}': default state '{}' does not exist; the first state stays the default", name_,
               name);
    return false;
  }
  defaultState_ = index;
  return true;
}

namespace {
// Animator::Holds picks the value member to read mostly from the mode alone, so a pairing let
// through here must match what it reads: equals and notEquals look at the int, while true, false
// and trigger look at the bool.
bool ModeFits(AnimatorConditionMode mode, AnimatorParameterType type) {
  switch (mode) {
    case AnimatorConditionMode::Greater:
    case AnimatorConditionMode::Less:
      return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case AnimatorConditionMode::Equals:
    case AnimatorConditionMode::NotEquals:
      return type == AnimatorParameterType::Int;
    case AnimatorConditionMode::True:
    case AnimatorConditionMode::False:
      return type == AnimatorParameterType::Bool;
    case AnimatorConditionMode::Trigger:
      return type == AnimatorParameterType::Trigger;
  }
  return false;
}

// These strings are also the file format: ReadMode compares against them, so changing one changes
// which controller files can be read.
std::string_view ModeName(AnimatorConditionMode mode) {
  switch (mode) {
    case AnimatorConditionMode::Greater:
      return "greater";
    case AnimatorConditionMode::Less:
      return "less";
    case AnimatorConditionMode::Equals:
      return "equals";
    case AnimatorConditionMode::NotEquals:
      return "notEquals";
    case AnimatorConditionMode::True:
      return "true";
    case AnimatorConditionMode::False:
      return "false";
    case AnimatorConditionMode::Trigger:
      return "trigger";
  }
  return "?";
}
}  // namespace

// Fills in target and every condition's index, or logs the reason and returns false. A refused
// transition may be half filled in, which does no harm as both callers then drop it. `from` serves
// only the message.
bool AnimatorController::Resolve(AnimatorTransition& transition, std::string_view from) const {
  auto refuse = [&](const std::string& why) {
    log::Error("Controller '{}': the transition from '{}' to '{}' {}; it is left out", name_, from,
               transition.to, why);
    return false;
  };
  transition.target = FindState(transition.to);
  if (transition.target < 0) return refuse("leads to no state of that name");
  // Such a transition would hold on every frame, so its state would be left on its first step, and
  // two states linked this way would swap endlessly.
  if (transition.conditions.empty() && !transition.exitTime)
    return refuse("has neither a condition nor an exit time");
  for (AnimatorCondition& condition : transition.conditions) {
    // Stored so that Animator can index its values without a search; parameters are only ever
    // appended here, so the position stays right.
    condition.index = FindParameter(condition.parameter);
    if (condition.index < 0)
      return refuse(fmt::format("tests the unknown parameter '{}'", condition.parameter));
    const AnimatorParameterType type = parameters_[static_cast<std::size_t>(condition.index)].type;
    if (!ModeFits(condition.mode, type)) {
      return refuse(fmt::format("tests the {} parameter '{}' with \"{}\"", ParameterTypeName(type),
                                condition.parameter, ModeName(condition.mode)));
    }
  }
  return true;
}

// Transitions keep the order in which they are added, and Animator takes the first that holds, so
// that order is their priority. Nothing is added unless both ends and all conditions resolve.
bool AnimatorController::AddTransition(std::string_view from, AnimatorTransition transition) {
  const int source = FindState(from);
  if (source < 0) {
    log::Error("Controller '{}': a transition leaves the unknown state '{}'; it is left out", name_, from);
    return false;
  }
  if (!Resolve(transition, from)) return false;
  states_[static_cast<std::size_t>(source)].transitions.push_back(std::move(transition));
  return true;
}

// "any state" is only a label for log messages, not a state that is looked up.
bool AnimatorController::AddAnyStateTransition(AnimatorTransition transition) {
  if (!Resolve(transition, "any state")) return false;
  anyState_.push_back(std::move(transition));
  return true;
}

// ---- reading -------------------------------------------------------------------------------

namespace {

// "integer" is accepted as a second spelling of "int". On failure `out` is left unset, so callers
// must not use it.
bool ReadType(const nlohmann::json& value, AnimatorParameterType& out) {
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  if (text == "float") {
    out = AnimatorParameterType::Float;
  } else if (text == "int" || text == "integer") {
    out = AnimatorParameterType::Int;
  } else if (text == "bool") {
    out = AnimatorParameterType::Bool;
  } else if (text == "trigger") {
    out = AnimatorParameterType::Trigger;
  } else {
    return false;
  }
  return true;
}

// Tries every mode's own name, so a mode added to ModeName must also join this list to be readable
// from files.
bool ReadMode(const nlohmann::json& value, AnimatorConditionMode& out) {
  if (!value.is_string()) return false;
  const std::string text = value.get<std::string>();
  for (auto mode :
       {AnimatorConditionMode::Greater, AnimatorConditionMode::Less, AnimatorConditionMode::Equals,
        AnimatorConditionMode::NotEquals, AnimatorConditionMode::True, AnimatorConditionMode::False,
        AnimatorConditionMode::Trigger}) {
    if (text == ModeName(mode)) {
      out = mode;
      return true;
    }
  }
  return false;
}

void ReadParameter(AnimatorController& controller, const nlohmann::json& entry, const std::string& where) {
  AnimatorParameterType type;
  // The order of the tests matters: indexing a const JSON object by a missing key is undefined, so
  // contains comes before each access. `type` has no value until ReadType succeeds, which is the
  // last test.
  if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string() ||
      !entry.contains("type") || !ReadType(entry["type"], type)) {
    log::Error(
        "{}: a parameter is {{\"name\": \"Name\", \"type\": \"float\" | \"int\" | \"bool\" | \"trigger\", "
        "\"default\": value}}; it is left out",
        where);
    return;
  }
  const std::string name = entry["name"].get<std::string>();
  // Null means no default was given, which is fine and starts at zero without a message. Only a
  // default of the wrong kind is logged, and the parameter is still declared so that transitions
  // testing it resolve.
  const nlohmann::json* value = entry.contains("default") ? &entry["default"] : nullptr;
  auto badDefault = [&] {
    log::Error("{}: the default of {} parameter '{}' does not fit its kind; it starts at zero", where,
               ParameterTypeName(type), name);
  };
  switch (type) {
    case AnimatorParameterType::Float:
      if (value && !value->is_number()) badDefault();
      controller.AddFloat(name, value && value->is_number() ? value->get<float>() : 0.0f);
      break;
    case AnimatorParameterType::Int:
      // A default written as 2.0 is parsed as a floating-point number, so it is refused here and
      // the parameter starts at 0; a float parameter accepts both 2 and 2.0.
      if (value && !value->is_number_integer()) badDefault();
      controller.AddInt(name, value && value->is_number_integer() ? value->get<int>() : 0);
      break;
    case AnimatorParameterType::Bool:
      if (value && !value->is_boolean()) badDefault();
      controller.AddBool(name, value && value->is_boolean() ? value->get<bool>() : false);
      break;
    case AnimatorParameterType::Trigger:
      // A "default" given for a trigger is ignored without a message.
      controller.AddTrigger(name);
      break;
  }
}

// Checks only the shape of the entry. Whether the state and parameters it names exist is settled
// later by Resolve.
std::optional<AnimatorTransition> ReadTransition(const nlohmann::json& entry, const std::string& where) {
  if (!entry.is_object() || !entry.contains("to") || !entry["to"].is_string()) {
    log::Error("{}: a transition needs \"to\": \"State\"; it is left out", where);
    return std::nullopt;
  }
  AnimatorTransition transition;
  transition.to = entry["to"].get<std::string>();
  if (entry.contains("exitTime")) {
    // A bad exit time drops the whole transition, since ignoring it would let the state be left
    // sooner than the file asks. A bad duration below does not affect when the transition is
    // taken, so only the duration is dropped.
    if (!entry["exitTime"].is_number() || entry["exitTime"].get<double>() < 0.0) {
      log::Error("{}: \"exitTime\" is a normalised time >= 0; the transition is left out", where);
      return std::nullopt;
    }
    transition.exitTime = entry["exitTime"].get<double>();
  }
  if (entry.contains("duration")) {
    if (!entry["duration"].is_number() || entry["duration"].get<double>() < 0.0) {
      log::Error("{}: \"duration\" is seconds >= 0; the transition is a plain cut", where);
    } else {
      transition.duration = entry["duration"].get<double>();
    }
  }
  if (entry.contains("toSelf")) {
    if (entry["toSelf"].is_boolean()) {
      transition.toSelf = entry["toSelf"].get<bool>();
    } else {
      log::Error("{}: \"toSelf\" is true or false; it stays false", where);
    }
  }
  if (entry.contains("conditions")) {
    const nlohmann::json& list = entry["conditions"];
    // An unreadable list cannot be treated as empty: a transition that also has an exit time would
    // then be taken without its conditions.
    if (!list.is_array()) {
      log::Error("{}: \"conditions\" must be a list; the transition is left out", where);
      return std::nullopt;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& c = list[i];
      AnimatorCondition condition;
      // ReadMode fills in condition.mode as part of the test. "value" is optional for every mode;
      // when absent, the threshold keeps its initial value. One bad condition drops the
      // transition, because the remaining ones would hold too easily.
      const bool ok = c.is_object() && c.contains("parameter") && c["parameter"].is_string() &&
                      c.contains("mode") && ReadMode(c["mode"], condition.mode) &&
                      (!c.contains("value") || c["value"].is_number());
      if (!ok) {
        log::Error(
            "{}/conditions/{}: a condition is {{\"parameter\": \"Name\", \"mode\": \"greater\" | \"less\" | "
            "\"equals\" | \"notEquals\" | \"true\" | \"false\" | \"trigger\", \"value\": number}}; the "
            "transition is left out",
            where, i);
        return std::nullopt;
      }
      condition.parameter = c["parameter"].get<std::string>();
      if (c.contains("value")) condition.threshold = c["value"].get<float>();
      transition.conditions.push_back(std::move(condition));
    }
  }
  return transition;
}

}  // namespace

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& document,
                                                                 std::string name, const std::string& source,
                                                                 const ClipSource& clips) {
  // The only check that yields nullptr. If the list is not empty but all its entries are refused,
  // the result is a controller without states, which Animator::Restart treats as nothing to play.
  if (!document.is_object() || !document.contains("states") || !document["states"].is_array() ||
      document["states"].empty()) {
    log::Error(
        "{}: a controller file holds an object with a non-empty \"states\" list; the controller '{}' is not "
        "loaded",
        source, name);
    return nullptr;
  }
  auto controller = std::make_shared<AnimatorController>(std::move(name));
  // Only keys at the top level are checked, and an unknown one is a warning that does not stop the
  // load.
  for (const auto& [key, value] : document.items()) {
    if (key != "parameters" && key != "states" && key != "anyState" && key != "defaultState") {
      log::Warn("{}: unknown key \"{}\" in controller '{}' is ignored", source, key, controller->name());
    }
  }
  if (document.contains("parameters")) {
    const nlohmann::json& list = document["parameters"];
    if (list.is_array()) {
      for (std::size_t i = 0; i < list.size(); ++i) {
        ReadParameter(*controller, list[i], fmt::format("{}: /parameters/{}", source, i));
      }
    } else {
      log::Error("{}: /parameters must be a list; the controller has none", source);
    }
  }

  // States first, so that transitions may lead to states written after them.
  const nlohmann::json& states = document["states"];
  for (std::size_t i = 0; i < states.size(); ++i) {
    const nlohmann::json& entry = states[i];
    const std::string where = fmt::format("{}: /states/{}", source, i);
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      log::Error("{}: a state needs \"name\": \"State\"; it is left out", where);
      continue;
    }
    const std::string stateName = entry["name"].get<std::string>();
    // Stays null when the clip is absent, JSON null or of the wrong type. The state is added all
    // the same, so transitions leading to it still resolve.
    std::shared_ptr<const AnimationClip> clip;
    if (entry.contains("clip")) {
      const nlohmann::json& c = entry["clip"];
      if (c.is_string()) {
        // Named clips come from the caller's lookup, so this function does not depend on where
        // clips are kept; an inline clip takes the state's name instead.
        clip = clips(c.get<std::string>());
      } else if (c.is_object()) {
        clip = AnimationClip::FromJson(c, stateName, where + "/clip");
      } else if (!c.is_null()) {
        log::Error("{}/clip: a clip is a clip name or a clip object; the state '{}' animates nothing", where,
                   stateName);
      }
    }
    float speed = 1.0f;
    if (entry.contains("speed")) {
      if (entry["speed"].is_number()) {
        speed = entry["speed"].get<float>();
      } else {
        log::Error("{}/speed must be a number; state '{}' plays at speed 1", where, stateName);
      }
    }
    controller->AddState(stateName, std::move(clip), speed);
  }
  // Handled after the states because SetDefaultState looks the name up. If it is refused, the
  // default chosen by AddState remains.
  if (document.contains("defaultState")) {
    if (document["defaultState"].is_string()) {
      controller->SetDefaultState(document["defaultState"].get<std::string>());
    } else {
      log::Error("{}: /defaultState must be a state name; the first state is the default", source);
    }
  }
  for (std::size_t i = 0; i < states.size(); ++i) {
    const nlohmann::json& entry = states[i];
    // Entries without a usable name were already reported in the first pass, and a state without
    // transitions is normal, so both are passed over quietly.
    if (!entry.is_object() || !entry.contains("transitions") || !entry.contains("name") ||
        !entry["name"].is_string()) {
      continue;
    }
    const nlohmann::json& list = entry["transitions"];
    const std::string where = fmt::format("{}: /states/{}/transitions", source, i);
    if (!list.is_array()) {
      log::Error("{}: must be a list; the state has no transitions", where);
      continue;
    }
    for (std::size_t t = 0; t < list.size(); ++t) {
      // The list position goes into the log prefix, as in "/states/2/transitions/0", so a message
      // points at the exact entry. A refused transition does not stop the ones after it.
      if (auto transition = ReadTransition(list[t], fmt::format("{}/{}", where, t))) {
        controller->AddTransition(entry["name"].get<std::string>(), std::move(*transition));
      }
    }
  }
  // These too need all states and parameters in place. Their order in the file decides which wins
  // when several hold at once.
  if (document.contains("anyState")) {
    const nlohmann::json& list = document["anyState"];
    if (list.is_array()) {
      for (std::size_t t = 0; t < list.size(); ++t) {
        if (auto transition = ReadTransition(list[t], fmt::format("{}: /anyState/{}", source, t))) {
          controller->AddAnyStateTransition(std::move(*transition));
        }
      }
    } else {
      log::Error("{}: /anyState must be a list; there are no any-state transitions", source);
    }
  }
  // Returned as non-const, so the caller can still add states or transitions in code before
  // sharing it.
  return controller;
}

}  // namespace engine
