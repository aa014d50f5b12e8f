/*
 * Rasterises distance functions into one cell of a bitmap. Points are in cell pixels with y up; At
 * turns them into rows counted from the top and gives null outside the image. Fill blends by
 * coverage and FillWhere overwrites, so later calls lie on top, and Extrude belongs last because
 * it copies finished edge pixels.
 */
#include "engine/ui/sprite_painter.h"

#include <algorithm>
#include <cmath>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace engine {

SpritePainter::SpritePainter(Bitmap& image, glm::ivec2 cellTopLeft, glm::ivec2 cellSize)
    : image_(image), origin_(cellTopLeft), size_(cellSize) {}

glm::u8vec4* SpritePainter::At(int x, int yUp) {
  const int px = origin_.x + x;
  // In a cell 32 pixels high at row 64, yUp = 0 lands on row 64 + 31 = 95. The bounds test is
  // against the image, not the cell, which lets Extrude write around the cell.
  const int py = origin_.y + (size_.y - 1 - yUp);
  if (px < 0 || py < 0 || px >= image_.width || py >= image_.height) return nullptr;
  const std::size_t at =
      (static_cast<std::size_t>(py) * static_cast<std::size_t>(image_.width) + static_cast<std::size_t>(px)) *
      4;
  return reinterpret_cast<glm::u8vec4*>(&image_.pixels[at]);
}

void SpritePainter::Fill(const Shape& shape, const glm::vec4& color) {
  Fill(shape, [&color](glm::vec2) { return color; });
}

void SpritePainter::Fill(const Shape& shape, const std::function<glm::vec4(glm::vec2)>& color) {
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      const glm::vec2 p(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      // A centre on the outline gets half coverage, 0.2 inside gets 0.7, and half a pixel outside
      // gets none, so the soft edge is one pixel wide.
      const float coverage = std::clamp(0.5f - shape(p), 0.0f, 1.0f);
      if (coverage <= 0.0f) continue;
      glm::u8vec4* px = At(x, y);
      if (!px) continue;
      const glm::vec4 src = color(p);
      const float a = src.a * coverage;
      const glm::vec4 dst = glm::vec4(*px) / 255.0f;
      // Straight-alpha "over".
      const float outA = a + dst.a * (1.0f - a);
      glm::vec3 rgb(0.0f);
      // Dividing by outA undoes the alpha weighting, as the bitmap keeps unweighted colour;
      // half-opaque white over opaque black gives 0.5 with alpha 1.
      if (outA > 0.0f) rgb = (glm::vec3(src) * a + glm::vec3(dst) * dst.a * (1.0f - a)) / outA;
      *px = glm::u8vec4(glm::clamp(glm::vec4(rgb, outA), 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  }
}

void SpritePainter::FillWhere(const std::function<bool(glm::vec2)>& inside, const glm::vec4& color) {
  const glm::u8vec4 c(glm::clamp(color, 0.0f, 1.0f) * 255.0f + 0.5f);
  for (int y = 0; y < size_.y; ++y) {
    for (int x = 0; x < size_.x; ++x) {
      if (!inside(glm::vec2(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f))) continue;
      if (glm::u8vec4* px = At(x, y)) *px = c;
    }
  }
}

void SpritePainter::Extrude(int pixels) {
  for (int y = -pixels; y < size_.y + pixels; ++y) {
    for (int x = -pixels; x < size_.x + pixels; ++x) {
      if (x >= 0 && y >= 0 && x < size_.x && y < size_.y) continue;
      // Clamping picks the nearest edge pixel, so the corners of the border repeat the corner
      // pixel. Whatever the border held before is overwritten, so cells need that much space
      // between them.
      const glm::u8vec4* from = At(std::clamp(x, 0, size_.x - 1), std::clamp(y, 0, size_.y - 1));
      glm::u8vec4* to = At(x, y);
      if (from && to) *to = *from;
    }
  }
}

namespace shapes {

float Circle(glm::vec2 p, glm::vec2 center, float radius) {
  return glm::length(p - center) - radius;
}

float RoundBox(glm::vec2 p, glm::vec2 center, glm::vec2 halfSize, float radius) {
  // Shrinks the box by the radius, measures to that, then takes the radius off again. At the
  // centre of a box with half size (10, 6) and radius 2, q is (-8, -4) and the result is -6.
  const glm::vec2 q = glm::abs(p - center) - halfSize + glm::vec2(radius);
  return glm::length(glm::max(q, glm::vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float Segment(glm::vec2 p, glm::vec2 a, glm::vec2 b, float halfWidth) {
  const glm::vec2 pa = p - a, ba = b - a;
  const float h = std::clamp(glm::dot(pa, ba) / std::max(glm::dot(ba, ba), 1e-6f), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - halfWidth;
}

// Needs at least one vertex, and neighbouring vertices must differ, since each edge's squared
// length is a divisor.
float Polygon(glm::vec2 p, const std::vector<glm::vec2>& v) {
  float d = glm::dot(p - v[0], p - v[0]);
  float sign = 1.0f;
  for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const glm::vec2 e = v[j] - v[i], w = p - v[i];
    const glm::vec2 b = w - e * std::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
    d = std::min(d, glm::dot(b, b));
    // Crossing count (even-odd) decides inside.
    const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
  }
  return sign * std::sqrt(d);
}

float Polyline(glm::vec2 p, const std::vector<glm::vec2>& points, float halfWidth) {
  // With fewer than two points this start value is returned, far outside, so Fill paints nothing.
  float d = 1e9f;
  for (std::size_t i = 1; i < points.size(); ++i)
    d = std::min(d, Segment(p, points[i - 1], points[i], halfWidth));
  return d;
}

float Star(glm::vec2 p, glm::vec2 center, float outer, float inner, int points) {
  std::vector<glm::vec2> v;
  const float pi = 3.14159265358979f;
  for (int i = 0; i < points * 2; ++i) {
    // Five points give steps of 36 degrees from straight up, taking the outer and inner radius in
    // turn.
    const float angle = pi / 2.0f + pi * static_cast<float>(i) / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    v.push_back(center + r * glm::vec2(std::cos(angle), std::sin(angle)));
  }
  return Polygon(p, v);
}

}  // namespace shapes
}  // namespace engine
