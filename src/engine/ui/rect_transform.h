#pragma once
// RectTransform: the rectangle of a UI element inside its parent's rectangle, in canvas units.
//
// The parent rect P gives an anchor box: from P at anchorMin to P at anchorMax (normalised).
// The element is as large as that box plus sizeDelta; its pivot sits at the point of the box
// chosen by the pivot, moved by anchoredPosition. The object's Transform adds its local
// rotation and scale about the pivot; its local position is not used under a canvas.
//
// "Surface" space is where a canvas lives: screen pixels (origin bottom left, y up) for an
// overlay canvas, world units for a world-space canvas.

#include <array>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/ui/ui_rect.h"

namespace engine {

class Camera;
class Canvas;

/// Where one element sits: its rect around its pivot and the matrix from there to surface space.
struct ElementPlacement {
  UIRect rect;                ///< in the element's own units, the pivot at (0, 0)
  glm::mat4 toSurface{1.0f};  ///< element units to surface space
  Canvas* canvas = nullptr;   ///< the root canvas, nullptr when there is none above
};

class RectTransform final : public Component {
 public:
  glm::vec2 anchorMin{0.5f};  ///< lower-left anchor, normalised in the parent rect
  glm::vec2 anchorMax{0.5f};  ///< upper-right anchor, normalised in the parent rect
  glm::vec2 pivot{0.5f};      ///< the point the element turns and scales about, normalised in its own rect
  glm::vec2 anchoredPosition{0.0f};  ///< pivot offset from the anchors' reference point, canvas units
  glm::vec2 sizeDelta{100.0f};       ///< size beyond the anchor box, canvas units

  void Reflect(FieldVisitor& v) override;

  /// Anchors and size so that the element fills its parent (anchors 0..1, no size delta).
  void Stretch();
  /// The element's rect in its own units, the pivot at (0, 0).
  UIRect rect() const;
  /// The whole placement, computed from the root canvas down to this element.
  ElementPlacement placement() const;
  /// The corners in surface space: lower left, upper left, upper right, lower right.
  std::array<glm::vec3, 4> GetWorldCorners() const;
  /// The corners in screen pixels (origin bottom left), in the order of GetWorldCorners;
  /// world-space canvases go through their camera. False when no camera shows the canvas.
  bool GetScreenCorners(std::array<glm::vec2, 4>& out) const;
  /// The pixel rectangle that holds the screen corners (empty when none can be found).
  UIRect screenRect() const;
  /// Moves the pivot onto a screen pixel, changing anchoredPosition (overlay canvases).
  void SetScreenPosition(glm::vec2 pixels);
  /// Puts the pivot on the screen point of a world position seen by `camera` (floating markers).
  /// False when the point is behind the camera; the element is not moved then.
  bool PlaceAtWorldPoint(const Camera& camera, const glm::vec3& world);
  /// The root canvas above (or on) this object, nullptr when there is none.
  Canvas* canvas() const;

  /// The placement of a canvas root for a screen of `screenPixels`.
  static ElementPlacement RootPlacement(Canvas& canvas, glm::ivec2 screenPixels);
  /// One step down: the placement of `child` given its parent's placement.
  static ElementPlacement ChildPlacement(const ElementPlacement& parent, const SceneObject& child);
  /// A rect-only step, for callers that need no matrices: the child's rect given the parent rect.
  static UIRect ChildRect(const UIRect& parent, const RectTransform* child);
};

}  // namespace engine
