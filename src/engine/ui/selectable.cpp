/*
 * Turns pointer callbacks into a tint on a target graphic. The callbacks set or clear one of two
 * flags and then call ApplyTint, which asks state() for the current state and pushes the matching
 * colour. LateUpdate repeats that, so changes to interactable, the colours or a canvas group show
 * without a callback.
 */
#include "engine/ui/selectable.h"

#include "engine/core/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void ColorBlock::Reflect(FieldVisitor& v) {
  v.Field("normalColor", normalColor);
  v.Field("highlightedColor", highlightedColor);
  v.Field("pressedColor", pressedColor);
  v.Field("disabledColor", disabledColor);
}

void Selectable::Reflect(FieldVisitor& v) {
  v.Field("interactable", interactable);
  v.Field("transition", transition);
  v.Field("targetGraphic", targetGraphic);
  v.Field("colors", colors);
}

void Selectable::Awake() {
  // A target that is already set is kept; only an empty one falls back to this object's graphic.
  if (!targetGraphic && defaultsToOwnGraphic_) targetGraphic = sceneObject().GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnDisable() {
  hovered_ = pressed_ = false;
  // Sets the normal colour directly, because ApplyTint could choose the disabled colour for a
  // control that is no longer enabled.
  if (Graphic* g = targetGraphic.Get(); g && transition == SelectionTransition::ColorTint)
    g->SetTint(colors.normalColor);
}

void Selectable::LateUpdate() {
  ApplyTint();
}

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableFor(sceneObject());
}

Selectable::State Selectable::state() const {
  if (!IsInteractable()) return State::Disabled;
  // A press whose pointer has slid off shows as Normal, and as Pressed again once the pointer
  // returns.
  if (pressed_ && hovered_) return State::Pressed;
  if (hovered_) return State::Highlighted;
  return State::Normal;
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.Get();
  if (!g || transition != SelectionTransition::ColorTint) return;
  switch (state()) {
    case State::Normal:
      g->SetTint(colors.normalColor);
      break;
    case State::Highlighted:
      g->SetTint(colors.highlightedColor);
      break;
    case State::Pressed:
      g->SetTint(colors.pressedColor);
      break;
    case State::Disabled:
      g->SetTint(colors.disabledColor);
      break;
  }
}

void Selectable::OnPointerEnter(const PointerEvent&) {
  hovered_ = true;
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEvent&) {
  hovered_ = false;
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEvent&) {
  pressed_ = true;
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEvent&) {
  pressed_ = false;
  ApplyTint();
}

}  // namespace engine
