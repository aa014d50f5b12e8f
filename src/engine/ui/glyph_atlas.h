#pragma once
// GlyphAtlas: one coverage (single channel) image holding the glyphs texts need, rendered on
// first use at the exact pixel size they are drawn at, so screen text maps texel to pixel.
// When it is full it says so; the UI then clears it and builds the frame again.

#include <cstdint>
#include <glm/vec2.hpp>
#include <unordered_map>
#include <vector>

namespace engine {

class Font;

/// A glyph's place in the atlas and its metrics.
struct Glyph {
  glm::ivec2 size{0};     ///< bitmap size in pixels (0 for a space)
  glm::ivec2 bearing{0};  ///< from the pen to the bitmap's top-left pixel: x right, y up
  float advance = 0.0f;   ///< pen movement in pixels
  glm::vec2 uvMin{0.0f};  ///< texture coordinate of the bitmap's lower-left corner
  glm::vec2 uvMax{0.0f};  ///< texture coordinate of its upper-right corner
};

class GlyphAtlas {
 public:
  /// An empty square atlas of `size` pixels.
  explicit GlyphAtlas(int size = 1024);

  /// The glyph at that pixel size, rendering it on a miss. When the atlas is full the glyph
  /// keeps its metrics but gets no bitmap, and overflowed() turns true.
  const Glyph& Get(Font& font, unsigned glyphIndex, int pixelSize);
  /// Forgets every glyph (their uv become stale: layouts check generation()).
  void Clear();

  int size() const { return size_; }                                   ///< width and height in pixels
  const std::vector<std::uint8_t>& pixels() const { return pixels_; }  ///< rows top first
  std::uint64_t version() const { return version_; }         ///< grows with every change of the pixels
  std::uint64_t generation() const { return generation_; }   ///< grows with every Clear
  bool overflowed() const { return overflowed_; }            ///< a glyph found no room since the last Clear
  std::size_t glyphCount() const { return glyphs_.size(); }  ///< glyphs rendered since the last Clear

 private:
  struct Key {
    int font;
    unsigned glyph;
    int size;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    std::size_t operator()(const Key& k) const {
      return (static_cast<std::size_t>(k.font) * 1000003u) ^ (static_cast<std::size_t>(k.glyph) * 7919u) ^
             static_cast<std::size_t>(k.size);
    }
  };

  int size_;
  std::vector<std::uint8_t> pixels_;
  std::unordered_map<Key, Glyph, KeyHash> glyphs_;
  int penX_ = 1, penY_ = 1, shelf_ = 0;
  std::uint64_t version_ = 1;
  std::uint64_t generation_ = 1;
  bool overflowed_ = false;
};

}  // namespace engine
