// Image geometry: filled kinds cover the right part of the rect, 9-slices keep their corners,
// unknown sprites fall back to white with one log line.

#include <algorithm>

#include "engine/ui/image.h"
#include "engine/ui/image_geometry.h"
#include "engine/ui/ui_atlas.h"
#include "ui_fixture.h"

namespace {

using engine::FillMethod;
using engine::FillSettings;
using engine::UIRect;
using engine::UIVertex;

struct Extent {
  glm::vec2 min{1e9f}, max{-1e9f};
};
Extent ExtentOf(const std::vector<UIVertex>& v) {
  Extent e;
  for (const UIVertex& p : v) {
    e.min = glm::min(e.min, glm::vec2(p.position));
    e.max = glm::max(e.max, glm::vec2(p.position));
  }
  return e;
}

const engine::Sprite& Circle() {
  return *engine::UIAtlas::Default().TryFind("circle");
}

// A 200 x 100 rect from (10, 20): wider than tall, so radial sweeps meet corners off the diagonals.
const UIRect kRect{{10, 20}, {200, 100}};

struct FillCase {
  const char* name;
  FillSettings fill;
  float share;         // of the rect's area
  glm::vec2 min, max;  // the covered part's bounds
};

class Fill : public ::testing::TestWithParam<FillCase> {};

TEST_P(Fill, CoversItsShareOfTheRect) {
  const FillCase& c = GetParam();
  std::vector<UIVertex> out;
  engine::AppendFilled(kRect, Circle(), c.fill, glm::vec4(1), out);
  EXPECT_NEAR(engine::TriangleArea(out), c.share * 200.0f * 100.0f, 0.5f);
  if (c.share == 0.0f) {
    EXPECT_TRUE(out.empty());
    return;
  }
  const Extent e = ExtentOf(out);
  EXPECT_NEAR(e.min.x, c.min.x, 1e-3f);
  EXPECT_NEAR(e.min.y, c.min.y, 1e-3f);
  EXPECT_NEAR(e.max.x, c.max.x, 1e-3f);
  EXPECT_NEAR(e.max.y, c.max.y, 1e-3f);
}

// Radial sweeps by symmetry: a quarter from the top clockwise is the upper-right quarter of
// the rect, a half is its right half, whatever the rect's shape.
INSTANTIATE_TEST_SUITE_P(
    Kinds, Fill,
    ::testing::Values(
        FillCase{"HorizontalFromLeft", {FillMethod::Horizontal, 0, true, 0.3f}, 0.3f, {10, 20}, {70, 120}},
        FillCase{"HorizontalFromRight", {FillMethod::Horizontal, 1, true, 0.3f}, 0.3f, {150, 20}, {210, 120}},
        FillCase{"VerticalFromTop", {FillMethod::Vertical, 1, true, 0.25f}, 0.25f, {10, 95}, {210, 120}},
        FillCase{"RadialNothing", {FillMethod::Radial360, 2, true, 0.0f}, 0.0f, {}, {}},
        FillCase{
            "RadialQuarterFromTop", {FillMethod::Radial360, 2, true, 0.25f}, 0.25f, {110, 70}, {210, 120}},
        FillCase{"RadialQuarterAnticlockwise",
                 {FillMethod::Radial360, 2, false, 0.25f},
                 0.25f,
                 {10, 70},
                 {110, 120}},
        FillCase{"RadialHalfFromBottom", {FillMethod::Radial360, 0, true, 0.5f}, 0.5f, {10, 20}, {110, 120}},
        FillCase{"RadialHalfFromTop", {FillMethod::Radial360, 2, true, 0.5f}, 0.5f, {110, 20}, {210, 120}},
        FillCase{"RadialWhole", {FillMethod::Radial360, 1, true, 1.0f}, 1.0f, {10, 20}, {210, 120}},
        FillCase{"RadialPastWhole", {FillMethod::Radial360, 3, false, 1.7f}, 1.0f, {10, 20}, {210, 120}}),
    [](const auto& p) { return std::string(p.param.name); });

TEST(RadialFill, SweepOnASquareGrowsWithTheAngle) {
  // On a square, an eighth from the top reaches exactly the corner: the triangle under it.
  const UIRect square{{0, 0}, {100, 100}};
  std::vector<UIVertex> out;
  engine::AppendFilled(square, Circle(), {FillMethod::Radial360, 2, true, 0.125f}, glm::vec4(1), out);
  EXPECT_NEAR(engine::TriangleArea(out), 100.0f * 100.0f / 8.0f, 0.5f);
  // Texture coordinates follow the position: the middle of the rect samples the sprite's middle.
  const engine::Sprite& s = Circle();
  const glm::vec2 mid = s.UvAt({0.5f, 0.5f});
  EXPECT_NEAR(out[0].uv.x, mid.x, 1e-5f);
  EXPECT_NEAR(out[0].uv.y, mid.y, 1e-5f);
}

TEST(SlicedImage, CornersKeepTheirSizeAndShrinkEvenlyWhenTooSmall) {
  const engine::Sprite& panel = *engine::UIAtlas::Default().TryFind("panel_rounded");
  const float border = panel.border.x;
  ASSERT_GT(border, 0.0f);
  std::vector<UIVertex> big;
  engine::AppendSliced({{0, 0}, {600, 300}}, panel, 1.0f, true, glm::vec4(1), big);
  ASSERT_EQ(big.size(), 9u * 6u);
  // The lower-left piece is border x border in units and samples the sprite's corner exactly.
  const Extent corner = ExtentOf({big.begin(), big.begin() + 6});
  EXPECT_NEAR(corner.max.x, border, 1e-4f);
  EXPECT_NEAR(corner.max.y, border, 1e-4f);
  EXPECT_NEAR(engine::TriangleArea(big), 600.0f * 300.0f, 0.5f) << "the pieces tile the rect";

  std::vector<UIVertex> hollow;
  engine::AppendSliced({{0, 0}, {600, 300}}, panel, 1.0f, false, glm::vec4(1), hollow);
  EXPECT_EQ(hollow.size(), 8u * 6u);

  std::vector<UIVertex> small;
  const float width = border;  // half of the two borders
  engine::AppendSliced({{0, 0}, {width, 300}}, panel, 1.0f, true, glm::vec4(1), small);
  const Extent smallCorner = ExtentOf({small.begin(), small.begin() + 6});
  EXPECT_NEAR(smallCorner.max.x, width / 2.0f, 1e-4f);
  EXPECT_NEAR(engine::TriangleArea(small), width * 300.0f, 0.5f);
}

class ImageComponent : public ui_test::UIWorld {};

TEST_F(ImageComponent, PreserveAspectCentresTheSpriteShapeInTheRect) {
  engine::Canvas& canvas = MakeCanvas();
  auto& flag = Element(canvas, "Flag", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {300, 300}})
                   .sceneObject()
                   .AddComponent<engine::Image>();
  flag.sprite = "flag_de";  // 96 x 64: three by two
  flag.preserveAspect = true;
  std::vector<UIVertex> out;
  flag.Populate({{{-150, -150}, {300, 300}}, 1.0f, &engine::UIAtlas::Default(), nullptr}, out);
  const Extent e = ExtentOf(out);
  EXPECT_NEAR(e.max.x - e.min.x, 300.0f, 1e-3f);
  EXPECT_NEAR(e.max.y - e.min.y, 200.0f, 1e-3f);
  EXPECT_NEAR(e.min.y, -100.0f, 1e-3f);
}

TEST_F(ImageComponent, UnknownSpriteLogsOnceAndDrawsWhite) {
  engine::Canvas& canvas = MakeCanvas();
  auto& image = Element(canvas, "Icon").sceneObject().AddComponent<engine::Image>();
  image.sprite = "no_such_icon";
  const engine::UIAtlas& atlas = engine::UIAtlas::Default();
  for (int frame = 0; frame < 3; ++frame) {
    const engine::UIMesh mesh = Build(canvas);
    ASSERT_EQ(mesh.vertices.size(), 6u) << "still drawn, as a square";
    const glm::vec2 uv = mesh.vertices[0].uv;
    EXPECT_GE(uv.x, atlas.white().uvMin.x);
    EXPECT_LE(uv.x, atlas.white().uvMax.x);
  }
  std::size_t lines = 0;
  for (const auto& line : log.lines()) lines += line.text.find("no_such_icon") != std::string::npos ? 1 : 0;
  EXPECT_EQ(lines, 1u);
}

}  // namespace
