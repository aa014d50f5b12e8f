/*
 * Registers a graphic's colour and pointer flag as fields, and looks up the RectTransform on the
 * same object afresh on each call.
 */
#include "engine/ui/graphic.h"

#include "engine/core/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Graphic::Reflect(FieldVisitor& v) {
  v.Field("color", color);
  v.Field("raycastTarget", raycastTarget);
}

RectTransform* Graphic::rectTransform() const {
  return sceneObject().GetComponent<RectTransform>();
}

}  // namespace engine
