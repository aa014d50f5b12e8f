/*
 * Collects a canvas's triangles in one vertex array and cuts it into batches by stencil state, so
 * that neighbouring runs with equal state become one batch.
 */
#include "engine/ui/ui_mesh.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UIMesh::Append(const std::vector<UIVertex>& triangles, UIStencilMode stencil, int stencilRef,
                    bool colorWrite) {
  if (triangles.empty()) return;
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), triangles.begin(), triangles.end());
  const auto count = static_cast<std::uint32_t>(triangles.size());
  if (!batches.empty()) {
    UIBatch& last = batches.back();
    // Mask pushes and pops stay batches of their own. Otherwise runs join: 6 vertices, then 12 in
    // the same state, give one batch with first 0 and count 18.
    if (last.stencil == stencil && last.stencilRef == stencilRef && last.colorWrite == colorWrite &&
        stencil != UIStencilMode::PushMask && stencil != UIStencilMode::PopMask &&
        last.first + last.count == first) {
      last.count += count;
      return;
    }
  }
  batches.push_back({stencil, stencilRef, colorWrite, first, count});
}

bool UIMesh::usesStencil() const {
  return std::any_of(batches.begin(), batches.end(), [](const UIBatch& b) {
    return b.stencil != UIStencilMode::Inside || b.stencilRef != 0;
  });
}

float TriangleArea(const std::vector<UIVertex>& triangles, std::size_t first, std::size_t count) {
  // The "to the end" value is tested before adding, because first + count would wrap round: first
  // 6 would end at 5 and measure nothing.
  const std::size_t end =
      std::min(triangles.size(), count == static_cast<std::size_t>(-1) ? triangles.size() : first + count);
  float area = 0.0f;
  for (std::size_t i = first; i + 3 <= end; i += 3) {
    const glm::vec2 a(triangles[i].position), b(triangles[i + 1].position), c(triangles[i + 2].position);
    // The absolute value makes winding irrelevant.
    area += 0.5f * std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
  }
  return area;
}

}  // namespace engine
