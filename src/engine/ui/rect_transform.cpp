/*
 * Works out where UI elements lie by walking from the outermost canvas down to the element.
 * RootPlacement gives the canvas its rect and matrix, and ChildPlacement applies one level of
 * anchors, rotation and scale at a time. Rects are in the element's own units with the pivot at
 * (0, 0), and toSurface maps them to screen pixels for an overlay or to the world for a world
 * panel. Nothing is cached here: each query of a rect or of corners walks the parents again, so it
 * reflects the current anchors.
 */
#include "engine/ui/rect_transform.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"

namespace engine {
namespace {

// The anchor values of one element; an object under a canvas without a RectTransform fills its
// parent, as a stretched element would.
struct Anchors {
  // These defaults describe a stretched element, and AnchorsOf returns them for a null
  // RectTransform.
  glm::vec2 anchorMin{0.0f}, anchorMax{1.0f}, pivot{0.5f}, anchoredPosition{0.0f}, sizeDelta{0.0f};
};

Anchors AnchorsOf(const RectTransform* rt) {
  if (!rt) return {};
  return {rt->anchorMin, rt->anchorMax, rt->pivot, rt->anchoredPosition, rt->sizeDelta};
}

// The element's size and the position of its pivot in the parent's units.
void Solve(const UIRect& parent, const Anchors& a, glm::vec2& size, glm::vec2& pivotInParent) {
  const glm::vec2 boxMin = parent.At(a.anchorMin);
  const glm::vec2 boxMax = parent.At(a.anchorMax);
  // With both anchors on one point the box is empty and sizeDelta is the size. With anchors 0 and
  // 1 in a parent 200 wide, a sizeDelta of -20 gives 180.
  size = boxMax - boxMin + a.sizeDelta;
  // The pivot fraction picks a point inside the anchor box, and anchoredPosition shifts it from
  // there in parent units.
  pivotInParent = boxMin + (boxMax - boxMin) * a.pivot + a.anchoredPosition;
}

// Puts the pivot at the origin, so rotation and scale turn about it: size (100, 40) with pivot
// (0.5, 0.5) starts at (-50, -20).
UIRect AroundPivot(glm::vec2 size, glm::vec2 pivot) {
  return {-pivot * size, size};
}

}  // namespace

void RectTransform::Reflect(FieldVisitor& v) {
  v.Field("anchorMin", anchorMin);
  v.Field("anchorMax", anchorMax);
  v.Field("pivot", pivot);
  v.Field("anchoredPosition", anchoredPosition);
  v.Field("sizeDelta", sizeDelta);
}

void RectTransform::Stretch() {
  anchorMin = glm::vec2(0.0f);
  anchorMax = glm::vec2(1.0f);
  anchoredPosition = glm::vec2(0.0f);
  sizeDelta = glm::vec2(0.0f);
}

// Gives only the child's rect; unlike ChildPlacement it needs no object and builds no matrix.
UIRect RectTransform::ChildRect(const UIRect& parent, const RectTransform* child) {
  glm::vec2 size, pivotInParent;
  const Anchors a = AnchorsOf(child);
  Solve(parent, a, size, pivotInParent);
  return AroundPivot(size, a.pivot);
}

ElementPlacement RectTransform::RootPlacement(Canvas& canvas, glm::ivec2 screenPixels) {
  ElementPlacement root;
  root.canvas = &canvas;
  const RectTransform* rt = canvas.sceneObject().GetComponent<RectTransform>();
  if (canvas.isWorldSpace()) {
    // A world panel keeps the size its RectTransform gives it, placed by the object's Transform.
    const glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(100.0f);
    root.rect = AroundPivot(size, rt ? rt->pivot : glm::vec2(0.5f));
    root.toSurface = canvas.transform().localToWorldMatrix();
    return root;
  }
  // An overlay covers the screen whatever its RectTransform says.
  const float scale = canvas.ScaleFactorFor(screenPixels);
  const glm::vec2 pixels(screenPixels);
  const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
  root.rect = AroundPivot(pixels / scale, pivot);
  // Shifting by pivot times pixels puts the rect's lower left corner on pixel (0, 0). For 1920 by
  // 1080 at scale 2 and a centred pivot, the rect starts at (-480, -270), and -480 * 2 + 960 is 0.
  root.toSurface = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(pivot * pixels, 0.0f)),
                              glm::vec3(scale, scale, 1.0f));
  return root;
}

ElementPlacement RectTransform::ChildPlacement(const ElementPlacement& parent, const SceneObject& child) {
  ElementPlacement out;
  out.canvas = parent.canvas;
  const Anchors a = AnchorsOf(child.GetComponent<RectTransform>());
  glm::vec2 size, pivotInParent;
  Solve(parent.rect, a, size, pivotInParent);
  out.rect = AroundPivot(size, a.pivot);
  const Transform& t = child.transform();
  // Read from right to left: scale and rotate about the pivot, move the pivot to its place in the
  // parent, then apply the parent's matrix. The Transform's local position is not used; the
  // anchors decide the place.
  out.toSurface = parent.toSurface * glm::translate(glm::mat4(1.0f), glm::vec3(pivotInParent, 0.0f)) *
                  glm::mat4_cast(t.localRotation()) * glm::scale(glm::mat4(1.0f), t.localScale());
  return out;
}

Canvas* RectTransform::canvas() const {
  Canvas* root = nullptr;
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    // Keeps overwriting on the way up, so the outermost canvas wins over nested ones.
    if (Canvas* c = o->GetComponent<Canvas>()) root = c;
  }
  return root;
}

ElementPlacement RectTransform::placement() const {
  // The chain from the root canvas down to this object.
  std::vector<const SceneObject*> chain;
  Canvas* root = nullptr;
  std::size_t rootIndex = 0;
  for (const SceneObject* o = &sceneObject(); o; o = o->parent()) {
    chain.push_back(o);
    if (Canvas* c = o->GetComponent<Canvas>()) {
      root = c;
      // The index moves along with `root`, so both end up describing the outermost canvas.
      rootIndex = chain.size() - 1;
    }
  }
  ElementPlacement current;
  std::size_t start = chain.size();
  if (root) {
    current = RootPlacement(*root, Screen::size());
    start = rootIndex;
  } else {
    // No canvas: the screen in pixels stands in for one, so layout maths still works.
    current.rect = {glm::vec2(0.0f), glm::vec2(Screen::size())};
  }
  // The chain runs from this object upwards, so it is walked backwards. It starts one below the
  // canvas, whose own placement is already in `current`; when this object is that canvas, the loop
  // does nothing.
  for (std::size_t i = start; i-- > 0;) current = ChildPlacement(current, *chain[i]);
  return current;
}

UIRect RectTransform::rect() const {
  return placement().rect;
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
  const ElementPlacement p = placement();
  const glm::vec2 lo = p.rect.min, hi = p.rect.max();
  // Order: bottom left, top left, top right, bottom right.
  const glm::vec2 corners[4] = {{lo.x, lo.y}, {lo.x, hi.y}, {hi.x, hi.y}, {hi.x, lo.y}};
  std::array<glm::vec3, 4> out;
  for (int i = 0; i < 4; ++i)
    out[static_cast<std::size_t>(i)] = glm::vec3(p.toSurface * glm::vec4(corners[i], 0.0f, 1.0f));
  return out;
}

bool RectTransform::GetScreenCorners(std::array<glm::vec2, 4>& out) const {
  const std::array<glm::vec3, 4> corners = GetWorldCorners();
  const Canvas* c = canvas();
  if (c && c->isWorldSpace()) {
    const Camera* cam = c->camera();
    if (!cam) return false;
    for (std::size_t i = 0; i < 4; ++i) {
      const glm::vec3 s = cam->WorldToScreenPoint(corners[i]);
      // One corner at or behind the camera fails the whole call, and `out` may by then hold some
      // of the corners.
      if (s.z <= 0.0f) return false;
      out[i] = glm::vec2(s);
    }
    return true;
  }
  // On an overlay the surface is the screen, so the corners are pixels already.
  for (std::size_t i = 0; i < 4; ++i) out[i] = glm::vec2(corners[i]);
  return true;
}

UIRect RectTransform::screenRect() const {
  std::array<glm::vec2, 4> c;
  // Without usable corners the result is a default UIRect, which a caller can't tell apart from a
  // failure by any flag; use GetScreenCorners for that.
  if (!GetScreenCorners(c)) return {};
  glm::vec2 lo = c[0], hi = c[0];
  for (const glm::vec2& p : c) {
    lo = glm::min(lo, p);
    hi = glm::max(hi, p);
  }
  // The box is aligned to the screen axes, so for a rotated element it is larger than the element
  // itself.
  return {lo, hi - lo};
}

// Moves the pivot to a pixel by changing anchoredPosition alone; anchors and size stay. The pixel
// is read as a point on the canvas surface, which fits an overlay.
void RectTransform::SetScreenPosition(glm::vec2 pixels) {
  // Work in the parent's units: where the pivot is now and where the pixel lands.
  const SceneObject* parent = sceneObject().parent();
  glm::mat4 parentToSurface(1.0f);
  if (parent) {
    if (const auto* prt = parent->GetComponent<RectTransform>()) {
      parentToSurface = prt->placement().toSurface;
    } else if (Canvas* c = parent->GetComponent<Canvas>()) {
      parentToSurface = RootPlacement(*c, Screen::size()).toSurface;
    }
  }
  const glm::mat4 toParent = glm::inverse(parentToSurface);
  // The pivot is the element's own origin, so mapping (0, 0) to the surface and back through the
  // parent gives its present place in parent units.
  const glm::vec3 now = glm::vec3(toParent * (placement().toSurface * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f)));
  const glm::vec3 wanted = glm::vec3(toParent * glm::vec4(pixels, 0.0f, 1.0f));
  // Adding the difference means the anchors need no solving. Under a parent scale of 2, moving
  // from pixel 100 to 140 adds 20.
  anchoredPosition += glm::vec2(wanted - now);
}

bool RectTransform::PlaceAtWorldPoint(const Camera& camera, const glm::vec3& world) {
  const glm::vec3 screen = camera.WorldToScreenPoint(world);
  // A point at or behind the camera has no usable pixel, so the element stays where it was and the
  // caller is told.
  if (screen.z <= 0.0f) return false;
  SetScreenPosition(glm::vec2(screen));
  return true;
}

}  // namespace engine
