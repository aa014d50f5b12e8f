#pragma once
// Names written into a picture with the engine's text face, for labelling contact sheets.

#include <glm/vec4.hpp>
#include <string_view>

#include "engine/render/bitmap.h"

namespace thing_sheet {

/// Writes `text` centred on `centreX` with its baseline at `baseline` (pixels from the top),
/// blending the face's coverage in `color`. Writes nothing when no face can be loaded.
void DrawLabel(engine::Bitmap& picture, std::string_view text, int centreX, int baseline, int pixelSize,
               glm::u8vec4 color);

}  // namespace thing_sheet
