#include "game/ui/canvas_fit.h"

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace game {

void CanvasFit::Fit() {
  auto* canvas = sceneObject().GetComponent<engine::Canvas>();
  if (!canvas) return;
  const glm::vec2 screen = glm::vec2(engine::Screen::size());
  const glm::vec2 reference = canvas->referenceResolution;
  if (screen.y <= 0.0f || reference.y <= 0.0f) return;
  // Wider than the layout: the height is the tighter side.
  canvas->matchWidthOrHeight = screen.x / screen.y > reference.x / reference.y ? 1.0f : 0.0f;
}

}  // namespace game
