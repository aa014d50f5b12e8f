/*
 * Lays out a string in pixels and emits it as quads in canvas units. Populate calls Layout, which
 * returns the cached result while the key is equal and otherwise decodes the text, picks a pixel
 * size and lays it out anew. The atlas generation is part of the key, so glyph coordinates from an
 * earlier generation are not reused.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/ui/image_geometry.h"
#include "engine/ui/utf8.h"

namespace engine {

void Text::Reflect(FieldVisitor& v) {
  Graphic::Reflect(v);
  v.Field("text", text);
  v.Field("fontSize", fontSize);
  v.Field("fontStyle", fontStyle);
  v.Field("alignment", alignment);
  v.Field("wrap", wrap);
  v.Field("bestFit", bestFit);
  v.Field("minSize", minSize);
  v.Field("maxSize", maxSize);
  v.Field("lineSpacing", lineSpacing);
}

int Text::PixelSize(float rasterScale) const {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(fontSize) * rasterScale)));
}

// The returned reference is to layout_, which the next call with other inputs overwrites.
const TextLayout& Text::Layout(glm::vec2 size, float rasterScale, FontLibrary& fonts) {
  Font* font = fonts.Get(fontStyle);
  GlyphAtlas& atlas = fonts.atlas();
  const Key key{text,        fontSize,    minSize, maxSize, bestFit,           wrap, fontStyle, alignment,
                lineSpacing, rasterScale, size,    font,    atlas.generation()};
  if (cached_ && key == cacheKey_) return layout_;
  cacheKey_ = key;
  cached_ = true;
  layout_ = TextLayout{};
  // The empty result is cached too; the font pointer in the key brings a new layout once a font is
  // found.
  if (!font) return layout_;
  const std::u32string codepoints = DecodeUtf8(text);
  TextLayoutSettings settings;
  settings.box = size * rasterScale;
  settings.alignment = alignment;
  settings.wrap = wrap;
  settings.lineSpacing = lineSpacing;
  settings.pixelSize = PixelSize(rasterScale);
  if (bestFit) {
    const auto toPixels = [&](int units) {
      return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * rasterScale)));
    };
    settings.pixelSize =
        BestFitSize(codepoints, *font, atlas, settings, toPixels(minSize), toPixels(maxSize));
  }
  layout_ = LayoutText(codepoints, *font, atlas, settings);
  // Rendering glyphs may have filled the atlas; the key then names a generation about to end.
  cacheKey_.generation = atlas.generation();
  return layout_;
}

void Text::Populate(const GraphicContext& context, std::vector<UIVertex>& out) {
  if (text.empty() || !context.fonts) return;
  const float scale = context.rasterScale > 0.0f ? context.rasterScale : 1.0f;
  const TextLayout& layout = Layout(context.rect.size, scale, *context.fonts);
  // Colour is applied here and is no part of the key, so a colour change needs no new layout.
  const glm::vec4 c = displayColor();
  for (const PlacedGlyph& g : layout.glyphs) {
    // Glyph positions are in pixels, so dividing by scale returns them to units: at scale 2, pixel
    // 30 is unit 15.
    AppendQuad(out, context.rect.min + g.min / scale, context.rect.min + g.max / scale, g.uvMin, g.uvMax, c,
               UITexture::Glyphs);
  }
}

}  // namespace engine
