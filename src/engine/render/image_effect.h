#pragma once
// ImageEffect: a full-screen pass worn by a camera's object. After the camera draws, its image
// goes through the camera's `imageEffects` list and then through each enabled ImageEffect on
// the same object, in component order. Adding the component turns the effect on; removing or
// disabling it turns it off.

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {

class ImageEffect : public Behaviour {
 public:
  /// The pass: an image-effect shader ("ImageFX/Greyscale") and its floats ("amount" 0..1).
  Material material{"ImageFX/Greyscale"};

  void Reflect(FieldVisitor& v) override;  ///< "material"
};

}  // namespace engine
