#pragma once
// Text: a UTF-8 string drawn with the UI font in the element's rect. Glyphs are rendered at the
// size they appear on the screen (font size times the canvas scale), so overlay text is crisp
// on every window shape. Sizes are canvas units; best fit picks the largest size in
// [minSize, maxSize] that fits. Texts do not catch the pointer unless raycastTarget is set.

#include <cstdint>
#include <string>

#include "engine/ui/font.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text_layout.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;                              ///< UTF-8
  int fontSize = 40;                             ///< canvas units
  FontStyle fontStyle = FontStyle::Normal;       ///< Bold draws with the bold face
  TextAnchor alignment = TextAnchor::UpperLeft;  ///< place in the rect
  bool wrap = true;                              ///< break lines at the rect's width
  bool bestFit = false;                          ///< shrink (or grow) to fit the rect
  int minSize = 10;                              ///< best fit: smallest size
  int maxSize = 80;                              ///< best fit: largest size
  float lineSpacing = 1.0f;                      ///< multiplies the face's line height

  Text() { raycastTarget = false; }  ///< labels let the pointer through to their control
  void Reflect(FieldVisitor& v) override;
  void Populate(const GraphicContext& context, std::vector<UIVertex>& out) override;

  /// The layout for a rect of `size` units drawn at `rasterScale` pixels per unit (cached while
  /// nothing it depends on changes). Empty when no font could be loaded.
  const TextLayout& Layout(glm::vec2 size, float rasterScale, FontLibrary& fonts);
  /// The glyph pixel size used at `rasterScale` (before best fit).
  int PixelSize(float rasterScale) const;

 private:
  struct Key {
    std::string text;
    int fontSize, minSize, maxSize;
    bool bestFit, wrap;
    FontStyle style;
    TextAnchor alignment;
    float lineSpacing, rasterScale;
    glm::vec2 size;
    const Font* font;
    std::uint64_t generation;
    bool operator==(const Key&) const = default;
  };
  Key cacheKey_{};
  bool cached_ = false;
  TextLayout layout_;
};

}  // namespace engine
