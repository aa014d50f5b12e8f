#pragma once
// UIOrientationLayout: a second placement of some elements for wide screens. The scene lays a
// screen out for a tall phone; on a window wider than `landscapeAspect` (width over height) this
// moves each listed element to its landscape rect, and on a tall one puts back the rect it had
// before the layout first moved anything, exactly. With a `canvas` and a `landscapeReference`,
// a wide screen also fits that design size to the canvas by its tighter side (so a layout drawn
// for 16:9 stays whole on 4:3 or 21:9); a tall screen, and the layout going inactive, give the
// canvas its own scaling back, so whatever else shares the canvas is left as authored.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

/// One element's rect for wide screens.
struct OrientationPlacement {
  engine::Ref<engine::RectTransform> target;
  glm::vec2 anchorMin{0.5f};
  glm::vec2 anchorMax{0.5f};
  glm::vec2 pivot{0.5f};
  glm::vec2 anchoredPosition{0.0f};
  glm::vec2 sizeDelta{100.0f};

  void Reflect(engine::FieldVisitor& v);
};

class UIOrientationLayout final : public engine::Behaviour {
 public:
  float landscapeAspect = 1.0f;               ///< scene: wider than this (width / height) is landscape
  std::vector<OrientationPlacement> landscape;  ///< scene: the wide-screen rects
  engine::Ref<engine::Canvas> canvas;           ///< scene, optional: the canvas to rescale when wide
  glm::vec2 landscapeReference{0.0f};           ///< scene: the wide layout's design size (0: keep the canvas's)

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override { Apply(); }
  void OnDisable() override { RestoreCanvas(); }
  void LateUpdate() override { Apply(); }

  /// Places the elements for the screen's current shape.
  void Apply();
  bool isLandscape() const { return landscape_; }

 private:
  void CapturePortrait();
  void FitCanvas(glm::vec2 screen);
  void RestoreCanvas();
  static void Place(engine::RectTransform& rect, const OrientationPlacement& placement);

  std::vector<OrientationPlacement> portrait_;  // the authored rects, taken before the first placement
  glm::vec2 portraitReference_{0.0f};  // the canvas's authored scaling
  float portraitMatch_ = 0.0f;
  bool landscape_ = false;
  bool applied_ = false;
};

}  // namespace game
