/*
 * Walks a canvas tree recursively and reports each active element through onElement, and each
 * clipping mask again through onMaskEnd once its children are done. Placement and group state pass
 * down by argument, so siblings cannot affect each other; masks_ is one stack shared by the whole
 * walk, so a callback must not start another Walk on the same walker.
 */
#include "engine/ui/canvas_walker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/horizontal_layout_group.h"
#include "engine/ui/mask.h"

namespace engine {
namespace {

Graphic* EnabledGraphic(const SceneObject& object) {
  for (const auto& c : object.components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (g && g->enabled()) return g;
  }
  return nullptr;
}

}  // namespace

void CanvasWalker::Walk(Canvas& canvas, glm::ivec2 screenPixels) {
  masks_.clear();
  Visit(canvas.sceneObject(), RectTransform::RootPlacement(canvas, screenPixels), {1.0f, true});
}

void CanvasWalker::Visit(SceneObject& object, const ElementPlacement& placement, GroupState group) {
  if (!object.activeInHierarchy()) return;
  if (const CanvasGroup* g = object.GetComponent<CanvasGroup>(); g && g->enabled()) {
    const float a = std::clamp(g->alpha, 0.0f, 1.0f);
    // Inherited alpha 0.8 and own alpha 0.5 give 0.4, or 0.5 when the group ignores its parents.
    group = g->ignoreParentGroups ? GroupState{a, g->blocksRaycasts}
                                  : GroupState{group.alpha * a, group.blocks && g->blocksRaycasts};
  }
  ElementVisit visit;
  visit.object = &object;
  visit.placement = placement;
  visit.graphic = EnabledGraphic(object);
  visit.alpha = group.alpha;
  visit.blocksRaycasts = group.blocks;
  // Points at the live stack, so a callback that needs the masks later must copy them.
  visit.masks = &masks_;
  const Mask* mask = object.GetComponent<Mask>();
  if (mask && mask->enabled()) {
    if (visit.graphic) {
      visit.isMask = true;
      visit.showMaskGraphic = mask->showMaskGraphic;
    } else {
      static bool warned = false;
      if (!warned)
        log::Warn("Mask on '{}' has no graphic to clip to; its children are not clipped", object.name());
      warned = true;
    }
  }
  if (onElement) onElement(visit);
  // Pushed after onElement and popped before onMaskEnd, so neither call lists the mask among its
  // own scopes.
  if (visit.isMask) masks_.push_back({visit.graphic, placement});
  // A layout group places its children before they are walked, so a row added this frame is
  // drawn in place.
  if (auto* layout = object.GetComponent<HorizontalLayoutGroup>(); layout && layout->enabled())
    layout->Arrange();
  for (SceneObject* child : object.children())
    Visit(*child, RectTransform::ChildPlacement(placement, *child), group);
  if (visit.isMask) {
    masks_.pop_back();
    visit.masks = &masks_;
    if (onMaskEnd) onMaskEnd(visit);
  }
}

}  // namespace engine
