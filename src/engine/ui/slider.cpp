/*
 * Holds a number, shows it through anchors or a fill amount, and sets it from the pointer. A press
 * or drag goes to FollowPointer, which projects the point on the track, then through
 * SetNormalizedValue to SetValue, which stores, redraws and notifies. value_ may hold a raw number
 * from the scene, so value() constrains it at each read.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Slider::Reflect(FieldVisitor& v) {
  Selectable::Reflect(v);
  v.Field("value", value_);
  v.Field("minValue", minValue);
  v.Field("maxValue", maxValue);
  v.Field("wholeNumbers", wholeNumbers);
  v.Field("direction", direction);
  v.Field("fillRect", fillRect);
  v.Field("handleRect", handleRect);
  v.Field("onValueChanged", onValueChanged);
}

void Slider::Start() {
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();  // the value may have been written directly (scene, animation)
}

float Slider::Constrain(float v) const {
  const float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  // Non-finite input becomes the lower bound, as clamp cannot repair NaN; lo and hi are already
  // ordered, so swapped limits work.
  float c = std::clamp(std::isfinite(v) ? v : lo, lo, hi);
  if (wholeNumbers) {
    c = std::round(c);
    // Rounding can leave the range: with limits 0.5 and 2.5, 2.5 rounds to 3 and is brought back
    // to 2.
    if (std::ceil(lo) <= std::floor(hi)) c = std::clamp(c, std::ceil(lo), std::floor(hi));
  }
  return c;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0.0f;
  // The signed division also suits swapped limits: from 10 to 0, a value of 8 gives -2 / -10 =
  // 0.2.
  return std::clamp((value() - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::SetValueWithoutNotify(float v) {
  value_ = Constrain(v);
  UpdateVisuals();
}

void Slider::SetValue(float v) {
  const float before = value();
  SetValueWithoutNotify(v);
  // Both sides are constrained, so setting 1.4 on a whole-number slider at 1 notifies nobody.
  if (value() == before) return;
  const Handle self = handle();
  InvokeActions(onValueChanged);
  if (!Object::Resolve(self)) return;  // an action destroyed this slider: its listeners went with it
  listeners_.Invoke(value());
}

void Slider::SetNormalizedValue(float normalized) {
  SetValue(minValue + (maxValue - minValue) * std::clamp(normalized, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
  const float n = normalizedValue();
  const int axis = horizontal() ? 0 : 1;
  if (RectTransform* fill = fillRect.Get()) {
    Image* image = fill->sceneObject().GetComponent<Image>();
    if (image && image->imageType == ImageType::Filled) {
      image->fillAmount = n;
    } else {
      glm::vec2 lo(0.0f), hi(1.0f);
      // Growth from the far end moves the low anchor: n = 0.25 fills 0.75 to 1.
      if (reversed())
        lo[axis] = 1.0f - n;
      else
        hi[axis] = n;
      fill->anchorMin = lo;
      fill->anchorMax = hi;
    }
  }
  if (RectTransform* handle = handleRect.Get()) {
    const float at = reversed() ? 1.0f - n : n;
    glm::vec2 lo(0.0f), hi(1.0f);
    lo[axis] = hi[axis] = at;
    handle->anchorMin = lo;
    handle->anchorMax = hi;
  }
}

void Slider::FollowPointer(glm::vec2 screenPoint) {
  // The track is the rect the handle (or the fill) moves in.
  const RectTransform* moving = handleRect ? handleRect.Get() : fillRect.Get();
  // Anchors are relative to the parent, so the parent's rect is the track; measuring the moving
  // rect itself would make the scale shift with the value.
  const SceneObject* trackObject =
      moving && moving->sceneObject().parent() ? moving->sceneObject().parent() : &sceneObject();
  const RectTransform* track = trackObject->GetComponent<RectTransform>();
  if (!track) return;
  std::array<glm::vec2, 4> c;  // lower left, upper left, upper right, lower right
  if (!track->GetScreenCorners(c)) return;
  const glm::vec2 along = horizontal() ? c[3] - c[0] : c[1] - c[0];
  const float length2 = glm::dot(along, along);
  if (length2 <= 0.0f) return;
  // Projecting on the edge works for a rotated track too: from (100, 50) to (300, 50), a pointer
  // at (150, 80) gives 10000 / 40000 = 0.25.
  float t = std::clamp(glm::dot(screenPoint - c[0], along) / length2, 0.0f, 1.0f);
  if (reversed()) t = 1.0f - t;
  SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (IsInteractable()) FollowPointer(event.position);
}

void Slider::OnDrag(const PointerEvent& event) {
  if (IsInteractable()) FollowPointer(event.position);
}

}  // namespace engine
