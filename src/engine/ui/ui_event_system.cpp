/*
 * Turns per-frame pointer state into calls on the components of one scene object. Each frame
 * raycasts for the top graphic, climbs to the nearest object with an active handler, then sends
 * exit and enter, press or drag, and release and click, in that order. Hover and press targets are
 * kept between frames as Refs, so a later frame can compare against them or find them gone.
 */
#include "engine/ui/ui_event_system.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/ui_raycaster.h"

namespace engine {
namespace {

bool HasHandler(const SceneObject& object) {
  for (const auto& c : object.components()) {
    if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) return true;
  }
  return false;
}

// The nearest object at or above the hit graphic that listens to the pointer.
SceneObject* HandlerObject(Graphic* hit) {
  // A hit on a label inside a button climbs to the button when the label itself has no active
  // handler.
  for (SceneObject* o = hit ? &hit->sceneObject() : nullptr; o; o = o->parent()) {
    if (HasHandler(*o)) return o;
  }
  return nullptr;
}

}  // namespace

UIEventSystem::UIEventSystem(World& world) : world_(world) {}

Graphic* UIEventSystem::hoveredGraphic() const {
  return hoveredGraphic_.Get();
}
SceneObject* UIEventSystem::pressedTarget() const {
  return pressed_.Get();
}

void UIEventSystem::BeginFrame() {
  const Input* input = world_.GetSystem<Input>();
  if (!input) return;
  Process(input->GetPointerDown(), input->GetPointer(), input->GetPointerUp(), input->pointerPosition());
}

void UIEventSystem::OnApplicationPause(bool paused) {
  // Marks the held press so its release sends OnPointerUp but no click; the next press or release
  // clears the mark.
  if (paused && pressed_) ignoreUntilRelease_ = true;
}

void UIEventSystem::Send(SceneObject* target, void (*call)(PointerHandler&, const PointerEvent&),
                         const PointerEvent& event) {
  if (!target) return;
  // Collected first: a handler may add or remove components on its object.
  std::vector<Ref<Component>> handlers;
  for (const auto& c : target->components()) {
    if (dynamic_cast<PointerHandler*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
  }
  for (const Ref<Component>& h : handlers) {
    // The Ref is resolved just before each call, since an earlier handler may have destroyed this
    // component.
    if (Component* c = h.Get()) call(*dynamic_cast<PointerHandler*>(c), event);
  }
}

void UIEventSystem::Process(bool down, bool held, bool up, glm::vec2 position) {
  Graphic* top = UIRaycaster::Raycast(world_, position, Screen::size());
  hoveredGraphic_ = top;
  overUI_ = top != nullptr;
  SceneObject* target = HandlerObject(top);

  PointerEvent event;
  event.position = position;
  event.delta = position - lastPosition_;
  lastPosition_ = position;

  if (down) {
    pressPosition_ = position;
    pressOverUI_ = overUI_;
    ignoreUntilRelease_ = false;
  }
  event.pressPosition = pressPosition_;

  // Hover follows a held pointer only (a finger that is lifted is over nothing).
  SceneObject* hoverNow = (held || down) && !up ? target : nullptr;
  // Exit goes out before enter. On the release frame hoverNow is null, so exit also comes before
  // OnPointerUp.
  if (hoverNow != hovered_.Get()) {
    Send(
        hovered_.Get(), [](PointerHandler& h, const PointerEvent& e) { h.OnPointerExit(e); }, event);
    hovered_ = hoverNow;
    Send(
        hoverNow, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerEnter(e); }, event);
  }

  // The press frame sends no drag. Later drags go to the pressed object even when the pointer has
  // left it.
  if (down) {
    pressed_ = target;
    Send(
        target, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerDown(e); }, event);
  } else if (held && pressed_ && event.delta != glm::vec2(0.0f)) {
    Send(
        pressed_.Get(), [](PointerHandler& h, const PointerEvent& e) { h.OnDrag(e); }, event);
  }

  if (up) {
    SceneObject* pressedObject = pressed_.Get();
    Send(
        pressedObject, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerUp(e); }, event);
    // A click needs the release over the object that took the press; letting go elsewhere sends
    // OnPointerUp without a click.
    if (pressedObject && pressedObject == target && !ignoreUntilRelease_) {
      Send(
          pressedObject, [](PointerHandler& h, const PointerEvent& e) { h.OnPointerClick(e); }, event);
    }
    pressed_ = nullptr;
    pressOverUI_ = false;
    ignoreUntilRelease_ = false;
  }
}

}  // namespace engine
