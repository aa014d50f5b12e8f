#pragma once
// Font: one FreeType face (DejaVu Sans or its bold cut), asked for glyph indices, metrics,
// kerning and rendered coverage bitmaps at whole pixel sizes. FontLibrary owns the faces the UI
// uses; a missing font file logs one line, the other face stands in for it, and with neither
// texts lay out nothing (the game goes on without them).

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/glyph_atlas.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;

namespace engine {

/// The cut of the text face.
enum class FontStyle {
  Normal = 0,  ///< DejaVuSans.ttf
  Bold = 1,    ///< DejaVuSans-Bold.ttf
};

/// Line metrics at one pixel size, in pixels (y up: the descender is negative).
struct FontMetrics {
  float ascender = 0.0f;    ///< baseline to the top of the tallest letters
  float descender = 0.0f;   ///< baseline to the bottom of descenders (negative)
  float lineHeight = 0.0f;  ///< baseline to baseline
};

/// One glyph rendered as coverage.
struct RenderedGlyph {
  glm::ivec2 size{0};                  ///< bitmap width and rows
  glm::ivec2 bearing{0};               ///< from the pen to the bitmap's top-left pixel: x right, y up
  float advance = 0.0f;                ///< pen movement in pixels (unrounded)
  std::vector<std::uint8_t> coverage;  ///< rows top first, `size.x` bytes each
};

class Font {
 public:
  /// Opens a face; nullptr with `error` set when the file cannot be read as a font.
  static std::unique_ptr<Font> Load(FT_LibraryRec_* library, const std::filesystem::path& path,
                                    std::string& error);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The glyph for a code point; 0 (the face's missing-glyph box) when the face has none.
  unsigned GlyphIndex(char32_t codepoint) const;
  FontMetrics Metrics(int pixelSize);  ///< line metrics at that size
  /// The horizontal kerning between two glyphs in pixels (0 when the face has no kerning).
  float Kerning(unsigned left, unsigned right, int pixelSize);
  /// Renders a glyph; false when FreeType refuses it.
  bool Render(unsigned glyph, int pixelSize, RenderedGlyph& out);
  /// A number unique to this face in the process, for glyph cache keys.
  int id() const { return id_; }
  const std::string& familyName() const { return family_; }  ///< as the file names it
  const std::string& styleName() const { return style_; }    ///< "Book", "Bold", ...

 private:
  Font() = default;
  void SetSize(int pixelSize);
  FT_FaceRec_* face_ = nullptr;
  int size_ = 0;
  int id_ = 0;
  bool kerning_ = false;
  std::string family_, style_;
};

class FontLibrary {
 public:
  /// The process-wide library with the faces of VACUVIA_FONT_DIR and the shared glyph atlas.
  static FontLibrary& Global();

  /// Faces from VACUVIA_FONT_DIR and a glyph atlas of `atlasSize` pixels square.
  explicit FontLibrary(int atlasSize = 2048);
  ~FontLibrary();
  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

  /// The face of a style (loaded on first use); the other style when its file is missing;
  /// nullptr when neither can be loaded.
  Font* Get(FontStyle style);
  /// Looks for the font files in another folder from now on (faces load again on next use).
  void SetDirectory(std::filesystem::path directory);
  const std::filesystem::path& directory() const {
    return directory_;
  }  ///< where the font files are looked for
  /// The atlas every text's glyphs are rendered into.
  GlyphAtlas& atlas() { return atlas_; }

 private:
  Font* Load(FontStyle style);

  FT_LibraryRec_* library_ = nullptr;
  std::filesystem::path directory_;
  std::unique_ptr<Font> faces_[2];
  bool tried_[2] = {false, false};
  bool warnedNone_ = false;
  GlyphAtlas atlas_;
};

}  // namespace engine
