/*
 * Draws one line of text in two passes over its glyphs. The first renders each glyph and adds up
 * kerning and advances, giving every glyph's pen position and the total width; the second shifts
 * those positions to centre the line and blends the coverage into the four-byte pixels.
 */
#include "thing_sheet/label.h"

#include <cmath>
#include <vector>

#include "engine/ui/font.h"

namespace thing_sheet {

void DrawLabel(engine::Bitmap& picture, std::string_view text, int centreX, int baseline, int pixelSize,
               glm::u8vec4 color) {
  engine::Font* font = engine::FontLibrary::Global().Get(engine::FontStyle::Bold);
  if (!font) return;
  std::vector<unsigned> glyphs;
  // Each byte is looked up as one character, so multi-byte UTF-8 text would come out as several
  // glyphs. The cast keeps bytes above 127 from turning negative.
  for (char c : text) glyphs.push_back(font->GlyphIndex(static_cast<unsigned char>(c)));
  // Lay out once to find the width, then draw from the centred start.
  std::vector<engine::RenderedGlyph> rendered(glyphs.size());
  std::vector<float> pens(glyphs.size());
  float pen = 0.0f;
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    if (i > 0) pen += font->Kerning(glyphs[i - 1], glyphs[i], pixelSize);
    font->Render(glyphs[i], pixelSize, rendered[i]);
    pens[i] = pen;
    pen += rendered[i].advance;
  }
  const int start = centreX - static_cast<int>(std::lround(pen / 2));
  for (std::size_t i = 0; i < glyphs.size(); ++i) {
    const engine::RenderedGlyph& glyph = rendered[i];
    // Pens stay fractional until here, so rounding errors do not add up along the line.
    const int left = start + static_cast<int>(std::lround(pens[i])) + glyph.bearing.x;
    const int top = baseline - glyph.bearing.y;
    for (int row = 0; row < glyph.size.y; ++row) {
      for (int column = 0; column < glyph.size.x; ++column) {
        const int x = left + column, y = top + row;
        // Text over the picture's edge is clipped pixel by pixel.
        if (x < 0 || y < 0 || x >= picture.width || y >= picture.height) continue;
        const float a = glyph.coverage[static_cast<std::size_t>(row) * glyph.size.x + column] / 255.0f;
        std::uint8_t* pixel = &picture.pixels[(static_cast<std::size_t>(y) * picture.width + x) * 4];
        // Only the three colour channels blend; the picture's alpha is left as it was.
        for (int c = 0; c < 3; ++c)
          pixel[c] = static_cast<std::uint8_t>(std::lround(pixel[c] * (1 - a) + color[c] * a));
      }
    }
  }
}

}  // namespace thing_sheet
