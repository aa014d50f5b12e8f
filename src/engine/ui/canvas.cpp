/*
 * Derives a canvas's pixel scale from its settings and the screen size, and lists a world's root
 * canvases in drawing order. Enabling a canvas enters it in one set shared by all worlds;
 * RootCanvases filters that set, then sorts it. Nothing is cached, so a changed field or window
 * size counts from the next call.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

namespace engine {
void Canvas::Reflect(FieldVisitor& v) {
  v.Field("renderMode", renderMode);
  v.Field("sortOrder", sortOrder);
  v.Field("scaleMode", scaleMode);
  v.Field("referenceResolution", referenceResolution);
  v.Field("matchWidthOrHeight", matchWidthOrHeight);
  v.Field("scaleFactor", scaleFactor);
  v.Field("worldCamera", worldCamera);
  v.Field("dynamicPixelsPerUnit", dynamicPixelsPerUnit);
}

void Canvas::OnEnable() {
  order_ = NextEnableOrder();
  EnabledSet<Canvas>::Of().Add(this, slot_);
}
void Canvas::OnDisable() {
  EnabledSet<Canvas>::Of().Remove(slot_);
}
Canvas::~Canvas() {
  // A canvas disabled earlier is removed a second time here, so Remove must accept an already
  // vacated slot.
  EnabledSet<Canvas>::Of().Remove(slot_);
}

float Canvas::ScaleWithScreenSizeFactor(glm::vec2 screen, glm::vec2 reference, float matchWidthOrHeight) {
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // Blending the logarithms keeps a landscape and a portrait screen of the same area at the
  // same scale when matching halfway.
  const float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  const float logW = std::log2(screen.x / reference.x);
  const float logH = std::log2(screen.y / reference.y);
  // Twice the reference width at the same height gives logs 1 and 0; at m = 0.5 the scale is
  // 2^0.5, about 1.41.
  return std::exp2(logW + (logH - logW) * m);
}

float Canvas::ScaleFactorFor(glm::ivec2 screenPixels) const {
  if (isWorldSpace()) return 1.0f;
  if (scaleMode == CanvasScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  return ScaleWithScreenSizeFactor(glm::vec2(screenPixels), referenceResolution, matchWidthOrHeight);
}

float Canvas::currentScaleFactor() const {
  return ScaleFactorFor(Screen::size());
}

Camera* Canvas::camera() const {
  if (Camera* c = worldCamera.Get()) return c;
  return Camera::main(world());
}

bool Canvas::isRoot() const {
  for (const SceneObject* o = sceneObject().parent(); o; o = o->parent()) {
    const Canvas* above = o->GetComponent<Canvas>();
    // A disabled canvas above does not count, so switching off the outer canvas turns an enabled
    // nested one into a root.
    if (above && above->enabled()) return false;
  }
  return true;
}

std::vector<Canvas*> Canvas::RootCanvases(const World& world) {
  std::vector<Canvas*> roots;
  for (Canvas* c : EnabledSet<Canvas>::Of().items()) {
    if (&c->world() == &world && c->isRoot()) roots.push_back(c);
  }
  std::sort(roots.begin(), roots.end(), [](const Canvas* a, const Canvas* b) {
    if (a->isWorldSpace() != b->isWorldSpace()) return a->isWorldSpace();
    if (a->sortOrder != b->sortOrder) return a->sortOrder < b->sortOrder;
    // std::sort is not stable, so without this last key canvases of equal sortOrder could come out
    // in any order.
    return a->order_ < b->order_;
  });
  return roots;
}

}  // namespace engine
