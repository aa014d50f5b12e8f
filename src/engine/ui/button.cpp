#include "engine/ui/button.h"

namespace engine {

void Button::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("onClick", onClick);
  v.Action("Press", [this] { Press(); });
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  InvokeActions(onClick);
  listeners_.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEvent&) {
  Press();
}

}  // namespace engine
