#pragma once
// CanvasGroup: settings shared by a UI subtree: an alpha that multiplies every graphic below,
// whether the controls below accept input, and whether the subtree catches the pointer at all.

#include "engine/core/component.h"

namespace engine {

class SceneObject;

class CanvasGroup final : public Behaviour {
 public:
  float alpha = 1.0f;               ///< multiplies the alpha of every graphic below (and of nested groups)
  bool interactable = true;         ///< false: the controls below ignore the pointer and show disabled
  bool blocksRaycasts = true;       ///< false: the subtree lets the pointer through to what lies beneath
  bool ignoreParentGroups = false;  ///< true: groups above this one do not apply below it

  void Reflect(FieldVisitor& v) override;

  /// The product of the group alphas that apply to `object` (1 without groups).
  static float AlphaFor(const SceneObject& object);
  /// False when an enabled group that applies to `object` is not interactable.
  static bool InteractableFor(const SceneObject& object);
  /// False when an enabled group that applies to `object` lets the pointer through.
  static bool BlocksRaycastsFor(const SceneObject& object);
};

}  // namespace engine
