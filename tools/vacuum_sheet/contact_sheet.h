#pragma once
// Picture helpers for contact sheets: blank sheets, pasting cells, shrinking supersampled
// renders. The engine's Bitmap keeps rows from the top.

#include <glm/vec4.hpp>

#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/bitmap.h"

namespace vacuum_sheet {

/// Opens the small hidden-size window a sheet renders through and registers the render
/// components; false with a message on stderr when there is no display.
bool OpenSheetWindow(engine::Window& window, const char* title);
/// The warm sun of the art direction: from above, in front and to the left, 50 degrees high.
void AddSun(engine::World& world);

/// A picture of one colour.
engine::Bitmap Filled(int width, int height, glm::u8vec4 color);
/// Copies `cell` into `sheet` with its top left corner at (x, y); what falls outside is dropped.
void Paste(engine::Bitmap& sheet, const engine::Bitmap& cell, int x, int y);
/// The picture shrunk by a whole factor, each pixel the mean of a factor x factor block.
engine::Bitmap Shrink(const engine::Bitmap& image, int factor);

}  // namespace vacuum_sheet
