#pragma once
// Mask: clips everything below its object to the shape of the graphic on the same object
// (through the stencil buffer; transparent texels of the sprite do not count as inside).
// An InvertedMaskedImage below it draws only outside that shape instead. Masks nest.

#include "engine/core/component.h"

namespace engine {

class Mask final : public Behaviour {
 public:
  bool showMaskGraphic = true;  ///< false: the shape clips but is not drawn itself

  void Reflect(FieldVisitor& v) override;
};

}  // namespace engine
