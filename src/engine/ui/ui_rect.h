#pragma once
// UIRect: an axis-aligned rectangle given by its lower-left corner and its size, y up. Used for
// element rects in canvas units and for pixel rects on the screen.

#include <glm/vec2.hpp>

namespace engine {

struct UIRect {
  glm::vec2 min{0.0f};   ///< lower-left corner
  glm::vec2 size{0.0f};  ///< width and height (never negative once built by the layout)

  glm::vec2 max() const { return min + size; }            ///< upper-right corner
  glm::vec2 center() const { return min + size * 0.5f; }  ///< middle point
  float width() const { return size.x; }                  ///< horizontal extent
  float height() const { return size.y; }                 ///< vertical extent
  /// True when the point lies inside or on the border.
  bool Contains(glm::vec2 p) const {
    return p.x >= min.x && p.y >= min.y && p.x <= min.x + size.x && p.y <= min.y + size.y;
  }
  /// True when the two rectangles share some area (touching edges do not count).
  bool Overlaps(const UIRect& other) const {
    return min.x < other.max().x && other.min.x < max().x && min.y < other.max().y && other.min.y < max().y;
  }
  /// The point at normalised coordinates (0,0 = lower left, 1,1 = upper right).
  glm::vec2 At(glm::vec2 normalized) const { return min + size * normalized; }
  /// A rectangle from two corners in any order.
  static UIRect FromCorners(glm::vec2 a, glm::vec2 b);
};

inline UIRect UIRect::FromCorners(glm::vec2 a, glm::vec2 b) {
  const glm::vec2 lo(a.x < b.x ? a.x : b.x, a.y < b.y ? a.y : b.y);
  const glm::vec2 hi(a.x < b.x ? b.x : a.x, a.y < b.y ? b.y : a.y);
  return {lo, hi - lo};
}

}  // namespace engine
