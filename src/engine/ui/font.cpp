/*
 * Loads font faces through FreeType and turns glyphs into coverage bitmaps with one byte per
 * pixel. FontLibrary owns the FreeType instance and one face per style, loaded on first request,
 * with the other style as fallback. A face holds one pixel size at a time, so Metrics, Kerning and
 * Render each set theirs first, and text that alternates between sizes pays for a resize at each
 * change.
 */
#include "engine/ui/font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>

#include "engine/core/log.h"

namespace engine {
namespace {

int NextFontId() {
  static int next = 1;
  return next++;
}

const char* FileOf(FontStyle style) {
  return style == FontStyle::Bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
}

}  // namespace

std::unique_ptr<Font> Font::Load(FT_LibraryRec_* library, const std::filesystem::path& path,
                                 std::string& error) {
  if (!library) {
    error = "FreeType did not start";
    return nullptr;
  }
  FT_Face face = nullptr;
  const FT_Error status = FT_New_Face(library, path.c_str(), 0, &face);
  if (status != 0) {
    error = status == FT_Err_Cannot_Open_Resource ? "the file cannot be opened"
                                                  : "the file is not a font FreeType reads";
    return nullptr;
  }
  // FreeType selects a Unicode charmap by itself when the face has one; without any charmap
  // GlyphIndex returns 0, the missing glyph.
  if (!face->charmap) FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  std::unique_ptr<Font> font(new Font());
  font->face_ = face;
  font->id_ = NextFontId();
  font->kerning_ = FT_HAS_KERNING(face);
  // FreeType may leave either name null, which a std::string cannot be assigned from.
  font->family_ = face->family_name ? face->family_name : "";
  font->style_ = face->style_name ? face->style_name : "";
  return font;
}

Font::~Font() {
  if (face_) FT_Done_Face(face_);
}

void Font::SetSize(int pixelSize) {
  if (pixelSize == size_) return;
  FT_Set_Pixel_Sizes(face_, 0, static_cast<FT_UInt>(std::max(pixelSize, 1)));
  // Keeps the size as requested, not as clamped, so a repeated request for 0 still matches the
  // early return above.
  size_ = pixelSize;
}

unsigned Font::GlyphIndex(char32_t codepoint) const {
  return FT_Get_Char_Index(face_, static_cast<FT_ULong>(codepoint));
}

FontMetrics Font::Metrics(int pixelSize) {
  SetSize(pixelSize);
  const FT_Size_Metrics& m = face_->size->metrics;
  // FreeType gives these in 1/64 pixel: an ascender of 1184 is 18.5 pixels. The descender is
  // normally negative, below the baseline.
  return {static_cast<float>(m.ascender) / 64.0f, static_cast<float>(m.descender) / 64.0f,
          static_cast<float>(m.height) / 64.0f};
}

float Font::Kerning(unsigned left, unsigned right, int pixelSize) {
  if (!kerning_ || left == 0 || right == 0) return 0.0f;
  SetSize(pixelSize);
  FT_Vector delta{0, 0};
  // Unfitted kerning is not rounded to whole pixels, so a delta of -48 comes out as -0.75.
  if (FT_Get_Kerning(face_, left, right, FT_KERNING_UNFITTED, &delta) != 0) return 0.0f;
  return static_cast<float>(delta.x) / 64.0f;
}

bool Font::Render(unsigned glyph, int pixelSize, RenderedGlyph& out) {
  SetSize(pixelSize);
  // Light hinting fits stems to the pixel grid vertically only: crisp, with the face's own widths.
  if (FT_Load_Glyph(face_, glyph, FT_LOAD_DEFAULT | FT_LOAD_TARGET_LIGHT) != 0) return false;
  // The face has a single glyph slot that the next load overwrites, hence the copy into out.
  FT_GlyphSlot slot = face_->glyph;
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return false;
  const FT_Bitmap& bitmap = slot->bitmap;
  out.size = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows)};
  out.bearing = {slot->bitmap_left, slot->bitmap_top};
  // The unhinted advance in 16.16 fixed point: 688128 / 65536 is 10.5 pixels.
  out.advance = static_cast<float>(slot->linearHoriAdvance) / 65536.0f;
  out.coverage.assign(static_cast<std::size_t>(out.size.x) * static_cast<std::size_t>(out.size.y), 0);
  for (int row = 0; row < out.size.y; ++row) {
    // Rows lie pitch bytes apart, which can exceed the width; copying row by row leaves the
    // padding out. A blank glyph such as a space has no rows and still succeeds, with its advance
    // set.
    const unsigned char* src = bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch;
    std::copy(src, src + out.size.x, out.coverage.begin() + static_cast<std::ptrdiff_t>(row) * out.size.x);
  }
  return true;
}

FontLibrary& FontLibrary::Global() {
  // Full-HD screens with several dialogs over the menu need more room than the default.
  static FontLibrary library(2048);
  return library;
}

FontLibrary::FontLibrary(int atlasSize) : directory_(VACUVIA_FONT_DIR), atlas_(atlasSize) {
  if (FT_Init_FreeType(&library_) != 0) {
    library_ = nullptr;
    log::Error("Fonts: FreeType did not start; texts are not drawn");
  }
}

FontLibrary::~FontLibrary() {
  // Faces go before the library, because FT_Done_FreeType also frees faces still open and their
  // destructors would then free them again.
  faces_[0].reset();
  faces_[1].reset();
  if (library_) FT_Done_FreeType(library_);
}

void FontLibrary::SetDirectory(std::filesystem::path directory) {
  directory_ = std::move(directory);
  // Destroys the loaded fonts, so pointers handed out by Get are dangling from here on.
  faces_[0].reset();
  faces_[1].reset();
  tried_[0] = tried_[1] = false;
  warnedNone_ = false;
  atlas_.Clear();
}

Font* FontLibrary::Load(FontStyle style) {
  const auto i = static_cast<std::size_t>(style);
  if (!tried_[i]) {
    // Set before the attempt, so a face that fails is logged once and not tried again until
    // SetDirectory resets the flag.
    tried_[i] = true;
    const std::filesystem::path path = directory_ / FileOf(style);
    std::string error;
    faces_[i] = Font::Load(library_, path, error);
    if (!faces_[i])
      log::Error("Fonts: {} cannot be loaded ({}); another face stands in", path.string(), error);
  }
  return faces_[i].get();
}

Font* FontLibrary::Get(FontStyle style) {
  if (Font* font = Load(style)) return font;
  const FontStyle other = style == FontStyle::Bold ? FontStyle::Normal : FontStyle::Bold;
  if (Font* font = Load(other)) return font;
  if (!warnedNone_) {
    warnedNone_ = true;
    log::Error("Fonts: no font could be loaded from {}; texts are not drawn", directory_.string());
  }
  return nullptr;
}

}  // namespace engine
