// The UI in a real window (Xvfb and Mesa when there is no display): a panel with a title, a
// radial gauge, a masked badge, a slider and a button over a cleared screen, and a name tag in
// the world, checked on the screenshot. The same frame is drawn again through the off-screen
// layer used where the window has no stencil. Without any display the test skips.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>

#include "engine/platform/window.h"
#include "engine/render/bitmap.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_render_system.h"
#include "support/test_world.h"

namespace {

using engine::Bitmap;
using engine::UIRect;

// Builds a UI panel and a name tag in the world, draws them in a real window and checks the
// picture against the layout. Each flat colour below marks one element, so a pixel's colour tells
// which element was drawn there; two colours within the comparison's tolerance would blur that.
// The checks take their places from each element's computed screen rect instead of fixed pixels.
// The same checks then run on a second picture drawn through the off-screen layer, and the two
// pictures are compared with each other.
const glm::vec4 kSky{0.35f, 0.6f, 0.85f, 1};
const glm::vec4 kPanel{0.98f, 0.97f, 0.94f, 1};
const glm::vec4 kInk{0.12f, 0.15f, 0.24f, 1};
const glm::vec4 kTrack{0.82f, 0.84f, 0.88f, 1};
const glm::vec4 kGauge{0.16f, 0.72f, 0.36f, 1};
const glm::vec4 kBadge{0.55f, 0.25f, 0.85f, 1};
const glm::vec4 kBar{0.3f, 0.33f, 0.4f, 1};
const glm::vec4 kFill{1.0f, 0.55f, 0.1f, 1};
const glm::vec4 kButton{0.2f, 0.55f, 0.95f, 1};
constexpr float kGaugeAmount = 0.3f;
constexpr float kSliderValue = 0.6f;

// Compares channel by channel and ignores alpha. A colour part of 0.36 becomes 92 of 255, so the
// default tolerance accepts 80 to 104.
bool Near(glm::u8vec4 pixel, glm::vec4 color, int tolerance = 12) {
  const glm::ivec3 want(glm::round(glm::vec3(color) * 255.0f));
  const glm::ivec3 got(pixel);
  return std::abs(want.r - got.r) <= tolerance && std::abs(want.g - got.g) <= tolerance &&
         std::abs(want.b - got.b) <= tolerance;
}

class UIPanelTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    engine::WindowOptions options;
    options.vsync = false;
    options.title = "UI panel";
    if (!window_.Open(options)) {
      // Only a missing display skips; any other failure to open the window fails the test.
      if (!window_.displayFound()) GTEST_SKIP() << "no display to draw on: " << window_.lastError();
      FAIL() << window_.lastError();
    }
    renderer_ = &world.AddSystem<engine::Renderer>(world);
    // The renderer's GL start-up comes before the UI systems are added, and the UI's components
    // are registered before Build creates them.
    ASSERT_TRUE(renderer_->InitializeGl());
    engine::ui::RegisterComponents();
    engine::ui::AddSystems(world);
    ui_ = world.GetSystem<engine::UIRenderSystem>();
    Build();
  }
  void TearDown() override {
    // Null when SetUp skipped before making the renderer, as TearDown runs all the same.
    if (renderer_) {
      world.ApplicationQuit();  // the UI frees its GL objects while the context lives
      renderer_->ShutdownGl();
    }
    window_.Close();
    engine::Screen::Reset();
  }

  // Where the anchors meet, size is the element's own size; where they lie apart, it is added to
  // the parent's span. The title, anchored across the 900-wide panel with -80, is thus 820 wide
  // and 130 high.
  engine::RectTransform& Element(engine::SceneObject& parent, const std::string& name, glm::vec2 anchorMin,
                                 glm::vec2 anchorMax, glm::vec2 pivot, glm::vec2 position, glm::vec2 size) {
    auto& rt = world.CreateObject(name, &parent).AddComponent<engine::RectTransform>();
    rt.anchorMin = anchorMin;
    rt.anchorMax = anchorMax;
    rt.pivot = pivot;
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return rt;
  }
  engine::RectTransform& Centered(engine::SceneObject& parent, const std::string& name, glm::vec2 position,
                                  glm::vec2 size) {
    return Element(parent, name, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, size);
  }
  engine::Image& AddImage(engine::RectTransform& rt, const std::string& sprite, glm::vec4 color,
                          engine::ImageType type = engine::ImageType::Simple) {
    auto& image = rt.sceneObject().AddComponent<engine::Image>();
    image.sprite = sprite;
    image.color = color;
    image.imageType = type;
    return image;
  }

  void Build() {
    engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.AddComponent<engine::Camera>().backgroundColor = kSky;

    engine::SceneObject& root = world.CreateObject("Canvas");
    root.AddComponent<engine::RectTransform>();
    root.AddComponent<engine::Canvas>();

    // The panel's 900 x 1100 is what the sizes and offsets of its children are worked out against.
    engine::RectTransform& panel = Centered(root, "Panel", {0, 0}, {900, 1100});
    AddImage(panel, "panel_rounded", kPanel, engine::ImageType::Sliced);
    engine::SceneObject& p = panel.sceneObject();

    title_ = &Element(p, "Title", {0, 1}, {1, 1}, {0.5f, 1}, {0, -50}, {-80, 130});
    auto& title = title_->sceneObject().AddComponent<engine::Text>();
    // The umlaut and the sharp s also take the text path beyond plain ASCII.
    title.text = "Größer saugen!";
    title.fontSize = 76;
    title.fontStyle = engine::FontStyle::Bold;
    title.alignment = engine::TextAnchor::MiddleCenter;
    title.color = kInk;
    auto& body = Element(p, "Body", {0, 1}, {1, 1}, {0.5f, 1}, {0, -185}, {-120, 110})
                     .sceneObject()
                     .AddComponent<engine::Text>();
    body.text = "Über 12 345 Dinge: Stühle, Bälle, Häuser";
    body.fontSize = 40;
    body.alignment = engine::TextAnchor::UpperCenter;
    body.color = kInk;

    gauge_ = &Centered(p, "Gauge", {-200, 40}, {320, 320});
    AddImage(*gauge_, "circle", kTrack);
    // The fill is as large as the track beneath it, so green replaces track pixel for pixel and
    // their counts give the filled share.
    auto& fill = AddImage(Centered(gauge_->sceneObject(), "Fill", {0, 0}, {320, 320}), "circle", kGauge,
                          engine::ImageType::Filled);
    fill.fillMethod = engine::FillMethod::Radial360;
    // Starts the sweep at the top: CheckPicture expects green just right of it and track just
    // left.
    fill.fillOrigin = 2;
    fill.fillAmount = kGaugeAmount;

    badge_ = &Centered(p, "Badge", {200, 40}, {320, 320});
    // The circle itself is not painted but still clips its children, so white at the badge would
    // mean the mask was drawn.
    AddImage(*badge_, "circle", glm::vec4(1)).sceneObject().AddComponent<engine::Mask>().showMaskGraphic =
        false;
    AddImage(Centered(badge_->sceneObject(), "Square", {0, 0}, {320, 320}), "", kBadge);

    engine::RectTransform& track = Centered(p, "Slider", {0, -230}, {700, 60});
    AddImage(track, "bar", kBar, engine::ImageType::Sliced);
    sliderFill_ = &Element(track.sceneObject(), "Fill", {0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0});
    AddImage(*sliderFill_, "bar", kFill, engine::ImageType::Sliced);
    auto& slider = track.sceneObject().AddComponent<engine::Slider>();
    // The fill starts stretched over the whole track; the slider cuts it to its value, 0.6 x 700 =
    // 420 units from the left.
    slider.fillRect = sliderFill_;
    slider.interactable = false;
    slider.SetValue(kSliderValue);
    slider_ = &track;

    button_ = &Centered(p, "Button", {0, -410}, {560, 150});
    AddImage(*button_, "button_rounded", kButton, engine::ImageType::Sliced);
    auto& label = Element(button_->sceneObject(), "Label", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {0, 0})
                      .sceneObject()
                      .AddComponent<engine::Text>();
    label.text = "SPIELEN";
    label.fontSize = 64;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = engine::TextAnchor::MiddleCenter;

    // A name tag floating in the world above the panel, facing the camera.
    engine::SceneObject& tagObject = world.CreateObject("NameTag");
    tagObject.transform().SetPosition({0, 4.6f, 10});
    // Brings the 400 x 100 units of the tag down to 4 x 1 in the world; unscaled it would be a
    // hundred times larger in view.
    tagObject.transform().SetLocalScale(glm::vec3(0.01f));
    tagObject.AddComponent<engine::RectTransform>().sizeDelta = {400, 100};
    tagObject.AddComponent<engine::Canvas>().renderMode = engine::CanvasRenderMode::WorldSpace;
    flag_ = &Element(tagObject, "Flag", {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {120, 80});
    AddImage(*flag_, "flag_de", glm::vec4(1));
    // Starts at 135, 15 units after the 120-wide flag, and the width of 400 - 135 = 265 ends at
    // the tag's right edge.
    auto& name = Element(tagObject, "Name", {0, 0}, {1, 1}, {0, 0.5f}, {135, 0}, {-135, 0})
                     .sceneObject()
                     .AddComponent<engine::Text>();
    name.text = "Dustin";
    name.fontSize = 56;
    name.fontStyle = engine::FontStyle::Bold;
    name.alignment = engine::TextAnchor::MiddleLeft;
    name.wrap = false;
    name.color = glm::vec4(1);
  }

  Bitmap Frame() {
    world.RunFrame(1.0 / 60.0);
    // Read before the swap, after which the back buffer's contents are undefined.
    Bitmap shot = renderer_->ReadScreen();
    window_.Swap();
    return shot;
  }

  // Everything the screenshot must show, wherever the elements ended up.
  void CheckPicture(const Bitmap& shot) {
    // An empty picture has no pixels to sample. The assertion returns from this function, which
    // therefore has to be void.
    ASSERT_FALSE(shot.empty());
    const auto at = [&](glm::vec2 p) {
      return shot.AtScreenPoint(static_cast<int>(p.x), static_cast<int>(p.y));
    };

    // Title: ink pixels in its rect, a good part of it, and only panel around them.
    const UIRect t = title_->screenRect();
    // Each pixel of the title's rect falls in one class. Ink, near (31, 38, 61), and panel, near
    // (250, 247, 240), are so far apart that even the wide ink tolerance cannot overlap the
    // panel's.
    int ink = 0, panel = 0, other = 0;
    for (int y = static_cast<int>(t.min.y); y < static_cast<int>(t.max().y); ++y) {
      for (int x = static_cast<int>(t.min.x); x < static_cast<int>(t.max().x); ++x) {
        const glm::u8vec4 c = shot.AtScreenPoint(x, y);
        if (Near(c, kInk, 40))
          ++ink;
        else if (Near(c, kPanel, 6))
          ++panel;
        else
          ++other;  // anti-aliased edges
      }
    }
    EXPECT_GT(ink, 1500) << "the title is written";
    EXPECT_GT(panel, ink) << "on the panel";
    EXPECT_LT(other, ink) << "crisp: more solid ink than blurred edge";

    // Gauge: the green part of the circle is its fill share.
    const UIRect g = gauge_->screenRect();
    // Blended pixels on the rim and along the sweep's edges match neither colour and stay out of
    // both counts, so they hardly move the ratio.
    int green = 0, circle = 0;
    for (int y = static_cast<int>(g.min.y); y < static_cast<int>(g.max().y); ++y) {
      for (int x = static_cast<int>(g.min.x); x < static_cast<int>(g.max().x); ++x) {
        const glm::u8vec4 c = shot.AtScreenPoint(x, y);
        if (Near(c, kGauge))
          ++green, ++circle;
        else if (Near(c, kTrack))
          ++circle;
      }
    }
    // Guards the division below when no gauge pixel was found.
    ASSERT_GT(circle, 0);
    EXPECT_NEAR(static_cast<float>(green) / static_cast<float>(circle), kGaugeAmount, 0.02f);
    // Clockwise from the top: the upper right is green, the upper left is not.
    EXPECT_TRUE(Near(at(g.center() + glm::vec2(30, 50)), kGauge));
    // A fill of 0.3 sweeps 108 degrees. The point before lies about 31 degrees clockwise from the
    // top, inside it; this one lies at about 329, outside.
    EXPECT_TRUE(Near(at(g.center() + glm::vec2(-30, 50)), kTrack));

    // Badge: the square is cut to the mask's circle.
    const UIRect b = badge_->screenRect();
    EXPECT_TRUE(Near(at(b.center()), kBadge));
    // A circle inscribed in its rect never reaches the corners, so four pixels in, the panel has
    // to show through.
    EXPECT_TRUE(Near(at(b.min + glm::vec2(4, 4)), kPanel)) << "the square's corner lies outside the circle";

    // Slider: along its middle the fill runs up to the value's x, then the bar.
    const UIRect s = slider_->screenRect();
    const int row = static_cast<int>(s.center().y);
    // Stays -1 if no fill is found, which then fails the position check.
    int lastFill = -1;
    for (int x = static_cast<int>(s.min.x); x < static_cast<int>(s.max().x); ++x) {
      // Keeps overwriting, so the rightmost fill pixel remains.
      if (Near(shot.AtScreenPoint(x, row), kFill)) lastFill = x;
    }
    EXPECT_NEAR(static_cast<float>(lastFill), s.min.x + s.width() * kSliderValue, 2.0f);
    // The drawn edge may be two pixels off, but the layout itself has to be nearly exact; together
    // they tell a layout error from a drawing error.
    EXPECT_NEAR(sliderFill_->screenRect().max().x, s.min.x + s.width() * kSliderValue, 0.01f);
    // Six pixels on is clear of the blended edge.
    EXPECT_TRUE(Near(shot.AtScreenPoint(lastFill + 6, row), kBar));

    // Button: blue with a white label in its middle.
    const UIRect btn = button_->screenRect();
    // Near the left end at half height, away from both the rounded corners and the label.
    EXPECT_TRUE(Near(at(btn.min + glm::vec2(20, btn.height() * 0.5f)), kButton));
    int white = 0;
    for (int x = static_cast<int>(btn.min.x); x < static_cast<int>(btn.max().x); ++x) {
      // The label's rect is raised by 6 canvas units, so the scanned row lies a little above the
      // button's centre.
      white += Near(shot.AtScreenPoint(x, static_cast<int>(btn.center().y) + 3), glm::vec4(1), 20) ? 1 : 0;
    }
    EXPECT_GT(white, 20) << "the label crosses the button's middle";

    // The name tag: the flag's red band at its projected middle, over the sky.
    const UIRect f = flag_->screenRect();
    EXPECT_GT(f.min.y, btn.max().y);
    // The middle of the German flag's three bands is red, so the centre of its rect has to show
    // it.
    EXPECT_TRUE(Near(at(f.center()), {0xDD / 255.0f, 0, 0, 1}, 20));
    // Six pixels diagonally off the flag's lower left corner, so a tag with a painted background
    // would fail here.
    EXPECT_TRUE(Near(at(f.min - glm::vec2(6, 6)), kSky));
  }

  // These members are destroyed before the base class's world, so TearDown has to release the GL
  // objects explicitly while the window is open.
  engine::Window window_;
  engine::Renderer* renderer_ = nullptr;
  engine::UIRenderSystem* ui_ = nullptr;
  engine::RectTransform *title_ = nullptr, *gauge_ = nullptr, *badge_ = nullptr, *slider_ = nullptr;
  engine::RectTransform *sliderFill_ = nullptr, *button_ = nullptr, *flag_ = nullptr;
};

TEST_F(UIPanelTest, PanelShowsTextGaugeMaskSliderAndButton) {
  Frame();
  // Only the second frame is judged; whatever the first still has to set up does not reach the
  // checks.
  const Bitmap shot = Frame();
  // On Linux this link names the running binary, so the pictures land beside it whatever the
  // working directory. Where the link does not exist, read_symlink throws.
  const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_TRUE(engine::WritePng(shot, folder / "ui_panel.png"));
  EXPECT_GT(ui_->backend().drawCalls(), 0);
  CheckPicture(shot);

  // The off-screen layer (used when the window has no stencil) gives the same picture.
  ui_->backend().SetLayerMode(engine::UIGlBackend::LayerMode::Always);
  const Bitmap layered = Frame();
  // Without this, a switch that had no effect would compare the direct path with itself and pass.
  EXPECT_TRUE(ui_->backend().usedLayer());
  EXPECT_TRUE(engine::WritePng(layered, folder / "ui_panel_layer.png"));
  CheckPicture(layered);
  int differing = 0;
  for (std::size_t i = 0; i < shot.pixels.size(); i += 4) {
    for (std::size_t k = 0; k < 3; ++k) {
      // Differences up to 3 steps pass as rounding from the extra blend through the layer.
      if (std::abs(static_cast<int>(shot.pixels[i + k]) - static_cast<int>(layered.pixels[i + k])) > 3) {
        ++differing;
        break;
      }
    }
  }
  // At most half a percent of the pixels may differ, which leaves room for soft edges.
  EXPECT_LT(differing, shot.width * shot.height / 200) << "the layer path matches the direct one";
}

}  // namespace
