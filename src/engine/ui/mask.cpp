/*
 * Registers the mask's one setting with the field visitor; no clipping happens here.
 */
#include "engine/ui/mask.h"

namespace engine {

void Mask::Reflect(FieldVisitor& v) {
  v.Field("showMaskGraphic", showMaskGraphic);
}

}  // namespace engine
