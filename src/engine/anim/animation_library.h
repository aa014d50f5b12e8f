#pragma once
// AnimationLibrary: clips and controllers by name, read once from the assets folder and shared.
// Ones built in code can be added under a name, so that copies of an Animator (which carry only
// the controller's name) find them too. A name that fails to load is logged once and remembered.
//
// Files: assets/anim/clips/<name>.json and assets/anim/controllers/<name>.json.
//
// Clip:
//   {"length": 0.25,              seconds; optional, else the time of the last key or event
//    "loop": false,               optional
//    "curves": [{"path": "Panel/Icon",        optional, "" = the animated object
//                "property": "CanvasGroup.alpha",   see animation_clip.h for the properties
//                "interpolation": "linear" | "constant" (or "step") | "smooth",   optional
//                "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}],
//    "events": [{"time": 0.25, "operation": "OnShown"}]}
//   A value is a number, true/false, [x, y], [x, y, z], [x, y, z, w] or "#rrggbb(aa)";
//   every key of one curve has the same size.
//
// Controller:
//   {"parameters": [{"name": "Available", "type": "bool", "default": false}],
//                                 type "float" | "int" | "bool" | "trigger"; default optional
//    "defaultState": "Idle",      optional, else the first state
//    "states": [{"name": "Idle",
//                "clip": "idle",  a clip name, an inline clip object, or absent (animates nothing)
//                "speed": 1,      optional
//                "transitions": [{"to": "Pulse",
//                                 "conditions": [{"parameter": "Available", "mode": "true"}],
//                                 "exitTime": 1.0,   optional, normalised
//                                 "duration": 0.1}]}],   optional, seconds (played as a cut)
//    "anyState": [{"to": "Buy", "conditions": [{"parameter": "Buy", "mode": "trigger"}],
//                  "toSelf": false}]}
//   Condition modes: "greater", "less" (float, int; "value" is the threshold), "equals",
//   "notEquals" (int), "true", "false" (bool), "trigger" (trigger).

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/anim/animation_clip.h"
#include "engine/anim/animator_controller.h"

namespace engine {

/// Clips and controllers by name, read from the assets folder on first use.
class AnimationLibrary {
 public:
  /// The clip of that name: added, already read, or read now from clips/<name>.json; nullptr
  /// (logged once per name) when missing or broken.
  std::shared_ptr<const AnimationClip> Clip(std::string_view name);
  /// The controller of that name, found as Clip finds clips, in controllers/<name>.json.
  std::shared_ptr<const AnimatorController> Controller(std::string_view name);

  /// Makes a clip built in code known under `name` (replacing one of that name).
  void AddClip(std::string name, std::shared_ptr<const AnimationClip> clip);
  /// Makes a controller built in code known under `name` (replacing one of that name).
  void AddController(std::string name, std::shared_ptr<const AnimatorController> controller);

 private:
  // nullptr entries remember names that failed, so they are logged only once.
  std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>> clips_;
  std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers_;
};

}  // namespace engine
