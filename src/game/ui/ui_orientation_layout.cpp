/*
 * Switches a list of rects and a canvas's scaling between a wide and a tall arrangement. Apply
 * runs on enable and in every LateUpdate, but moves the elements only on its first run and when
 * the window changes from one shape to the other. The first run records the rects and canvas
 * scaling it finds before writing anything, and those records are what a tall screen gets back.
 */
#include "game/ui/ui_orientation_layout.h"

#include "engine/core/scene_object.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"

namespace game {

void OrientationPlacement::Reflect(engine::FieldVisitor& v) {
  v.Field("target", target);
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("anchoredPosition", anchoredPosition);
  v.Field("sizeDelta", sizeDelta);
}

void UIOrientationLayout::Reflect(engine::FieldVisitor& v) {
  v.Field("landscapeAspect", landscapeAspect);
  v.Field("landscape", landscape);
  v.Field("canvas", canvas);
  v.Field("landscapeReference", landscapeReference);
}

void UIOrientationLayout::CapturePortrait() {
  if (engine::Canvas* c = canvas.Get()) {
    portraitReference_ = c->referenceResolution;
    portraitMatch_ = c->matchWidthOrHeight;
  }
  portrait_.clear();
  for (const OrientationPlacement& wide : landscape) {
    OrientationPlacement tall;
    tall.target = wide.target;
    if (engine::RectTransform* rect = wide.target.Get()) {
      tall.anchorMin = rect->anchorMin;
      tall.anchorMax = rect->anchorMax;
      tall.pivot = rect->pivot;
      tall.anchoredPosition = rect->anchoredPosition;
      tall.sizeDelta = rect->sizeDelta;
    } else {
      engine::log::Warn("UIOrientationLayout on {}: a landscape placement has no target", sceneObject().name());
    }
    // Added even without a target, so both lists keep the same length and order; Apply skips such
    // an entry.
    portrait_.push_back(tall);
  }
}

void UIOrientationLayout::Apply() {
  const glm::ivec2 screen = engine::Screen::size();
  if (screen.x <= 0 || screen.y <= 0) return;
  // With landscapeAspect at 1, 1920 by 1080 gives 1.78 and is wide; an exact square gives 1.0,
  // which is not greater, so it counts as tall.
  const bool wide = static_cast<float>(screen.x) / static_cast<float>(screen.y) > landscapeAspect;
  if (applied_ && wide == landscape_) {
    // This also fits the canvas again after OnDisable restored it, because applied_ and landscape_
    // keep their values while the layout is inactive.
    if (wide) FitCanvas(glm::vec2(screen));  // a wide window may still change its shape
    return;
  }
  // Has to come before Place and FitCanvas: once they have written the wide values, the authored
  // ones can no longer be read.
  if (!applied_) CapturePortrait();
  landscape_ = wide;
  applied_ = true;
  const std::vector<OrientationPlacement>& placements = wide ? landscape : portrait_;
  for (const OrientationPlacement& placement : placements) {
    if (engine::RectTransform* rect = placement.target.Get()) Place(*rect, placement);
  }
  if (wide) {
    FitCanvas(glm::vec2(screen));
  } else {
    RestoreCanvas();
  }
}

void UIOrientationLayout::RestoreCanvas() {
  engine::Canvas* c = canvas.Get();
  // Until the first Apply the saved scaling is only zeros, which must not reach the canvas.
  if (!c || !applied_) return;
  c->referenceResolution = portraitReference_;
  c->matchWidthOrHeight = portraitMatch_;
}

void UIOrientationLayout::FitCanvas(glm::vec2 screen) {
  engine::Canvas* c = canvas.Get();
  if (!c || landscapeReference.x <= 0.0f || landscapeReference.y <= 0.0f) return;
  // For a 1920 by 1080 reference (1.78), a 2560 by 1080 window (2.37) matches by height, 1.0, and
  // a 1440 by 1080 one (1.33) by width, 0.0.
  c->referenceResolution = landscapeReference;
  // Wider than the design: the height is the tighter side.
  c->matchWidthOrHeight = screen.x / screen.y > landscapeReference.x / landscapeReference.y ? 1.0f : 0.0f;
}

void UIOrientationLayout::Place(engine::RectTransform& rect, const OrientationPlacement& placement) {
  rect.anchorMin = placement.anchorMin;
  rect.anchorMax = placement.anchorMax;
  rect.pivot = placement.pivot;
  rect.anchoredPosition = placement.anchoredPosition;
  rect.sizeDelta = placement.sizeDelta;
}

}  // namespace game
