// Text: UTF-8 to glyphs of the real face, line breaking at the box width, alignment, best fit,
// the bold face, and a missing font that only costs one log line.

#include <gmock/gmock.h>

#include <filesystem>

#include "engine/ui/font.h"
#include "engine/ui/text.h"
#include "engine/ui/text_layout.h"
#include "engine/ui/utf8.h"
#include "ui_fixture.h"

namespace {

using engine::DecodeUtf8;
using engine::TextAnchor;
using engine::TextLayout;
using engine::TextLayoutSettings;

// Checks text at three depths: decoding UTF-8 alone, laying out code points with a real face, and
// drawing a Text component through a canvas. Lay is the short way into the layout, from a UTF-8
// string to placed glyphs and lines in pixels, with y growing upwards from the bottom of the box.
// The component tests build whole meshes instead, where canvas scale, pixel snapping and the glyph
// atlas come into play. Most tests share the global font library, so a test that changes it has to
// put it back.
class TextLayoutTest : public ::testing::Test {
 protected:
  engine::FontLibrary& fonts = engine::FontLibrary::Global();
  // Initialised from `fonts`, so it has to stay declared after it. The pointer is dereferenced at
  // once, which makes a loadable Normal face a precondition of these tests.
  engine::Font& font = *fonts.Get(engine::FontStyle::Normal);

  TextLayout Lay(const std::string& text, glm::vec2 box, TextAnchor alignment = TextAnchor::UpperLeft,
                 bool wrap = true, int size = 32) {
    TextLayoutSettings s;
    s.pixelSize = size;
    s.box = box;
    s.alignment = alignment;
    s.wrap = wrap;
    return engine::LayoutText(DecodeUtf8(text), font, fonts.atlas(), s);
  }
  // Collects a line's letters in glyph order. Spaces produce no glyph, so "one two" comes back as
  // "onetwo".
  static std::string LineText(const TextLayout& layout, int line) {
    std::u32string out;
    for (const auto& g : layout.glyphs) {
      if (g.line == line) out.push_back(g.codepoint);
    }
    std::string utf8;
    for (char32_t c : out) utf8.push_back(static_cast<char>(c));  // ASCII in these cases
    return utf8;
  }
};

TEST(Utf8, DecodesUmlautsAndReplacesBrokenBytes) {
  // The literal is split because "e" is a hex digit: written together, \x9Fe would be read as one
  // longer escape.
  EXPECT_EQ(DecodeUtf8("Gr\xC3\xBC\xC3\x9F"
                       "e"),
            U"Grüße");
  EXPECT_EQ(DecodeUtf8("\xE2\x82\xAC 5"), U"€ 5");
  // A lead byte with no continuation gives one replacement character. In the two cases below, each
  // byte of the malformed sequence is replaced separately, and decoding picks up again at the "!".
  EXPECT_EQ(DecodeUtf8("a\xC3"), U"a\uFFFD") << "cut short";
  EXPECT_EQ(DecodeUtf8("\xC0\xAF!"), U"\uFFFD\uFFFD!") << "overlong form";
  EXPECT_EQ(DecodeUtf8("\xED\xA0\x80"), U"\uFFFD\uFFFD\uFFFD") << "a surrogate";
}

TEST_F(TextLayoutTest, AccentsAndUmlautsHaveRealGlyphsNotTheMissingBox) {
  const std::string text = "ÄÖÜäöüß éèêëàâçñ ÅØÆ ŁŚŻ €";
  for (char32_t c : DecodeUtf8(text)) {
    if (c == U' ') continue;
    // Index 0 is the glyph a face shows for characters it lacks.
    EXPECT_NE(font.GlyphIndex(c), 0u) << "U+" << std::hex << static_cast<unsigned>(c);
  }
  const TextLayout layout = Lay("Größe", {1000, 100});
  ASSERT_EQ(layout.glyphs.size(), 5u);
  // The umlaut's dots reach above the plain o: its glyph is not the o's.
  const TextLayout plain = Lay("o", {1000, 100});
  const auto& o = plain.glyphs.at(0);
  const auto& oUmlaut = layout.glyphs.at(2);
  EXPECT_GT(oUmlaut.max.y - oUmlaut.min.y, o.max.y - o.min.y);
}

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBoxWidth) {
  const TextLayout narrow = Lay("one two three four five six", {220, 400});
  ASSERT_GT(narrow.lines.size(), 1u);
  for (const auto& line : narrow.lines) EXPECT_LE(line.width, 220.0f);
  // Glyph corners get one pixel of slack over the measured line width.
  for (const auto& g : narrow.glyphs) EXPECT_LE(g.max.x, 221.0f);
  // Whole words move: each line holds whole words, in order, and no letter is lost.
  const std::vector<std::string> words = {"one", "two", "three", "four", "five", "six"};
  // Runs on across the lines. For a line "onetwo" the loop strips "one", then "two", and leaves
  // nothing; letters left over mean the line broke inside a word. Reaching words.size() at the end
  // proves that no word was dropped.
  std::size_t next = 0;
  for (int l = 0; l < static_cast<int>(narrow.lines.size()); ++l) {
    std::string rest = LineText(narrow, l);
    while (next < words.size() && rest.rfind(words[next], 0) == 0) rest.erase(0, words[next++].size());
    EXPECT_TRUE(rest.empty()) << "line " << l << " ends inside a word: " << LineText(narrow, l);
  }
  EXPECT_EQ(next, words.size());

  const TextLayout wide = Lay("one two three four five six", {2000, 400});
  EXPECT_EQ(wide.lines.size(), 1u);
  const TextLayout unwrapped = Lay("one two three four five six", {220, 400}, TextAnchor::UpperLeft, false);
  EXPECT_EQ(unwrapped.lines.size(), 1u);
  EXPECT_FALSE(unwrapped.fits) << "too wide for its box without wrapping";

  // The lines are "a", "b", an empty one and "c".
  const TextLayout forced = Lay("a\nb\n\nc", {2000, 400});
  EXPECT_EQ(forced.lines.size(), 4u) << "every newline breaks, an empty line included";
  const TextLayout longWord = Lay("Staubsaugerroboter", {120, 400});
  EXPECT_GT(longWord.lines.size(), 1u) << "a word wider than the box breaks between letters";
  for (const auto& line : longWord.lines) EXPECT_LE(line.width, 120.0f);
}

TEST_F(TextLayoutTest, AlignmentPlacesLinesAndTheBlock) {
  const glm::vec2 box(600, 300);
  const TextLayout left = Lay("Hi", box, TextAnchor::UpperLeft);
  const TextLayout centre = Lay("Hi", box, TextAnchor::MiddleCenter);
  const TextLayout right = Lay("Hi", box, TextAnchor::LowerRight);
  const float w = left.lines[0].width;
  EXPECT_EQ(left.lines[0].left, 0.0f);
  EXPECT_NEAR(centre.lines[0].left, (box.x - w) / 2.0f, 0.5f);
  EXPECT_NEAR(right.lines[0].left, box.x - w, 0.5f);
  // Top: the first line hangs from the top; bottom: the last descender rests on the bottom.
  const engine::FontMetrics m = font.Metrics(32);
  // The descender is negative, so -descender is the height of the baseline above the bottom. As an
  // example, an ascender of 30 and a descender of -8 give baselines of 270 at the top and 8 at the
  // bottom. Centred, the block is 38 high, its top lies at (300 + 38) / 2 = 169 and its baseline
  // at 139.
  EXPECT_NEAR(left.lines[0].baseline, box.y - m.ascender, 0.5f);
  EXPECT_NEAR(right.lines[0].baseline, -m.descender, 0.5f);
  EXPECT_NEAR(centre.lines[0].baseline, (box.y + (m.ascender - m.descender)) / 2.0f - m.ascender, 0.5f);
  // Each line of a block is aligned on its own.
  const TextLayout two = Lay("Wide line\nab", box, TextAnchor::UpperCenter);
  // The shorter second line starts further right when centred. Its baseline is lower by one line
  // height, so the difference is taken first minus second.
  EXPECT_GT(two.lines[1].left, two.lines[0].left);
  EXPECT_NEAR(two.lines[0].baseline - two.lines[1].baseline, m.lineHeight, 0.5f);
}

TEST_F(TextLayoutTest, BestFitPicksTheLargestSizeThatFits) {
  TextLayoutSettings s;
  s.box = {300, 80};
  const std::u32string text = DecodeUtf8("Level complete");
  // Proved from both sides: the chosen size fits and the next one does not. This needs an answer
  // below the limit of 200, which the box height of 80 ensures.
  const int size = engine::BestFitSize(text, font, fonts.atlas(), s, 8, 200);
  s.pixelSize = size;
  EXPECT_TRUE(engine::LayoutText(text, font, fonts.atlas(), s).fits);
  s.pixelSize = size + 1;
  EXPECT_FALSE(engine::LayoutText(text, font, fonts.atlas(), s).fits);
  // 12 is below the size that was found to fit, so the upper limit decides.
  EXPECT_EQ(engine::BestFitSize(text, font, fonts.atlas(), s, 8, 12), 12)
      << "the largest allowed when it fits";
}

TEST_F(TextLayoutTest, BoldFaceIsTheBoldCut) {
  engine::Font& bold = *fonts.Get(engine::FontStyle::Bold);
  // Shows that the library did not hand out the Normal face in place of the bold one.
  EXPECT_NE(&bold, &font);
  EXPECT_THAT(bold.styleName(), ::testing::HasSubstr("Bold"));
  TextLayoutSettings s;
  s.box = {2000, 100};
  const auto text = DecodeUtf8("Vacuum");
  EXPECT_GT(engine::LayoutText(text, bold, fonts.atlas(), s).lines[0].width,
            engine::LayoutText(text, font, fonts.atlas(), s).lines[0].width);
}

class TextComponent : public ui_test::UIWorld {};

TEST_F(TextComponent, GlyphsAreRenderedAtTheScreenSizeAndSnappedToPixels) {
  engine::Canvas& canvas = MakeCanvas();  // 540 x 960: half a pixel per unit
  // The offset of (0.3, 0.7) units is (0.15, 0.35) pixels, so the corners land on whole pixels
  // only if they are snapped.
  auto& label = Element(canvas, "Label", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.3f, 0.7f}, {600, 100}})
                    .sceneObject()
                    .AddComponent<engine::Text>();
  label.text = "Score: 1 200";
  label.fontSize = 48;
  const engine::UIMesh mesh = Build(canvas);
  // Twelve characters, two of them spaces, leave ten quads.
  EXPECT_EQ(mesh.vertices.size(), 10u * 6u) << "one quad per visible character";
  // The glyphs are rendered at 48 * 0.5 = 24 pixels, not at 48 and then scaled down.
  EXPECT_EQ(label.Layout({600, 100}, 0.5f, engine::FontLibrary::Global()).pixelSize, 24);
  for (const auto& v : mesh.vertices) {
    EXPECT_EQ(v.texture, static_cast<float>(engine::UITexture::Glyphs));
    EXPECT_FLOAT_EQ(v.position.x, std::round(v.position.x)) << "glyph corners on whole pixels";
    EXPECT_FLOAT_EQ(v.position.y, std::round(v.position.y));
  }
}

TEST_F(TextComponent, AFullGlyphAtlasIsClearedAndTheFrameBuiltAgain) {
  // Each size's three glyphs take much of a 256-pixel atlas, so the sizes cannot all stay in it.
  engine::FontLibrary small(256);
  engine::Canvas& canvas = MakeCanvas();
  engine::SceneObject* previous = nullptr;
  // At half a pixel per unit these become 130, 140 and 150 pixels, so no size can reuse the glyphs
  // of another.
  for (int size : {260, 280, 300}) {
    if (previous) previous->SetActive(false);  // each frame needs only the newest text's glyphs
    auto& t = Element(canvas, "Big", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {1000, 400}})
                  .sceneObject()
                  .AddComponent<engine::Text>();
    t.text = "Hop";
    t.fontSize = size;
    previous = &t.sceneObject();
    // A frame that runs out of room has to be built again after the clearing, because quads made
    // before it would point at cells that no longer hold their glyphs. The full vertex count and
    // the unset overflow flag show that the second pass succeeded.
    const auto meshes = engine::UIMeshBuilder(nullptr, &small).BuildFrame(world, engine::Screen::size());
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].vertices.size(), 3u * 6u)
        << "every glyph of the frame has its bitmap at size " << size;
    EXPECT_FALSE(small.atlas().overflowed());
  }
  EXPECT_GT(small.atlas().generation(), 1u) << "the atlas filled up and was cleared on the way";
}

TEST_F(TextComponent, MissingFontIsOneLogLineAndNoText) {
  engine::FontLibrary& fonts = engine::FontLibrary::Global();
  // Held by value, so it keeps the real folder after SetDirectory changes the library's own.
  const std::filesystem::path real = fonts.directory();
  fonts.SetDirectory("/nonexistent/fonts");
  engine::Canvas& canvas = MakeCanvas();
  auto& label = Element(canvas, "Label").sceneObject().AddComponent<engine::Text>();
  label.text = "Hallo";
  label.fontStyle = engine::FontStyle::Bold;
  const engine::UIMesh first = Build(canvas);
  // The second build would repeat the errors if failed loads were not remembered.
  const engine::UIMesh second = Build(canvas);
  // The library is global and outlives this test, and the last check needs the real fonts again.
  fonts.SetDirectory(real);
  EXPECT_TRUE(first.empty());
  EXPECT_TRUE(second.empty());
  EXPECT_TRUE(log.ContainsSubstring("/nonexistent/fonts/DejaVuSans-Bold.ttf cannot be loaded"));
  EXPECT_TRUE(log.ContainsSubstring("no font could be loaded from /nonexistent/fonts"));
  // Two faces and one summary make three, although the text was built twice.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 3u)
      << "each face once, then the summary; nothing per frame";
  EXPECT_FALSE(Build(canvas).empty()) << "back to the real folder, the text draws";
}

}  // namespace
