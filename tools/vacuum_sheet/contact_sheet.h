#pragma once
// Picture helpers for contact sheets: blank sheets, pasting cells, shrinking supersampled
// renders. The engine's Bitmap keeps rows from the top.

#include <glm/vec4.hpp>

#include "engine/render/bitmap.h"

namespace vacuum_sheet {

/// A picture of one colour.
engine::Bitmap Filled(int width, int height, glm::u8vec4 color);
/// Copies `cell` into `sheet` with its top left corner at (x, y); what falls outside is dropped.
void Paste(engine::Bitmap& sheet, const engine::Bitmap& cell, int x, int y);
/// The picture shrunk by a whole factor, each pixel the mean of a factor x factor block.
engine::Bitmap Shrink(const engine::Bitmap& image, int factor);

}  // namespace vacuum_sheet
