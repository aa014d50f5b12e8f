/*
 * Keeps a boolean and two graphics in step and announces changes. Clicks and the Flip action go
 * through SetIsOn, which stores the value, updates the graphics, then notifies; the per-frame
 * update only corrects the graphics, so a direct write to isOn notifies nobody.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("isOn", isOn);
  v.Field("graphic", graphic);
  v.Field("offGraphic", offGraphic);
  v.Field("onValueChanged", onValueChanged);
  v.Action("Flip", [this] { SetIsOn(!isOn); });
}

void Toggle::Start() {
  ShowGraphics();
}

void Toggle::LateUpdate() {
  Selectable::LateUpdate();
  ShowGraphics();  // the value may have been written directly (scene, animation)
}

void Toggle::ShowGraphics() {
  if (Graphic* on = graphic.Get(); on && on->enabled() != isOn) on->SetEnabled(isOn);
  if (Graphic* off = offGraphic.Get(); off && off->enabled() == isOn) off->SetEnabled(!isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowGraphics();
}

void Toggle::SetIsOn(bool value) {
  // An unchanged value stops here, so a listener may set the same value again without recursing.
  if (value == isOn) return;
  SetIsOnWithoutNotify(value);
  const Handle self = handle();
  InvokeActions(onValueChanged);
  if (!Object::Resolve(self)) return;  // an action destroyed this toggle: its listeners went with it
  listeners_.Invoke(value);
}

void Toggle::OnPointerClick(const PointerEvent&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

}  // namespace engine
