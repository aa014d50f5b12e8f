#pragma once
// UIFitOnScreen: shrinks a dialog's card, uniformly, when its parent (the screen-filling dialog
// root) is too small to hold it with a margin on every side, as on a landscape window that
// shares the portrait phone's canvas. It never enlarges: where the card fits, its scale is 1,
// and its own layout is never touched.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace game {

class UIFitOnScreen final : public engine::Behaviour {
 public:
  float margin = 24.0f;  ///< scene: canvas units kept free around the card

  /// The uniform scale, at most 1, about the card's pivot at `pivot` (in the room's units) that
  /// keeps `card` (its rect around that pivot) inside `room` less `margin` on every side.
  static float FitScale(const engine::UIRect& room, glm::vec2 pivot, const engine::UIRect& card, float margin);

  void Reflect(engine::FieldVisitor& v) override;
  void LateUpdate() override;
};

}  // namespace game
