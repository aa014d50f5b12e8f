#pragma once
// Greyscale: a full-screen grey filter worn by a camera, so that the whole view shows in shades
// of grey. The human player's death puts it on the main camera; the respawn takes it off.

#include "engine/render/image_effect.h"

namespace game {

class Greyscale : public engine::ImageEffect {
 public:
  /// The filter material, a pass of the shader "ImageFX/Greyscale".
  engine::Material& mat() { return material; }
};

}  // namespace game
