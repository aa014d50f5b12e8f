/*
 * Finds the graphics under a screen point by walking each root canvas in drawing order and then
 * reversing the result. An element's rect is carried through its placement, and for world-space
 * canvases through the camera, into a screen quad that is tested against the point. The same test
 * runs on the masks around the element, so hits follow rotated shapes rather than upright boxes.
 */
#include "engine/ui/ui_raycaster.h"

#include <array>

#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_walker.h"
#include "engine/ui/graphic.h"

namespace engine {
namespace {

// The element's rect corners on the screen; false when a world-space canvas has no camera or
// the element is behind it.
bool ScreenQuad(const ElementPlacement& p, const Camera* camera, std::array<glm::vec2, 4>& out) {
  // The corners go round the perimeter, the order InsideQuad needs to read neighbours as edges.
  // One corner at or behind the camera rejects the whole element.
  const glm::vec2 lo = p.rect.min, hi = p.rect.max();
  const glm::vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec3 surface(p.toSurface * glm::vec4(corners[i], 0.0f, 1.0f));
    if (camera) {
      const glm::vec3 s = camera->WorldToScreenPoint(surface);
      if (s.z <= 0.0f) return false;
      out[i] = glm::vec2(s);
    } else {
      out[i] = glm::vec2(surface);
    }
  }
  return true;
}

// Inside a convex quad of either winding (rotated and mirrored elements included).
bool InsideQuad(const std::array<glm::vec2, 4>& q, glm::vec2 p) {
  // The cross product's sign tells which side of an edge the point is on; inside, the signs agree.
  // For a square from 0 to 10, point (5, 5) gives -50 on all four edges, while (15, 5) gives -150
  // on the first and +50 on the third, so it is outside. A zero, on an edge line, counts for
  // neither side.
  bool anyPositive = false, anyNegative = false;
  for (std::size_t i = 0; i < 4; ++i) {
    const glm::vec2 a = q[i], b = q[(i + 1) % 4];
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    anyPositive |= cross > 0.0f;
    anyNegative |= cross < 0.0f;
  }
  return !(anyPositive && anyNegative);
}

bool Contains(const ElementPlacement& p, const Camera* camera, glm::vec2 point) {
  std::array<glm::vec2, 4> quad;
  return ScreenQuad(p, camera, quad) && InsideQuad(quad, point);
}

}  // namespace

std::vector<UIRaycastHit> UIRaycaster::RaycastAll(const World& world, glm::vec2 screenPoint,
                                                  glm::ivec2 screenPixels) {
  std::vector<UIRaycastHit> hits;
  const std::vector<Canvas*> canvases = Canvas::RootCanvases(world);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* canvas = *it;
    const Camera* camera = canvas->isWorldSpace() ? canvas->camera() : nullptr;
    // Without a camera, world units would be compared with pixels.
    if (canvas->isWorldSpace() && !camera) continue;
    std::vector<UIRaycastHit> inCanvas;
    CanvasWalker walker;
    walker.onElement = [&](const ElementVisit& visit) {
      Graphic* g = visit.graphic;
      if (!g || !g->raycastTarget || !visit.blocksRaycasts) return;
      if (!Contains(visit.placement, camera, screenPoint)) return;
      for (const MaskScope& mask : *visit.masks) {
        if (!Contains(mask.placement, camera, screenPoint)) return;
      }
      inCanvas.push_back({g, canvas});
    };
    walker.Walk(*canvas, screenPixels);
    // Later elements are drawn on top, so the canvas's hits are added back to front.
    hits.insert(hits.end(), inCanvas.rbegin(), inCanvas.rend());
  }
  return hits;
}

Graphic* UIRaycaster::Raycast(const World& world, glm::vec2 screenPoint, glm::ivec2 screenPixels) {
  const std::vector<UIRaycastHit> hits = RaycastAll(world, screenPoint, screenPixels);
  return hits.empty() ? nullptr : hits.front().graphic;
}

}  // namespace engine
