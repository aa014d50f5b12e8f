#pragma once
// Text layout: code points to glyph quads in a box, in pixels at the size the glyphs are
// rendered. Lines break at spaces when wrapping (a word longer than the box breaks between
// letters) and at '\n' always; each line is aligned on its own, the block as a whole.

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "engine/ui/glyph_atlas.h"

namespace engine {

class Font;

/// Where text sits in its rect: vertical (upper, middle, lower) then horizontal (left, center, right).
enum class TextAnchor {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};

/// What to lay out and where.
struct TextLayoutSettings {
  int pixelSize = 32;                            ///< glyph size in pixels
  glm::vec2 box{0.0f};                           ///< the rect in pixels
  TextAnchor alignment = TextAnchor::UpperLeft;  ///< place in the box
  bool wrap = true;                              ///< break lines to fit the box width
  float lineSpacing = 1.0f;                      ///< multiplies the face's line height
};

/// One glyph placed: its quad in box pixels (origin at the box's lower left, y up).
struct PlacedGlyph {
  glm::vec2 min{0.0f}, max{0.0f};      ///< the quad's corners
  glm::vec2 uvMin{0.0f}, uvMax{0.0f};  ///< its atlas coordinates (lower left, upper right)
  char32_t codepoint = 0;              ///< the character it shows
  unsigned glyphIndex = 0;             ///< 0: the face has no glyph for it (drawn as its box)
  int line = 0;                        ///< index into TextLayout::lines
};

/// One laid-out line.
struct TextLine {
  std::size_t firstGlyph = 0, glyphCount = 0;  ///< range in TextLayout::glyphs (visible glyphs only)
  float width = 0.0f;                          ///< pixels, trailing spaces excluded
  float left = 0.0f;                           ///< x of the line start after alignment
  float baseline = 0.0f;                       ///< y of the baseline
};

/// The result: glyph quads, lines and the block's extent.
struct TextLayout {
  std::vector<PlacedGlyph> glyphs;    ///< visible glyphs in reading order
  std::vector<TextLine> lines;        ///< from the top
  glm::vec2 extent{0.0f};             ///< widest line and block height, pixels
  int pixelSize = 0;                  ///< the glyph size used
  bool fits = true;                   ///< the block fits the box (height, and width when not wrapping)
  std::uint64_t atlasGeneration = 0;  ///< the glyph atlas generation the uv belong to
};

/// Lays out `text`. Glyph bitmaps are rendered into `atlas` as needed.
TextLayout LayoutText(const std::u32string& text, Font& font, GlyphAtlas& atlas,
                      const TextLayoutSettings& settings);

/// The largest whole size in [minSize, maxSize] whose layout fits the box (minSize when none does).
int BestFitSize(const std::u32string& text, Font& font, GlyphAtlas& atlas, TextLayoutSettings settings,
                int minSize, int maxSize);

}  // namespace engine
