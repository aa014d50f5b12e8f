// The sprite atlas drawn by our own code: every sprite the screens name exists, holds a drawing,
// and owns its own patch of the atlas. The atlas is written to the build folder for a look.

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>

#include "engine/render/bitmap.h"
#include "engine/ui/ui_atlas.h"

namespace {

using engine::Sprite;
using engine::UIAtlas;

// Share of the sprite's pixels with some opacity, and their summed opacity in pixels.
struct Coverage {
  float share = 0.0f;
  float opaquePixels = 0.0f;
};
Coverage CoverageOf(const UIAtlas& atlas, const Sprite& s) {
  Coverage c;
  int any = 0;
  for (int y = 0; y < s.pixelSize.y; ++y) {
    for (int x = 0; x < s.pixelSize.x; ++x) {
      const float a = atlas.image().At(s.pixelPosition.x + x, s.pixelPosition.y + y).a / 255.0f;
      any += a > 0.0f ? 1 : 0;
      c.opaquePixels += a;
    }
  }
  c.share = static_cast<float>(any) / static_cast<float>(s.pixelSize.x * s.pixelSize.y);
  return c;
}

TEST(UIAtlas, EverySpriteTheScreensUseIsDrawnInItsOwnPlace) {
  const UIAtlas& atlas = UIAtlas::Default();
  const std::vector<std::string> wanted = {
      "white",      "panel_rounded", "panel_outline", "button_rounded", "bar",     "circle",      "ring",
      "dot",        "star",          "battery",       "coin",           "padlock", "video_badge", "gear",
      "arrow_left", "arrow_right",   "check",         "cross",          "play"};
  for (const std::string& name : wanted) {
    const Sprite* s = atlas.TryFind(name);
    ASSERT_NE(s, nullptr) << name;
    EXPECT_GT(CoverageOf(atlas, *s).share, 0.05f) << name << " is drawn";
  }
  const std::vector<std::string> names = atlas.Names();
  int flags = 0;
  for (const std::string& name : names) {
    if (name.rfind("flag_", 0) != 0) continue;
    ++flags;
    EXPECT_FLOAT_EQ(CoverageOf(atlas, *atlas.TryFind(name)).share, 1.0f) << name << " is an opaque rectangle";
  }
  EXPECT_GE(flags, 12);
  // No two sprites share a pixel.
  for (std::size_t i = 0; i < names.size(); ++i) {
    const Sprite& a = *atlas.TryFind(names[i]);
    for (std::size_t j = i + 1; j < names.size(); ++j) {
      const Sprite& b = *atlas.TryFind(names[j]);
      const bool apart = a.pixelPosition.x + a.pixelSize.x <= b.pixelPosition.x ||
                         b.pixelPosition.x + b.pixelSize.x <= a.pixelPosition.x ||
                         a.pixelPosition.y + a.pixelSize.y <= b.pixelPosition.y ||
                         b.pixelPosition.y + b.pixelSize.y <= a.pixelPosition.y;
      EXPECT_TRUE(apart) << a.name << " and " << b.name;
    }
  }
  // Beside the test program, in the build folder, for a person to look at.
  const auto folder = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_TRUE(engine::WritePng(atlas.image(), folder / "ui_atlas.png"));
}

TEST(UIAtlas, ShapesHaveTheirAreaAndSoftEdges) {
  const UIAtlas& atlas = UIAtlas::Default();
  const Sprite& circle = *atlas.TryFind("circle");
  const float area = 3.14159265f * 126.0f * 126.0f;  // the circle's radius is 126 of its 256 pixels
  EXPECT_NEAR(CoverageOf(atlas, circle).opaquePixels, area, area * 0.002f);
  // The rim is anti-aliased: about one ring of partly covered pixels, not a hard step.
  int partial = 0;
  for (int y = 0; y < circle.pixelSize.y; ++y) {
    for (int x = 0; x < circle.pixelSize.x; ++x) {
      const int a = atlas.image().At(circle.pixelPosition.x + x, circle.pixelPosition.y + y).a;
      partial += a > 25 && a < 230 ? 1 : 0;
    }
  }
  const float rim = 2.0f * 3.14159265f * 126.0f;
  EXPECT_GT(partial, rim * 0.5f);
  EXPECT_LT(partial, rim * 1.5f);
  // The uv range covers exactly the sprite's pixels, lower-left corner first.
  const glm::vec2 size(atlas.image().width, atlas.image().height);
  EXPECT_FLOAT_EQ(circle.uvMin.x * size.x, static_cast<float>(circle.pixelPosition.x));
  EXPECT_FLOAT_EQ(circle.uvMin.y * size.y, static_cast<float>(circle.pixelPosition.y + circle.pixelSize.y));
  EXPECT_FLOAT_EQ(circle.uvMax.y * size.y, static_cast<float>(circle.pixelPosition.y));
}

}  // namespace
