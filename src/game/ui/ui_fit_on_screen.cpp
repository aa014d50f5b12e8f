#include "game/ui/ui_fit_on_screen.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/ui/rect_transform.h"

namespace game {

void UIFitOnScreen::Reflect(engine::FieldVisitor& v) {
  v.Field("margin", margin);
}

float UIFitOnScreen::FitScale(const engine::UIRect& room, glm::vec2 pivot, const engine::UIRect& card, float margin) {
  float scale = 1.0f;
  // Each side of the card moves with the scale from the pivot; each must stay inside its edge.
  for (int axis = 0; axis < 2; ++axis) {
    const float low = pivot[axis] - (room.min[axis] + margin);
    const float high = room.max()[axis] - margin - pivot[axis];
    if (card.min[axis] < 0.0f) scale = std::min(scale, low / -card.min[axis]);
    if (card.max()[axis] > 0.0f) scale = std::min(scale, high / card.max()[axis]);
  }
  return std::clamp(scale, 0.05f, 1.0f);
}

void UIFitOnScreen::LateUpdate() {
  const auto* own = sceneObject().GetComponent<engine::RectTransform>();
  const engine::Transform* parent = transform().parent();
  const auto* roomRect = parent ? parent->sceneObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!own || !roomRect) return;
  const engine::UIRect room = roomRect->rect();
  // Where the layout puts the card's pivot in the room.
  const glm::vec2 anchor = own->anchorMin + (own->anchorMax - own->anchorMin) * own->pivot;
  const glm::vec2 pivot = room.min + room.size * anchor + own->anchoredPosition;
  const float scale = FitScale(room, pivot, own->rect(), margin);
  if (transform().localScale().x != scale) transform().SetLocalScale(glm::vec3(scale, scale, 1.0f));
}

}  // namespace game
