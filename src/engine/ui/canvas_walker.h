#pragma once
// CanvasWalker: visits a canvas's active elements in drawing order (depth first, parents before
// children), with each element's placement, the alpha of the canvas groups above it, whether
// it may catch the pointer, and the masks it is inside. Drawing and pointer hit tests both
// walk the tree this way, so what is hit is what is seen.

#include <functional>
#include <glm/vec2.hpp>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace engine {

class Canvas;
class Graphic;
class SceneObject;

/// A mask an element is inside.
struct MaskScope {
  Graphic* graphic = nullptr;  ///< the mask's shape
  ElementPlacement placement;  ///< where that shape is
};

/// One visited element.
struct ElementVisit {
  SceneObject* object = nullptr;  ///< the element's object
  ElementPlacement placement;     ///< where it is
  Graphic* graphic = nullptr;     ///< the enabled graphic on the object (nullptr: draws nothing)
  float alpha = 1.0f;             ///< product of the canvas group alphas that apply
  bool blocksRaycasts = true;     ///< false under a group that lets the pointer through
  bool isMask = false;            ///< the graphic is the shape of an enabled Mask on the object
  bool showMaskGraphic = true;    ///< for a mask: its shape is drawn as well as written
  const std::vector<MaskScope>* masks = nullptr;  ///< masks around the element (not its own)
};

class CanvasWalker {
 public:
  /// Called for each element in drawing order.
  std::function<void(const ElementVisit&)> onElement;
  /// Called after a mask's children, with the mask's own visit.
  std::function<void(const ElementVisit&)> onMaskEnd;

  /// Walks one root canvas for a screen of that size.
  void Walk(Canvas& canvas, glm::ivec2 screenPixels);

 private:
  struct GroupState {
    float alpha;
    bool blocks;
  };
  void Visit(SceneObject& object, const ElementPlacement& placement, GroupState group);
  std::vector<MaskScope> masks_;
};

}  // namespace engine
