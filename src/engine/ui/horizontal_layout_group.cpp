/*
 * Turns child widths into anchors and positions. Arrange gathers the active children that have a
 * RectTransform, sums widths and gaps, then moves a cursor along the row. It reads only sizeDelta
 * and pivot and overwrites the rest, so running it again gives the same result.
 */
#include "engine/ui/horizontal_layout_group.h"

#include <vector>

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void HorizontalLayoutGroup::Reflect(FieldVisitor& v) {
  v.Field("spacing", spacing);
  v.Field("childAlignment", childAlignment);
}

void HorizontalLayoutGroup::LateUpdate() {
  Arrange();
}

void HorizontalLayoutGroup::Arrange() {
  std::vector<RectTransform*> items;
  for (SceneObject* child : sceneObject().children()) {
    if (!child->activeSelf()) continue;
    if (auto* rt = child->GetComponent<RectTransform>()) items.push_back(rt);
  }
  // Also keeps size() - 1 below from wrapping around on an empty list.
  if (items.empty()) return;
  float total = spacing * static_cast<float>(items.size() - 1);
  for (const RectTransform* rt : items) total += rt->sizeDelta.x;
  const int row = static_cast<int>(childAlignment) / 3;
  const int column = static_cast<int>(childAlignment) % 3;
  const float ax = column * 0.5f;      // left, centre, right of the parent
  const float ay = 1.0f - row * 0.5f;  // top, middle, bottom
  // Two children 10 wide with spacing 4, centred: total 24, x starts at -12, and centred pivots
  // land at -7 and 7.
  float x = -total * ax;               // the row's left edge relative to the anchor point
  for (RectTransform* rt : items) {
    rt->anchorMin = rt->anchorMax = {ax, ay};
    const float w = rt->sizeDelta.x;
    const float h = rt->sizeDelta.y;
    rt->anchoredPosition = {x + w * rt->pivot.x, -h * (ay - rt->pivot.y)};
    x += w + spacing;
  }
}

}  // namespace engine
