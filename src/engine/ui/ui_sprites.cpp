/*
 * Builds the table of sprite recipes: each entry pairs a name, a cell size and a slicing border
 * with a function that paints the shape through a SpritePainter. Shapes are distances in cell
 * pixels, negative inside, so subtracting a number grows a shape, adding one shrinks it, and the
 * absolute value minus a number turns an outline into a line. The y axis points up. Within a
 * recipe later fills lie over earlier ones, so their order is part of the picture. SpriteRecipes
 * builds the table on its first call; the paint functions run only when a caller invokes them.
 */
#include "engine/ui/ui_sprites.h"

#include <cmath>
#include <glm/geometric.hpp>

#include "engine/ui/sprite_painter.h"

namespace engine {
namespace {

using glm::vec2;
using glm::vec4;
using namespace shapes;

constexpr float kPi = 3.14159265358979f;

// Splits 0xRRGGBB into channels from 0 to 1 by shifting and masking: 0xE08A00 gives 224/255,
// 138/255 and 0, about (0.88, 0.54, 0). The top byte of `rgb` is ignored; opacity comes from
// `alpha` alone.
vec4 Hex(unsigned rgb, float alpha = 1.0f) {
  return {static_cast<float>((rgb >> 16) & 0xFF) / 255.0f, static_cast<float>((rgb >> 8) & 0xFF) / 255.0f,
          static_cast<float>(rgb & 0xFF) / 255.0f, alpha};
}

const vec4 kWhite(1.0f);

// A white rounded rectangle filling the cell with `radius` corners: panels, buttons, bars.
SpriteRecipe Rounded(std::string name, glm::ivec2 size, float radius, float inset = 1.0f) {
  // The slice line must lie beyond the corner curve, or stretching would distort it. For radius 40
  // and inset 1 the curve ends 41 pixels in and the border is 43, which leaves a 42-pixel middle
  // in a 128-pixel cell.
  const float border = radius + inset + 2.0f;
  // The lambda outlives this call inside the recipe, so it captures radius and inset by value.
  return {std::move(name), size, vec4(border), [radius, inset](SpritePainter& p) {
            const vec2 s = p.size();
            p.Fill([&](vec2 q) { return RoundBox(q, s * 0.5f, s * 0.5f - inset, radius); }, kWhite);
          }};
}

// Buttons get a slightly darker lower lip, so a plain tint still reads as something to press.
void DrawButton(SpritePainter& p, float radius) {
  const vec2 s = p.size();
  // The grey box goes down first and spans the cell less one pixel per side; what the white box
  // leaves uncovered becomes the lip.
  p.Fill([&](vec2 q) { return RoundBox(q, s * 0.5f, s * 0.5f - 1.0f, radius); },
         vec4(0.72f, 0.72f, 0.72f, 1.0f));
  p.Fill(
      [&](vec2 q) {
        // Raising the centre by 3 and cutting the half height by 3 more keeps the top edge in
        // place and lifts the bottom one by 6. In a 112-pixel cell grey covers y 1 to 111 and
        // white 7 to 111. Change both numbers together, or the top edges part.
        return RoundBox(q, vec2(s.x * 0.5f, s.y * 0.5f + 3.0f), s * 0.5f - vec2(1.0f, 4.0f), radius - 1.0f);
      },
      kWhite);
}

// The three bands of a flag, across (horizontal) or along (vertical); weights give the sizes.
SpriteRecipe Bands(std::string name, bool vertical, std::vector<vec4> colors,
                   std::vector<float> weights = {}) {
  // No weights means equal bands. A list that is given needs at least one weight per colour,
  // because the loop indexes it by colour, and its sum must not be zero.
  if (weights.empty()) weights.assign(colors.size(), 1.0f);
  return {std::move(name), {96, 64}, vec4(0.0f), [vertical, colors, weights](SpritePainter& p) {
            float total = 0.0f;
            for (float w : weights) total += w;
            const vec2 s = p.size();
            float start = 0.0f;
            for (std::size_t i = 0; i < colors.size(); ++i) {
              // Weights become shares of the whole: 1, 2, 1 gives bands from 0 to 0.25, 0.25 to
              // 0.75 and 0.75 to 1.
              const float end = start + weights[i] / total;
              // Bands run top to bottom (horizontal flags) or left to right (vertical ones).
              p.FillWhere(
                  [&](vec2 q) {
                    // Since y points up, it is flipped for horizontal bands, so the first colour
                    // lands at the top.
                    const float t = vertical ? q.x / s.x : 1.0f - q.y / s.y;
                    // Half-open ranges give a pixel on a shared edge to one band only. The last
                    // band's end is pushed out by 1, so a sum that rounds to just under 1 leaves
                    // no unpainted strip at the far edge.
                    return t >= start && t < end + (i + 1 == colors.size() ? 1.0f : 0.0f);
                  },
                  colors[i]);
              start = end;
            }
          }};
}

// A Nordic cross flag: field and cross colours, an optional inner cross.
SpriteRecipe NordicCross(std::string name, vec4 field, vec4 cross, vec4 inner = vec4(0.0f)) {
  // The arms cross at (34, 32), left of the cell's middle at x = 48. These numbers are fixed for a
  // 96 x 64 cell and have to change with its size.
  return {std::move(name), {96, 64}, vec4(0.0f), [field, cross, inner](SpritePainter& p) {
            p.FillWhere([](vec2) { return true; }, field);
            const auto crossAt = [&](float half, const vec4& c) {
              p.FillWhere(
                  [half](vec2 q) { return std::abs(q.x - 34.0f) < half || std::abs(q.y - 32.0f) < half; }, c);
            };
            // Half widths: the outer cross is 14 pixels wide and the inner one 7, which leaves 3.5
            // pixels of the outer colour on each side.
            crossAt(7.0f, cross);
            // The default inner colour has zero alpha, which stands for no inner cross; colours
            // from Hex are opaque unless told otherwise.
            if (inner.a > 0.0f) crossAt(3.5f, inner);
          }};
}

// A speaker seen from the side, facing right, its cone opening at x = 64.
float Speaker(vec2 q) {
  // The box covers x 18 to 42 and the cone starts at 36, so the two overlap and no seam shows.
  // Taking 2 from the polygon's distance grows it and softens its corners.
  return Union(RoundBox(q, {30.0f, 64.0f}, {12.0f, 16.0f}, 3.0f),
               Polygon(q, {{36.0f, 50.0f}, {36.0f, 78.0f}, {64.0f, 102.0f}, {64.0f, 26.0f}}) - 2.0f);
}

// Two arcs of sound in front of the speaker.
float SoundWaves(vec2 q) {
  const vec2 c(62.0f, 64.0f);
  // A triangle opening to the right from the arcs' common centre; it trims full rings down to the
  // part in front of the cone.
  const float wedge = Polygon(q, {c, {128.0f, 124.0f}, {128.0f, 4.0f}});
  // A distance larger than any in the cell, so the first union simply yields the first arc.
  float d = 1e9f;
  // Each ring reaches 6 pixels either side of its radius: 14 to 26 and 32 to 44 from the centre,
  // with a 6-pixel gap between them.
  for (float radius : {20.0f, 38.0f}) d = Union(d, Intersect(std::abs(Circle(q, c, radius)) - 6.0f, wedge));
  return d;
}

// A phone's outline, upright in the middle of the cell.
float Phone(vec2 q) {
  // The screen opening is centred at y = 69, above the body's 64. It spans y 44 to 94 in a body of
  // 26 to 102, so the lower rim is 18 pixels high and has room for the button hole.
  const float frame = Subtract(RoundBox(q, vec2(64.0f), {20.0f, 38.0f}, 8.0f), RoundBox(q, {64.0f, 69.0f}, {12.0f, 25.0f}, 3.0f));
  return Subtract(frame, Circle(q, {64.0f, 34.0f}, 4.0f));  // the button under the screen
}

// Collects the recipes in the order the table keeps; nothing is painted here. A new sprite needs a
// name, a cell size, a border (zero for one that is not sliced) and a paint function. That
// function must not capture locals of this function by reference, as it runs after they are gone.
std::vector<SpriteRecipe> MakeRecipes() {
  std::vector<SpriteRecipe> r;

  // Plain pieces to tint.
  r.push_back({"white", {8, 8}, vec4(0.0f), [](SpritePainter& p) {
                 p.FillWhere([](vec2) { return true; }, kWhite);
               }});
  r.push_back(Rounded("panel_rounded", {128, 128}, 40.0f));
  r.push_back(Rounded("panel_rounded_small", {64, 64}, 16.0f));
  // The line runs along a box 4 pixels inside the cell and is 6 pixels thick, so it covers 1 to 7
  // pixels from the edge. The corner curve ends 40 pixels in, within the border of 44.
  r.push_back({"panel_outline", {128, 128}, vec4(44.0f), [](SpritePainter& p) {
                 const vec2 s = p.size();
                 p.Fill(
                     [&](vec2 q) { return std::abs(RoundBox(q, s * 0.5f, s * 0.5f - 4.0f, 36.0f)) - 3.0f; },
                     kWhite);
               }});
  r.push_back({"button_rounded", {192, 112}, vec4(50.0f), [](SpritePainter& p) { DrawButton(p, 44.0f); }});
  // Radius 46 nearly equals the grey box's half height of 47, which makes the ends round. The
  // border of 47 leaves only 2 of the 96 rows to stretch.
  r.push_back({"button_pill", {128, 96}, vec4(47.0f), [](SpritePainter& p) { DrawButton(p, 46.0f); }});
  r.push_back(Rounded("bar", {64, 32}, 15.0f));
  // Radius 126 in a half size of 128 keeps 2 pixels free for the soft edge.
  r.push_back({"circle", {256, 256}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill([&](vec2 q) { return Circle(q, p.size() * 0.5f, 126.0f); }, kWhite);
               }});
  r.push_back({"ring", {256, 256}, vec4(0.0f), [](SpritePainter& p) {
                 // The band covers radii 102 to 126, so its outer edge matches that of the
                 // "circle" sprite when the two are stacked at equal size.
                 p.Fill([&](vec2 q) { return std::abs(Circle(q, p.size() * 0.5f, 114.0f)) - 12.0f; }, kWhite);
               }});
  r.push_back({"dot", {32, 32}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill([&](vec2 q) { return Circle(q, vec2(16.0f), 14.0f); }, kWhite);
               }});
  // The box spans 14 to 50, which leaves 14 pixels on each side for the fade to run out before the
  // cell ends.
  r.push_back({"shadow_soft", {64, 64}, vec4(28.0f), [](SpritePainter& p) {
                 // A blurred rounded box: coverage fades over 12 pixels instead of one.
                 p.Fill([&](vec2 q) { return RoundBox(q, vec2(32.0f), vec2(18.0f), 10.0f) / 12.0f; },
                        vec4(0.0f, 0.0f, 0.0f, 1.0f));
               }});

  // Icons, in their own colours.
  r.push_back({"star", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 const vec2 c(64.0f, 62.0f);
                 // The same star is drawn twice: grown by 2 in dark orange, then shrunk by 5 on
                 // top, which leaves a rim about 7 pixels wide.
                 p.Fill([&](vec2 q) { return Star(q, c, 60.0f, 26.0f, 5) - 2.0f; }, Hex(0xE08A00));
                 p.Fill([&](vec2 q) { return Star(q, c, 60.0f, 26.0f, 5) + 5.0f; },
                        [](vec2 q) {
                          // The blend follows height: the deeper yellow at the bottom, the lighter
                          // one at the top, and an even mix at y = 64.
                          return glm::mix(Hex(0xFFB400), Hex(0xFFE45C), glm::clamp(q.y / 128.0f, 0.0f, 1.0f));
                        });
               }});
  r.push_back({"star_white", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill([&](vec2 q) { return Star(q, vec2(64.0f, 62.0f), 60.0f, 26.0f, 5); }, kWhite);
               }});
  r.push_back(
      {"battery", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
         const vec2 c(58.0f, 64.0f);
         // The terminal spans x 106 to 122 and the case's outline reaches 113, so the two join
         // without a gap.
         p.Fill([&](vec2 q) { return RoundBox(q, vec2(114.0f, 64.0f), vec2(8.0f, 16.0f), 4.0f); }, kWhite);
         p.Fill([&](vec2 q) { return std::abs(RoundBox(q, c, vec2(50.0f, 34.0f), 10.0f)) - 5.0f; }, kWhite);
         // The charge fills x 16 to 68, while the inside of the case runs from 13 to 103. That
         // keeps a small gap at the left and shows a partly filled battery.
         p.Fill([&](vec2 q) { return RoundBox(q, vec2(42.0f, 64.0f), vec2(26.0f, 22.0f), 5.0f); },
                Hex(0x5BD35B));
       }});
  r.push_back({"coin", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 const vec2 c(64.0f);
                 // Discs from large to small: the rim to radius 60, the face to 50, then a thin
                 // groove around 40. Any other order would hide the smaller ones.
                 p.Fill([&](vec2 q) { return Circle(q, c, 60.0f); }, Hex(0xD98E04));
                 p.Fill([&](vec2 q) { return Circle(q, c, 50.0f); }, Hex(0xFFC928));
                 p.Fill([&](vec2 q) { return std::abs(Circle(q, c, 40.0f)) - 2.5f; }, Hex(0xE9A10C));
                 // A raised bar across the middle, the coin's mark.
                 p.Fill([&](vec2 q) { return RoundBox(q, c, vec2(9.0f, 26.0f), 8.0f); }, Hex(0xFFF1A8));
               }});
  r.push_back({"padlock", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 const vec2 top(64.0f, 76.0f);
                 p.Fill(
                     [&](vec2 q) {
                       const float arc = std::abs(Circle(q, top, 26.0f)) - 8.0f;
                       // The second term is negative above y = 64, so the ring is kept down to 12
                       // pixels below its centre. The body, drawn next, reaches up to y = 76 and
                       // covers the cut ends.
                       return Intersect(arc, top.y - 12.0f - q.y);  // the upper half of a ring: the shackle
                     },
                     Hex(0xB8C2CC));
                 p.Fill([&](vec2 q) { return RoundBox(q, vec2(64.0f, 42.0f), vec2(44.0f, 34.0f), 10.0f); },
                        Hex(0xF2B233));
                 p.Fill(
                     [&](vec2 q) {
                       // The keyhole: a round hole with a slot from y 18 to 46 that runs up into
                       // the circle.
                       return Union(Circle(q, vec2(64.0f, 48.0f), 9.0f),
                                    RoundBox(q, vec2(64.0f, 32.0f), vec2(4.0f, 14.0f), 3.0f));
                     },
                     Hex(0x7A4E00));
               }});
  r.push_back({"video_badge", {128, 96}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill([&](vec2 q) { return RoundBox(q, vec2(64.0f, 48.0f), vec2(62.0f, 46.0f), 18.0f); },
                        Hex(0xE8386D));
                 p.Fill(
                     [&](vec2 q) {
                       return Polygon(q, {{50.0f, 26.0f}, {50.0f, 70.0f}, {88.0f, 48.0f}}) - 3.0f;
                     },
                     kWhite);
               }});
  r.push_back({"gear", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 const vec2 c(64.0f);
                 p.Fill(
                     [&](vec2 q) {
                       float d = Circle(q, c, 42.0f);
                       const vec2 rel = q - c;
                       for (int i = 0; i < 8; ++i) {
                         // Eight teeth, one every 45 degrees.
                         const float a = kPi * static_cast<float>(i) / 4.0f;
                         const vec2 axis(std::cos(a), std::sin(a));
                         // Turns the point into the tooth's own frame, x outwards and y across, so
                         // one box serves for each tooth. For i = 2 the axis is (0, 1), and the
                         // point (64, 112) becomes (48, 0), the middle of the upper tooth.
                         const vec2 local(glm::dot(rel, axis), glm::dot(rel, vec2(-axis.y, axis.x)));
                         // The tooth covers 36 to 60 from the centre and so starts inside the disc
                         // of radius 42; otherwise its flat base would leave gaps against the
                         // curve.
                         d = Union(d, RoundBox(local, vec2(48.0f, 0.0f), vec2(12.0f, 10.0f), 3.0f));
                       }
                       // The hole is cut last, from disc and teeth together.
                       return Subtract(d, Circle(q, c, 18.0f));
                     },
                     kWhite);
               }});
  r.push_back({"arrow_left", {96, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [&](vec2 q) {
                       return Polyline(q, {{66.0f, 108.0f}, {28.0f, 64.0f}, {66.0f, 20.0f}}, 12.0f);
                     },
                     kWhite);
               }});
  r.push_back({"arrow_right", {96, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [&](vec2 q) {
                       return Polyline(q, {{30.0f, 108.0f}, {68.0f, 64.0f}, {30.0f, 20.0f}}, 12.0f);
                     },
                     kWhite);
               }});
  r.push_back({"check", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [&](vec2 q) {
                       // A short stroke down to the low point at (52, 34), then a long one up to
                       // the right.
                       return Polyline(q, {{22.0f, 66.0f}, {52.0f, 34.0f}, {106.0f, 98.0f}}, 12.0f);
                     },
                     kWhite);
               }});
  r.push_back({"cross", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [&](vec2 q) {
                       return Union(Segment(q, {28.0f, 28.0f}, {100.0f, 100.0f}, 12.0f),
                                    Segment(q, {28.0f, 100.0f}, {100.0f, 28.0f}, 12.0f));
                     },
                     kWhite);
               }});
  r.push_back({"play", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [&](vec2 q) {
                       return Polygon(q, {{36.0f, 20.0f}, {36.0f, 108.0f}, {108.0f, 64.0f}}) - 6.0f;
                     },
                     kWhite);
               }});
  // The quick switches of the gear's drawer: a speaker with waves or a cross, a phone with
  // buzz lines or struck through, and slider knobs for the whole settings panel.
  r.push_back({"sound_on", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill([](vec2 q) { return Union(Speaker(q), SoundWaves(q)); }, kWhite);
               }});
  r.push_back({"sound_off", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [](vec2 q) {
                       // The cross starts at x = 84, to the right of the cone, in the place the
                       // waves take in "sound_on".
                       const float cross = Union(Segment(q, {84.0f, 50.0f}, {110.0f, 78.0f}, 6.5f),
                                                 Segment(q, {84.0f, 78.0f}, {110.0f, 50.0f}, 6.5f));
                       return Union(Speaker(q), cross);
                     },
                     kWhite);
               }});
  r.push_back({"haptics_on", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [](vec2 q) {
                       float d = Phone(q);
                       for (float side : {-1.0f, 1.0f}) {
                         // A side of -1 or 1 mirrors the lines about x = 64: long ones at x 26 and
                         // 102, shorter ones at 12 and 116.
                         d = Union(d, Segment(q, {64.0f + side * 38.0f, 50.0f}, {64.0f + side * 38.0f, 78.0f}, 5.0f));
                         d = Union(d, Segment(q, {64.0f + side * 52.0f, 57.0f}, {64.0f + side * 52.0f, 71.0f}, 5.0f));
                       }
                       return d;
                     },
                     kWhite);
               }});
  r.push_back({"haptics_off", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [](vec2 q) {
                       // The stroke cuts a gap through the phone, so it reads as crossed out.
                       const float phone = Subtract(Phone(q), Segment(q, {22.0f, 22.0f}, {106.0f, 106.0f}, 13.0f));
                       // The stroke is half as thick as the cut, 6.5 against 13, which leaves a
                       // clear margin along it. It is added after the subtraction, or the cut
                       // would remove it too.
                       return Union(phone, Segment(q, {24.0f, 24.0f}, {104.0f, 104.0f}, 6.5f));
                     },
                     kWhite);
               }});
  r.push_back({"sliders", {128, 128}, vec4(0.0f), [](SpritePainter& p) {
                 p.Fill(
                     [](vec2 q) {
                       float d = 1e9f;
                       const float rows[3][2] = {{94.0f, 44.0f}, {64.0f, 84.0f}, {34.0f, 56.0f}};  // height, knob
                       for (const auto& row : rows) {
                         d = Union(d, Segment(q, {20.0f, row[0]}, {108.0f, row[0]}, 5.0f));
                         d = Union(d, Circle(q, {row[1], row[0]}, 13.0f));
                       }
                       return d;
                     },
                     kWhite);
               }});

  // Flags: 96 x 64, stripes and simple shapes.
  r.push_back(Bands("flag_de", false, {Hex(0x000000), Hex(0xDD0000), Hex(0xFFCE00)}));
  r.push_back(Bands("flag_fr", true, {Hex(0x0055A4), Hex(0xFFFFFF), Hex(0xEF4135)}));
  r.push_back(Bands("flag_it", true, {Hex(0x009246), Hex(0xFFFFFF), Hex(0xCE2B37)}));
  // Weights of 1, 2 and 1 make the middle band half the height, 32 of 64 pixels.
  r.push_back(Bands("flag_es", false, {Hex(0xAA151B), Hex(0xF1BF00), Hex(0xAA151B)}, {1.0f, 2.0f, 1.0f}));
  r.push_back(Bands("flag_nl", false, {Hex(0xAE1C28), Hex(0xFFFFFF), Hex(0x21468B)}));
  r.push_back(Bands("flag_be", true, {Hex(0x000000), Hex(0xFDDA24), Hex(0xEF3340)}));
  r.push_back(Bands("flag_at", false, {Hex(0xC8102E), Hex(0xFFFFFF), Hex(0xC8102E)}));
  r.push_back(Bands("flag_pl", false, {Hex(0xFFFFFF), Hex(0xDC143C)}));
  r.push_back(Bands("flag_ie", true, {Hex(0x169B62), Hex(0xFFFFFF), Hex(0xFF883E)}));
  r.push_back(NordicCross("flag_se", Hex(0x006AA7), Hex(0xFECC00)));
  r.push_back(NordicCross("flag_dk", Hex(0xC8102E), Hex(0xFFFFFF)));
  r.push_back(NordicCross("flag_fi", Hex(0xFFFFFF), Hex(0x002F6C)));
  r.push_back(NordicCross("flag_no", Hex(0xBA0C2F), Hex(0xFFFFFF), Hex(0x00205B)));
  r.push_back({"flag_jp", {96, 64}, vec4(0.0f), [](SpritePainter& p) {
                 p.FillWhere([](vec2) { return true; }, Hex(0xFFFFFF));
                 p.Fill([](vec2 q) { return Circle(q, vec2(48.0f, 32.0f), 19.0f); }, Hex(0xBC002D));
               }});
  r.push_back(
      {"flag_gb", {96, 64}, vec4(0.0f), [](SpritePainter& p) {
         p.FillWhere([](vec2) { return true; }, Hex(0x012169));
         const vec2 a(0.0f), b(96.0f, 64.0f), c(0.0f, 64.0f), d(96.0f, 0.0f);
         // Wide white diagonals first, then narrow red ones on them. The upright cross follows, so
         // it covers the point where the diagonals meet.
         p.Fill([&](vec2 q) { return Union(Segment(q, a, b, 7.0f), Segment(q, c, d, 7.0f)); }, Hex(0xFFFFFF));
         p.Fill([&](vec2 q) { return Union(Segment(q, a, b, 2.5f), Segment(q, c, d, 2.5f)); }, Hex(0xC8102E));
         p.FillWhere([](vec2 q) { return std::abs(q.x - 48.0f) < 10.0f || std::abs(q.y - 32.0f) < 10.0f; },
                     Hex(0xFFFFFF));
         p.FillWhere([](vec2 q) { return std::abs(q.x - 48.0f) < 6.0f || std::abs(q.y - 32.0f) < 6.0f; },
                     Hex(0xC8102E));
       }});
  r.push_back({"flag_us", {96, 64}, vec4(0.0f), [](SpritePainter& p) {
                 const float stripe = 64.0f / 13.0f;
                 // Stripes are counted from the top: index 0 to 12, each about 4.9 pixels high,
                 // even ones red and odd ones white. That gives seven red and six white, with red
                 // at both edges.
                 p.FillWhere([stripe](vec2 q) { return static_cast<int>((64.0f - q.y) / stripe) % 2 == 0; },
                             Hex(0xB22234));
                 p.FillWhere([stripe](vec2 q) { return static_cast<int>((64.0f - q.y) / stripe) % 2 == 1; },
                             Hex(0xFFFFFF));
                 // The blue field is seven stripes high, about 34.5 pixels, so its lower edge
                 // falls on a stripe boundary.
                 p.FillWhere([stripe](vec2 q) { return q.x < 40.0f && q.y > 64.0f - stripe * 7.0f; },
                             Hex(0x3C3B6E));
                 for (int row = 0; row < 4; ++row) {
                   for (int col = 0; col < 5; ++col) {
                     // Star centres run from x 5 to 35 and from y 58.5 down to 36, inside the blue
                     // field. The grid is a simplified one of 5 by 4.
                     const vec2 c(5.0f + 7.5f * static_cast<float>(col),
                                  60.0f - 7.5f * static_cast<float>(row) - 1.5f);
                     p.Fill([c](vec2 q) { return Circle(q, c, 1.6f); }, Hex(0xFFFFFF));
                   }
                 }
               }});
  r.push_back({"flag_br", {96, 64}, vec4(0.0f), [](SpritePainter& p) {
                 p.FillWhere([](vec2) { return true; }, Hex(0x009C3B));
                 p.Fill(
                     [](vec2 q) {
                       return Polygon(q, {{8.0f, 32.0f}, {48.0f, 56.0f}, {88.0f, 32.0f}, {48.0f, 8.0f}});
                     },
                     Hex(0xFFDF00));
                 p.Fill([](vec2 q) { return Circle(q, vec2(48.0f, 32.0f), 13.0f); }, Hex(0x002776));
               }});
  r.push_back({"flag_ca", {96, 64}, vec4(0.0f), [](SpritePainter& p) {
                 p.FillWhere([](vec2 q) { return q.x < 24.0f || q.x >= 72.0f; }, Hex(0xD80621));
                 p.FillWhere([](vec2 q) { return q.x >= 24.0f && q.x < 72.0f; }, Hex(0xFFFFFF));
                 // A leaf reduced to a pointed star on a short stem.
                 p.Fill(
                     [](vec2 q) {
                       return Union(Star(q, vec2(48.0f, 34.0f), 18.0f, 8.0f, 7),
                                    Segment(q, {48.0f, 14.0f}, {48.0f, 26.0f}, 1.5f));
                     },
                     Hex(0xD80621));
               }});
  r.push_back({"flag_ch", {96, 64}, vec4(0.0f), [](SpritePainter& p) {
                 p.FillWhere([](vec2) { return true; }, Hex(0xDA291C));
                 p.FillWhere(
                     [](vec2 q) {
                       // Taking absolute offsets folds the four quadrants into one, so two tests
                       // describe the cross: arms 12 pixels wide and 38 long.
                       const vec2 d = glm::abs(q - vec2(48.0f, 32.0f));
                       return (d.x < 6.0f && d.y < 19.0f) || (d.x < 19.0f && d.y < 6.0f);
                     },
                     Hex(0xFFFFFF));
               }});
  return r;
}

}  // namespace

const std::vector<SpriteRecipe>& SpriteRecipes() {
  // Initialised once, on the first call, even if threads race for it. Callers share the one table,
  // and references to it stay good until static objects are destroyed at exit.
  static const std::vector<SpriteRecipe> recipes = MakeRecipes();
  return recipes;
}

}  // namespace engine
