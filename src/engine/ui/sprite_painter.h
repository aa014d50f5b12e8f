#pragma once
// SpritePainter: draws anti-aliased shapes into one cell of an RGBA image, for the sprites the
// UI atlas makes at start. Shapes are signed distance functions in the cell's pixels (origin
// at the cell's lower left, y up; negative inside); a pixel's coverage is how far its centre
// lies inside, so every edge is smooth at any size without supersampling.

#include <functional>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <vector>

#include "engine/render/bitmap.h"

namespace engine {

/// A shape: the signed distance in pixels from a point to its outline (negative inside).
using Shape = std::function<float(glm::vec2)>;

class SpritePainter {
 public:
  /// Paints into `image` inside the cell whose top-left pixel is `cellTopLeft`.
  SpritePainter(Bitmap& image, glm::ivec2 cellTopLeft, glm::ivec2 cellSize);

  glm::vec2 size() const { return glm::vec2(size_); }  ///< the cell's size in pixels
  /// Blends `color` (straight alpha) over the cell wherever the shape covers it.
  void Fill(const Shape& shape, const glm::vec4& color);
  /// Like Fill, with a colour that varies over the cell (a gradient or a pattern).
  void Fill(const Shape& shape, const std::function<glm::vec4(glm::vec2)>& color);
  /// Fills the whole cell with one opaque colour wherever `inside` holds (hard edges, for flags).
  void FillWhere(const std::function<bool(glm::vec2)>& inside, const glm::vec4& color);
  /// Copies the cell's outermost pixels `pixels` wide outwards, so filtering at the edge finds no seam.
  void Extrude(int pixels);

 private:
  glm::u8vec4* At(int x, int yUp);
  Bitmap& image_;
  glm::ivec2 origin_;
  glm::ivec2 size_;
};

namespace shapes {
float Circle(glm::vec2 p, glm::vec2 center, float radius);                        ///< a disc
float RoundBox(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius);  ///< a rounded rectangle
float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth);            ///< a line with round caps
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& points);                 ///< any simple polygon
float Polyline(glm::vec2 p, const std::vector<glm::vec2>& points,
               float halfWidth);  ///< joined round-capped lines
float Star(glm::vec2 p, glm::vec2 center, float outer, float inner, int points);  ///< a star, first tip up
inline float Union(float a, float b) {
  return a < b ? a : b;
}  ///< inside either
inline float Subtract(float a, float b) {
  return a > -b ? a : -b;
}  ///< inside a, outside b
inline float Intersect(float a, float b) {
  return a > b ? a : b;
}  ///< inside both
}  // namespace shapes

}  // namespace engine
