#pragma once
// Geometry rebuilt for each camera every frame: line ribbons turned to face the eye and
// particle billboards. Plain triangle lists (six vertices per quad), so the renderer uploads
// one buffer per camera and draws it in a call or two.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <vector>

namespace engine {

/// One vertex of the per-frame geometry.
struct DynamicVertex {
  glm::vec3 position{0.0f};  ///< world space (screen pixels for overlay triangles)
  glm::vec2 uv{0.5f};        ///< 0..1 across a billboard (round sprites fade at the rim)
  glm::vec4 color{1.0f};     ///< straight RGBA
};

/// Appends the ribbon of a polyline as seen from `eye`: at each point the ribbon is as wide as
/// the width blended by length from `startWidth` to `endWidth`, across both the line and the
/// view direction. Lines with fewer than two distinct points add nothing.
void AppendRibbon(const std::vector<glm::vec3>& points, float startWidth, float endWidth,
                  const glm::vec4& startColor, const glm::vec4& endColor, const glm::vec3& eye,
                  std::vector<DynamicVertex>& out);

/// Appends a square of side `size` centred on `center`, spanned by the camera's right and up.
void AppendBillboard(const glm::vec3& center, float size, const glm::vec4& color, const glm::vec3& right,
                     const glm::vec3& up, std::vector<DynamicVertex>& out);

}  // namespace engine
