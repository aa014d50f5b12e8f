/*
 * Builds camera-facing triangles on the CPU and appends them to a caller's vertex list, leaving
 * what is already there. A ribbon gets a left and a right vertex at each point, offset at right
 * angles to the line and the view, and neighbouring pairs are joined by quads. A billboard is a
 * single quad spanned by the given axes.
 */
#include "engine/render/dynamic_geometry.h"

#include <glm/geometric.hpp>

namespace engine {
namespace {
// Corners must follow the outline in order, as the quad is split along the diagonal from a to c.
void AddQuad(const DynamicVertex& a, const DynamicVertex& b, const DynamicVertex& c, const DynamicVertex& d,
             std::vector<DynamicVertex>& out) {
  out.insert(out.end(), {a, b, c, a, c, d});
}
}  // namespace

void AppendRibbon(const std::vector<glm::vec3>& points, float startWidth, float endWidth,
                  const glm::vec4& startColor, const glm::vec4& endColor, const glm::vec3& eye,
                  std::vector<DynamicVertex>& out) {
  const std::size_t n = points.size();
  if (n < 2) return;
  std::vector<float> along(n, 0.0f);
  for (std::size_t i = 1; i < n; ++i) along[i] = along[i - 1] + glm::length(points[i] - points[i - 1]);
  const float total = along.back();
  // A line without length has no direction, and total is the divisor for the blend below.
  if (total <= 1e-6f) return;

  std::vector<DynamicVertex> left(n), right(n);
  glm::vec3 lastSide{0.0f};
  for (std::size_t i = 0; i < n; ++i) {
    // The tangent averages both neighbours so joints bend smoothly instead of pinching.
    const glm::vec3 ahead = points[i == n - 1 ? i : i + 1] - points[i == 0 ? 0 : i - 1];
    const glm::vec3 tangent = glm::length(ahead) > 1e-6f ? glm::normalize(ahead) : glm::vec3(0.0f);
    // Perpendicular to both the line and the direction to the eye, so the ribbon shows its full
    // width.
    glm::vec3 side = glm::cross(tangent, eye - points[i]);
    if (glm::length(side) > 1e-6f) {
      side = glm::normalize(side);
      lastSide = side;
    } else {
      // If this happens at the first point, lastSide is still zero and the ribbon starts with no
      // width there.
      side = lastSide;  // seen end-on: keep the previous orientation
    }
    // Blends by distance, not by point index: for distances 0, 1 and 4 the middle point has t =
    // 0.25, so widths 2 to 4 give 2.5 there.
    const float t = along[i] / total;
    const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const glm::vec4 color = startColor + (endColor - startColor) * t;
    left[i] = DynamicVertex{points[i] - side * halfWidth, {0.5f, 0.5f}, color};
    right[i] = DynamicVertex{points[i] + side * halfWidth, {0.5f, 0.5f}, color};
  }
  // Adjacent quads share their edge vertices, leaving no gaps; three points give two quads, or 12
  // vertices.
  for (std::size_t i = 0; i + 1 < n; ++i) AddQuad(left[i], right[i], right[i + 1], left[i + 1], out);
}

void AppendBillboard(const glm::vec3& center, float size, const glm::vec4& color, const glm::vec3& right,
                     const glm::vec3& up, std::vector<DynamicVertex>& out) {
  const glm::vec3 r = right * (size * 0.5f);
  const glm::vec3 u = up * (size * 0.5f);
  AddQuad(DynamicVertex{center - r - u, {0, 0}, color}, DynamicVertex{center + r - u, {1, 0}, color},
          DynamicVertex{center + r + u, {1, 1}, color}, DynamicVertex{center - r + u, {0, 1}, color}, out);
}

}  // namespace engine
