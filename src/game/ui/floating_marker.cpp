/*
 * Derives height, opacity and removal from one normalised age, measured afresh each Update against
 * the real time noted in Start, so uneven frames add no drift.
 */
#include "game/ui/floating_marker.h"

#include <algorithm>
#include <vector>

#include "engine/core/world.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace game {

void FloatingMarker::Reflect(engine::FieldVisitor& v) {
  v.Field("lifetime", lifetime);
  v.Field("rise", rise);
  v.Field("fadeFrom", fadeFrom);
}

void FloatingMarker::Start() {
  born_ = world().time().realtimeSinceStartup();
  if (auto* rect = sceneObject().GetComponent<engine::RectTransform>()) baseY_ = rect->anchoredPosition.y;
  std::vector<engine::Graphic*> graphics;
  // Gathered once, so graphics added under the object later do not fade.
  sceneObject().GetComponentsInChildren(graphics, true);
  graphics_.assign(graphics.begin(), graphics.end());
}

void FloatingMarker::Update() {
  const float age = static_cast<float>(world().time().realtimeSinceStartup() - born_);
  // The floor keeps a lifetime of 0 from dividing by zero.
  const float life = std::max(lifetime, 1e-3f);
  const float t = std::clamp(age / life, 0.0f, 1.0f);
  // With a rise of 160, half its life gives 1 - 0.25 = 0.75, already 120 units up.
  if (auto* rect = sceneObject().GetComponent<engine::RectTransform>())
    rect->anchoredPosition.y = baseY_ + rise * (1.0f - (1.0f - t) * (1.0f - t));  // eases out
  // With fadeFrom 0.5, t = 0.75 gives 1 - 0.25 / 0.5 = 0.5.
  const float fade = t <= fadeFrom ? 1.0f : 1.0f - (t - fadeFrom) / std::max(1.0f - fadeFrom, 1e-3f);
  for (const engine::Ref<engine::Graphic>& graphic : graphics_) {
    if (graphic) graphic->color.a = std::clamp(fade, 0.0f, 1.0f);
  }
  if (t >= 1.0f) world().Destroy(&sceneObject());
}

}  // namespace game
