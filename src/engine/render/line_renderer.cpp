/*
 * Stores a polyline with its look and hands its points out in world space. Enabling and disabling
 * keep the line in a process-wide set, and the destructor removes it so that no dangling pointer
 * stays there. The point accessors check their index, so callers may pass one out of range.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"

namespace engine {

void LineRenderer::Reflect(FieldVisitor& v) {
  v.Field("positions", positions);
  v.Field("useWorldSpace", useWorldSpace);
  v.Field("startWidth", startWidth);
  v.Field("endWidth", endWidth);
  v.Field("startColor", startColor);
  v.Field("endColor", endColor);
  v.Field("material", material);
}

void LineRenderer::OnEnable() {
  EnabledSet<LineRenderer>::Of().Add(this, slot_);
}
void LineRenderer::OnDisable() {
  EnabledSet<LineRenderer>::Of().Remove(slot_);
}
LineRenderer::~LineRenderer() {
  EnabledSet<LineRenderer>::Of().Remove(slot_);
}

void LineRenderer::SetPositionCount(int count) {
  // A negative count would turn into a huge size in the cast, so it is raised to 0 and empties the
  // line.
  positions.resize(static_cast<std::size_t>(std::max(count, 0)));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
  if (index >= 0 && index < positionCount()) positions[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions[static_cast<std::size_t>(index)] : glm::vec3(0.0f);
}

// Returns a fresh copy in both modes. Local points use the transform as it is now, so the result
// must be fetched again after the object moves.
std::vector<glm::vec3> LineRenderer::WorldPositions() const {
  if (useWorldSpace) return positions;
  std::vector<glm::vec3> world;
  world.reserve(positions.size());
  for (const glm::vec3& p : positions) world.push_back(transform().TransformPoint(p));
  return world;
}

}  // namespace engine
