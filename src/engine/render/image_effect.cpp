/*
 * Exposes the pass's material to the visitor as one nested field.
 */
#include "engine/render/image_effect.h"

namespace engine {

void ImageEffect::Reflect(FieldVisitor& v) {
  v.Field("material", material);
}

}  // namespace engine
