#include "engine/ui/glyph_atlas.h"

#include <algorithm>

#include "engine/ui/font.h"

namespace engine {
namespace {
// Empty texels between glyphs, so bilinear filtering never reads a neighbour.
constexpr int kGap = 2;
}  // namespace

GlyphAtlas::GlyphAtlas(int size)
    : size_(size), pixels_(static_cast<std::size_t>(size) * static_cast<std::size_t>(size), 0) {}

void GlyphAtlas::Clear() {
  glyphs_.clear();
  std::fill(pixels_.begin(), pixels_.end(), 0);
  penX_ = penY_ = 1;
  shelf_ = 0;
  overflowed_ = false;
  ++version_;
  ++generation_;
}

const Glyph& GlyphAtlas::Get(Font& font, unsigned glyphIndex, int pixelSize) {
  const Key key{font.id(), glyphIndex, pixelSize};
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;

  Glyph glyph;
  RenderedGlyph rendered;
  if (font.Render(glyphIndex, pixelSize, rendered)) {
    glyph.advance = rendered.advance;
    glyph.bearing = rendered.bearing;
    const glm::ivec2 s = rendered.size;
    if (s.x > 0 && s.y > 0) {
      if (penX_ + s.x + kGap > size_) {
        penX_ = 1;
        penY_ += shelf_ + kGap;
        shelf_ = 0;
      }
      if (penY_ + s.y + kGap > size_ || s.x + 2 * kGap > size_) {
        overflowed_ = true;  // metrics stay right; the bitmap waits for the next Clear
      } else {
        for (int row = 0; row < s.y; ++row) {
          std::copy_n(rendered.coverage.begin() + static_cast<std::ptrdiff_t>(row) * s.x, s.x,
                      pixels_.begin() + static_cast<std::ptrdiff_t>(penY_ + row) * size_ + penX_);
        }
        glyph.size = s;
        const auto fsize = static_cast<float>(size_);
        glyph.uvMin = {static_cast<float>(penX_) / fsize, static_cast<float>(penY_ + s.y) / fsize};
        glyph.uvMax = {static_cast<float>(penX_ + s.x) / fsize, static_cast<float>(penY_) / fsize};
        penX_ += s.x + kGap;
        shelf_ = std::max(shelf_, s.y);
        ++version_;
      }
    }
  }
  // A glyph that found no room is not remembered, so it is tried again after a Clear.
  if (overflowed_ && glyph.size.x == 0 && rendered.size.x > 0) {
    static Glyph scratch;
    scratch = glyph;
    return scratch;
  }
  return glyphs_.emplace(key, glyph).first->second;
}

}  // namespace engine
