/*
 * Turns a string into positioned glyph quads in three passes: measure each character into items,
 * cut the items into line ranges, then align the block and each line and place the glyphs.
 * Measuring and placing both ask the atlas for glyphs at one pixel size, so laying out text also
 * fills the atlas. The size search repeats the whole layout for each candidate and reads only
 * whether it fits.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font.h"

namespace engine {
namespace {

bool IsSpace(char32_t c) {
  return c == U' ' || c == U'\t' || c == 0x00A0;
}

struct Item {
  char32_t codepoint;
  unsigned glyph;
  float advance;  // the glyph's own pen movement
  float kern;     // kerning to the previous item, applied when both are on one line
};

struct LineRange {
  std::size_t begin, end;  // items; end excludes the trailing spaces and the break
  float width;
};

}  // namespace

TextLayout LayoutText(const std::u32string& text, Font& font, GlyphAtlas& atlas,
                      const TextLayoutSettings& settings) {
  TextLayout layout;
  layout.pixelSize = std::max(settings.pixelSize, 1);
  const int px = layout.pixelSize;
  const FontMetrics metrics = font.Metrics(px);

  std::vector<Item> items;
  items.reserve(text.size());
  for (char32_t c : text) {
    const char32_t shown = c == U'\t' ? U' ' : c;
    // A newline keeps an item, with glyph 0 and no advance, so item indices match text indices.
    const unsigned g = c == U'\n' ? 0u : font.GlyphIndex(shown);
    const float kern = items.empty() ? 0.0f : font.Kerning(items.back().glyph, g, px);
    items.push_back({c, g, c == U'\n' ? 0.0f : atlas.Get(font, g, px).advance, kern});
  }

  // Break into lines.
  std::vector<LineRange> lines;
  const float limit = settings.wrap ? settings.box.x : 1e30f;
  const auto advanceAt = [&](std::size_t i, std::size_t lineStart) {
    // Kerning is dropped at a line start, where the previous glyph sits on another line.
    return items[i].advance + (i > lineStart ? items[i].kern : 0.0f);
  };
  const auto addLine = [&](std::size_t begin, std::size_t end) {
    while (end > begin && IsSpace(items[end - 1].codepoint)) --end;
    float w = 0.0f;
    for (std::size_t k = begin; k < end; ++k) w += advanceAt(k, begin);
    lines.push_back({begin, end, w});
  };
  std::size_t start = 0, i = 0;
  std::size_t lastBreak = 0;  // where a line would start after the latest run of spaces
  float x = 0.0f;
  while (i < items.size()) {
    const char32_t c = items[i].codepoint;
    if (c == U'\n') {
      addLine(start, i);
      start = i + 1;
      i = start;
      x = 0.0f;
      lastBreak = start;
      continue;
    }
    const float advance = advanceAt(i, start);
    // Spaces may run past the limit, since addLine trims them. Requiring i > start leaves at least
    // one item on each wrapped line, so the loop advances even in a box narrower than a glyph.
    if (!IsSpace(c) && x + advance > limit + 0.01f && i > start) {
      // The word in progress moves to the next line; a word alone on its line breaks here.
      const std::size_t next = lastBreak > start ? lastBreak : i;
      // With advances of 10 and a limit of 40, "ab cd" overflows at d; next is 3, so this line is
      // "ab", width 20, and scanning restarts at c.
      addLine(start, next);
      start = next;
      i = start;
      x = 0.0f;
      lastBreak = start;
      continue;
    }
    x += advance;
    ++i;
    if (IsSpace(c)) lastBreak = i;
  }
  // Runs even for empty text, so lines is never empty and lines.size() - 1 below cannot wrap
  // around.
  addLine(start, items.size());

  // Vertical placement of the block, then each line.
  const float lineHeight = metrics.lineHeight * settings.lineSpacing;
  const float blockHeight =
      metrics.ascender - metrics.descender + lineHeight * static_cast<float>(lines.size() - 1);
  // MiddleRight is 5: row 5 / 3 = 1, column 5 % 3 = 2.
  const int row = static_cast<int>(settings.alignment) / 3;
  const int column = static_cast<int>(settings.alignment) % 3;
  const float boxH = settings.box.y, boxW = settings.box.x;
  float top = boxH;                                 // upper
  // A box of 100 and a block of 40 give top 70, leaving 30 above and below.
  if (row == 1) top = (boxH + blockHeight) * 0.5f;  // middle
  if (row == 2) top = blockHeight;                  // lower
  float widest = 0.0f;
  for (std::size_t l = 0; l < lines.size(); ++l) {
    const LineRange& range = lines[l];
    TextLine line;
    line.width = range.width;
    line.baseline = std::round(top - metrics.ascender - lineHeight * static_cast<float>(l));
    line.left = column == 0 ? 0.0f : column == 1 ? (boxW - range.width) * 0.5f : boxW - range.width;
    line.left = std::round(line.left);
    line.firstGlyph = layout.glyphs.size();
    float pen = line.left;
    for (std::size_t k = range.begin; k < range.end; ++k) {
      const Item& item = items[k];
      const Glyph& g = atlas.Get(font, item.glyph, px);
      if (g.size.x > 0 && !IsSpace(item.codepoint)) {
        PlacedGlyph placed;
        // Only the quad is rounded; pen keeps its fraction, so rounding errors do not add up along
        // the line.
        const float originX = std::round(pen);
        placed.min = {originX + static_cast<float>(g.bearing.x),
                      line.baseline + static_cast<float>(g.bearing.y - g.size.y)};
        placed.max = placed.min + glm::vec2(g.size);
        placed.uvMin = g.uvMin;
        placed.uvMax = g.uvMax;
        placed.codepoint = item.codepoint;
        placed.glyphIndex = item.glyph;
        placed.line = static_cast<int>(l);
        layout.glyphs.push_back(placed);
      }
      pen += advanceAt(k, range.begin);
    }
    line.glyphCount = layout.glyphs.size() - line.firstGlyph;
    widest = std::max(widest, range.width);
    layout.lines.push_back(line);
  }
  layout.extent = {widest, blockHeight};
  layout.fits = blockHeight <= boxH + 0.5f && (settings.wrap || widest <= boxW + 0.5f);
  layout.atlasGeneration = atlas.generation();
  return layout;
}

// Bisection, which relies on larger sizes not fitting once a smaller one fails. For 10 to 20 with
// 16 the largest fit, it tries 15, 18, 16, 17 and returns 16.
int BestFitSize(const std::u32string& text, Font& font, GlyphAtlas& atlas, TextLayoutSettings settings,
                int minSize, int maxSize) {
  int lo = std::max(1, std::min(minSize, maxSize)), hi = std::max(minSize, maxSize);
  int best = lo;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    settings.pixelSize = mid;
    if (LayoutText(text, font, atlas, settings).fits) {
      best = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return best;
}

}  // namespace engine
