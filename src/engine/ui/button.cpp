#include "engine/ui/button.h"

namespace engine {

void Button::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("onClick", onClick);
  v.Action("Press", [this] { Press(); });
}

bool Button::Press() {
  if (!IsInteractable()) return false;
  const Handle self = handle();
  InvokeActions(onClick);
  if (!Object::Resolve(self)) return true;  // an action destroyed this button: its listeners went with it
  listeners_.Invoke();
  return true;
}

void Button::OnPointerClick(const PointerEvent&) {
  Press();
}

}  // namespace engine
