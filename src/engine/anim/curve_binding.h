#pragma once
// CurveBinding: one curve of a clip tied to the member it drives on one animated object tree.
// Bindings are resolved when an Animator (re)starts its state machine and kept until the next
// Rebind: targets are held by weak references, so a target destroyed later is skipped without
// harm, and one created later is not picked up before a Rebind.

#include <optional>
#include <string>

#include "engine/anim/animation_clip.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/reflect.h"

namespace engine {

class SceneObject;

/// One curve resolved onto the transform, active flag or component field it drives.
class CurveBinding {
 public:
  /// Resolves `curve` below `root`. When the target is missing or cannot take the curve's
  /// values, returns nothing and says why in `problem` (the caller logs it).
  static std::optional<CurveBinding> Bind(SceneObject& root, const AnimationCurve& curve,
                                          std::string& problem);

  /// Writes the curve's value at clip time `time`; does nothing once the target is gone.
  void Apply(double time) const;

 private:
  enum class Target { Position, Scale, Rotation, Active, Enabled, Field };

  CurveBinding(const AnimationCurve& curve, Target target, SceneObject& object);

  const AnimationCurve* curve_;
  Target target_;
  Ref<SceneObject> object_;
  Ref<Component> component_;                      // Enabled and Field targets
  FieldPtr field_{static_cast<float*>(nullptr)};  // points into component_, used only while it lives
  int channel_ = -1;                              // -1: every channel; else the one channel the curve drives
  bool uniform_ = false;                          // a 1-channel curve on the whole scale
  bool held_ = false;                             // bool-like targets read the curve held at each key
};

}  // namespace engine
