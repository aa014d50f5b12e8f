#pragma once
// UIOrientationLayout: a second placement of some elements for wide screens. The scene lays a
// screen out for a tall phone; on a window wider than `landscapeAspect` (width over height) this
// moves each listed element to its landscape rect, and on a tall one puts back the rect it had
// before the layout first moved anything, exactly.

#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/component.h"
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

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

  /// Places the elements for the screen's current shape.
  void Apply();
  bool isLandscape() const { return landscape_; }

 private:
  void CapturePortrait();
  static void Place(engine::RectTransform& rect, const OrientationPlacement& placement);

  std::vector<OrientationPlacement> portrait_;  // the authored rects, taken before the first placement
  bool landscape_ = false;
  bool applied_ = false;
};

}  // namespace game
