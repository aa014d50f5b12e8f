#pragma once
// UIRaycaster: which graphics lie under a screen point, topmost first: canvases from the last
// drawn to the first, and within a canvas in reverse drawing order. Only enabled graphics with
// raycastTarget count, outside groups that let the pointer through, and only inside every
// mask around them (a mask clips hits to its rect).

#include <glm/vec2.hpp>
#include <vector>

namespace engine {

class Canvas;
class Graphic;
class World;

/// One graphic under the point.
struct UIRaycastHit {
  Graphic* graphic = nullptr;  ///< the graphic hit
  Canvas* canvas = nullptr;    ///< its root canvas
};

class UIRaycaster {
 public:
  /// Every graphic under `screenPoint` (pixels, origin bottom left), topmost first.
  static std::vector<UIRaycastHit> RaycastAll(const World& world, glm::vec2 screenPoint,
                                              glm::ivec2 screenPixels);
  /// The topmost graphic under the point, or nullptr.
  static Graphic* Raycast(const World& world, glm::vec2 screenPoint, glm::ivec2 screenPixels);
};

}  // namespace engine
