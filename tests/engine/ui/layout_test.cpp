// Canvas scaling and rect layout: anchors, pivots and stretching give the expected pixel rects
// on a portrait phone, a landscape monitor and a tall phone; markers land on a world point.

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/render/camera.h"
#include "engine/ui/horizontal_layout_group.h"
#include "ui_fixture.h"

namespace {

using engine::RectTransform;
using engine::UIRect;
using ui_test::Anchoring;

struct Shape {
  const char* name;
  glm::ivec2 pixels;
};

// With the default halfway match, the scale is the geometric mean of the width and height fits.
float MeanFit(glm::ivec2 pixels) {
  return std::sqrt((static_cast<float>(pixels.x) / 1080.0f) * (static_cast<float>(pixels.y) / 1920.0f));
}

void ExpectRect(const UIRect& actual, glm::vec2 min, glm::vec2 max, const std::string& what) {
  EXPECT_NEAR(actual.min.x, min.x, 0.01f) << what;
  EXPECT_NEAR(actual.min.y, min.y, 0.01f) << what;
  EXPECT_NEAR(actual.max().x, max.x, 0.01f) << what;
  EXPECT_NEAR(actual.max().y, max.y, 0.01f) << what;
}

class Layout : public ui_test::UIWorld, public ::testing::WithParamInterface<Shape> {};

TEST_P(Layout, AnchorsPivotsAndStretchGiveThePixelRects) {
  const glm::ivec2 px = GetParam().pixels;
  engine::Screen::SetSize(px);
  const glm::vec2 screen(px);
  engine::Canvas& canvas = MakeCanvas();
  const float s = MeanFit(px);
  ASSERT_NEAR(canvas.currentScaleFactor(), s, 1e-4f);

  // A button held in the top-right corner, 20 across and 30 down from it.
  RectTransform& corner = Element(canvas, "Corner", {{1, 1}, {1, 1}, {1, 1}, {-20, -30}, {200, 100}});
  // A bar along the bottom, 20 in from each side, lifted by 10.
  RectTransform& bar = Element(canvas, "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {-40, 120}});
  // A panel filling the screen but 50 from every edge.
  RectTransform& inset = Element(canvas, "Inset", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-100, -100}});
  // A badge at the corner button's middle, and one hanging off its lower-left corner.
  RectTransform& badge =
      Element(corner, "Badge", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
  RectTransform& tag = Element(corner, "Tag", {{0, 0}, {0, 0}, {1, 1}, {0, 0}, {40, 20}});

  ExpectRect(corner.screenRect(), {screen.x - 220 * s, screen.y - 130 * s},
             {screen.x - 20 * s, screen.y - 30 * s}, "corner");
  ExpectRect(bar.screenRect(), {20 * s, 10 * s}, {screen.x - 20 * s, 130 * s}, "bar");
  ExpectRect(inset.screenRect(), {50 * s, 50 * s}, {screen.x - 50 * s, screen.y - 50 * s}, "inset");
  const glm::vec2 cornerMid(screen.x - 120 * s, screen.y - 80 * s);
  ExpectRect(badge.screenRect(), cornerMid - 25.0f * s, cornerMid + 25.0f * s, "badge");
  const glm::vec2 cornerLow(screen.x - 220 * s, screen.y - 130 * s);
  ExpectRect(tag.screenRect(), cornerLow - glm::vec2(40, 20) * s, cornerLow, "tag");
  // Canvas units stay the design's: the inset panel is the reference size less 100 only when
  // the screen has the reference shape.
  EXPECT_NEAR(inset.rect().width(), screen.x / s - 100.0f, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(WindowShapes, Layout,
                         ::testing::Values(Shape{"Portrait", {540, 960}}, Shape{"Landscape", {1920, 1080}},
                                           Shape{"Tall", {720, 1600}}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST(CanvasScale, MatchBlendsWidthAndHeightFits) {
  // A 1920 x 1080 screen fits the width at 16/9 and the height at 9/16.
  const glm::vec2 landscape(1920, 1080), reference(1080, 1920);
  EXPECT_NEAR(engine::Canvas::ScaleWithScreenSizeFactor(landscape, reference, 0.0f), 1920.0f / 1080.0f,
              1e-5f);
  EXPECT_NEAR(engine::Canvas::ScaleWithScreenSizeFactor(landscape, reference, 1.0f), 1080.0f / 1920.0f,
              1e-5f);
  EXPECT_NEAR(engine::Canvas::ScaleWithScreenSizeFactor(landscape, reference, 0.5f), 1.0f, 1e-5f);
  EXPECT_NEAR(engine::Canvas::ScaleWithScreenSizeFactor(landscape, reference, 7.0f), 1080.0f / 1920.0f, 1e-5f)
      << "the match is clamped to 0..1";
}

class Placement : public ui_test::UIWorld {};

TEST_F(Placement, ScaleAndRotationTurnAboutThePivot) {
  engine::Canvas& canvas = MakeCanvas();  // 540 x 960: half a pixel per unit
  RectTransform& box = Element(canvas, "Box", {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {200, 100}});
  box.transform().SetLocalScale({2, 2, 1});
  ExpectRect(box.screenRect(), {50, 50}, {250, 150}, "scaled about the lower-left pivot");
  box.transform().SetLocalScale({1, 1, 1});
  box.transform().SetLocalEulerAngles({0, 0, 90});
  // Turned a quarter about the pivot at (50, 50) px: it now reaches left instead of right.
  ExpectRect(box.screenRect(), {0, 50}, {50, 150}, "turned about the pivot");
}

TEST_F(Placement, LayoutGroupLinesUpActiveChildrenInTheMiddle) {
  engine::Canvas& canvas = MakeCanvas();
  RectTransform& row =
      Element(canvas, "Stars", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}});
  auto& group = row.sceneObject().AddComponent<engine::HorizontalLayoutGroup>();
  group.spacing = 20;
  std::vector<RectTransform*> stars;
  for (int i = 0; i < 4; ++i)
    stars.push_back(&Element(row, "Star", {{0, 0}, {0, 0}, {0.5f, 0.5f}, {500, 500}, {40, 40}}));
  stars[1]->sceneObject().SetActive(false);
  group.Arrange();
  // Three shown stars of 40 with gaps of 20: 160 units, centred on the row's middle.
  const float mid = 270.0f;  // pixels, half a pixel per unit
  EXPECT_NEAR(stars[0]->screenRect().center().x, mid - 60 * 0.5f, 0.01f);
  EXPECT_NEAR(stars[2]->screenRect().center().x, mid, 0.01f);
  EXPECT_NEAR(stars[3]->screenRect().center().x, mid + 60 * 0.5f, 0.01f);
  EXPECT_NEAR(stars[3]->screenRect().center().y, 480.0f, 0.01f);
}

TEST_F(Placement, MarkerLandsOnTheCamerasScreenPointOfAWorldPosition) {
  engine::Canvas& canvas = MakeCanvas();
  RectTransform& holder = Element(canvas, "Messages", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-200, -300}});
  RectTransform& marker =
      Element(holder, "Marker", {{0.2f, 0.7f}, {0.2f, 0.7f}, {0.5f, 0}, {13, -7}, {120, 60}});
  auto& cameraObject = world.CreateObject("Camera");
  cameraObject.transform().SetPosition({0, 10, -10});
  cameraObject.transform().SetLocalEulerAngles({45, 0, 0});
  auto& camera = cameraObject.AddComponent<engine::Camera>();

  const glm::vec3 pickup(1.5f, 0.5f, 2.0f);
  ASSERT_TRUE(marker.PlaceAtWorldPoint(camera, pickup));
  const glm::vec2 expected(camera.WorldToScreenPoint(pickup));
  const UIRect r = marker.screenRect();
  EXPECT_NEAR(r.min.x + r.width() * 0.5f, expected.x, 0.01f) << "the pivot (bottom middle) sits on the point";
  EXPECT_NEAR(r.min.y, expected.y, 0.01f);

  const glm::vec2 before = marker.anchoredPosition;
  EXPECT_FALSE(marker.PlaceAtWorldPoint(camera, {0, 10, -20})) << "a point behind the camera";
  EXPECT_EQ(marker.anchoredPosition, before);
}

TEST_F(Placement, WorldSpaceCanvasIsPlacedByItsTransformAndSeenThroughItsCamera) {
  auto& cameraObject = world.CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  auto& camera = cameraObject.AddComponent<engine::Camera>();
  cameraObject.transform().SetPosition({0, 0, -10});

  engine::Canvas& tag = MakeCanvas("NameTag");
  tag.renderMode = engine::CanvasRenderMode::WorldSpace;
  tag.sceneObject().GetComponent<RectTransform>()->sizeDelta = {200, 100};
  tag.transform().SetPosition({2, 1, 0});
  tag.transform().SetLocalScale(glm::vec3(0.01f));
  RectTransform& name = Element(tag, "Name", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});

  const auto corners = name.GetWorldCorners();
  EXPECT_NEAR(corners[0].x, 1.0f, 1e-4f);  // 200 units x 0.01 wide, centred on x = 2
  EXPECT_NEAR(corners[2].x, 3.0f, 1e-4f);
  EXPECT_NEAR(corners[2].y, 1.5f, 1e-4f);
  const UIRect onScreen = name.screenRect();
  const glm::vec2 lowerLeft(camera.WorldToScreenPoint(corners[0]));
  EXPECT_NEAR(onScreen.min.x, lowerLeft.x, 0.01f);
  EXPECT_NEAR(onScreen.min.y, lowerLeft.y, 0.01f);
}

}  // namespace
