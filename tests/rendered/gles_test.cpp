// The same shaders and draw path on an OpenGL ES 3.0 context, as phones have: the renderer
// builds every shader under the ES header and draws a lit, coloured frame.

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"

namespace {

TEST(GlesTest, EveryShaderBuildsAndDrawsOnAnEsContext) {
  engine::log::Capture log;
  engine::log::SetConsoleEnabled(false);
  engine::Window window;
  engine::WindowOptions options;
  options.glEs = true;
  options.vsync = false;
  if (!window.Open(options)) {
    engine::log::SetConsoleEnabled(true);
    if (!window.displayFound()) GTEST_SKIP() << "no display to draw on: " << window.lastError();
    GTEST_SKIP() << "this display offers no OpenGL ES 3.0 context: " << window.lastError();
  }
  {
    // The inner scope destroys the world before the window closes, so its systems end while the
    // context still exists.
    engine::World world;
    auto& renderer = world.AddSystem<engine::Renderer>(world);
    ASSERT_TRUE(renderer.InitializeGl()) << (log.lines().empty() ? "" : log.lines().back().text);
    ASSERT_TRUE(log.ContainsSubstring("OpenGL ES 3")) << "not an ES context";

    engine::SceneObject& eye = world.CreateObject("Camera");
    eye.transform().SetPosition({0, 4, -6});
    eye.transform().SetEulerAngles({30, 0, 0});
    eye.AddComponent<engine::Camera>();
    const glm::vec4 colours[] = {{1, 0.3f, 0.2f, 1}, {0.2f, 0.6f, 1, 1}, {0.3f, 0.9f, 0.3f, 1}};
    // Props stand at x = -1.5, 0 and 1.5; the last uses the blended shader, so both material paths
    // draw.
    for (int i = 0; i < 3; ++i) {
      engine::SceneObject& prop = world.CreateObject("Prop");
      prop.transform().SetPosition({static_cast<float>(i) * 1.5f - 1.5f, 0.5f, 0});
      auto& look = prop.AddComponent<engine::MeshRenderer>();
      look.SetMesh(i == 1 ? "Sphere" : "Box");
      look.material() = engine::Material(i == 2 ? "Transparent" : "Lit", colours[i]);
    }
    auto& line = world.CreateObject("Line").AddComponent<engine::LineRenderer>();
    line.SetPositions({{-2, 0, -1}, {2, 0, -1}});
    world.CreateObject("Sparks").AddComponent<engine::ParticleSystem>().Emit(10);

    world.RunFrame(1.0 / 60.0);
    // Read before any swap, since a swap leaves the back buffer's contents undefined.
    const engine::Bitmap plain = renderer.ReadScreen();
    eye.AddComponent<engine::ImageEffect>();
    world.RunFrame(1.0 / 60.0);
    const engine::Bitmap grey = renderer.ReadScreen();
    window.Swap();

    std::set<std::uint32_t> colourSet;
    int worstGrey = 0;
    for (int y = 0; y < plain.height; y += 3) {
      for (int x = 0; x < plain.width; x += 3) {
        const glm::u8vec4 c = plain.At(x, y);
        // Packs the three channels into one 24-bit key, so the set counts distinct colours.
        colourSet.insert(static_cast<std::uint32_t>(c.r) << 16 | static_cast<std::uint32_t>(c.g) << 8 | c.b);
        const glm::u8vec4 g = grey.At(x, y);
        // In a grey pixel the three channels are equal; the limit of 2 below allows for rounding.
        worstGrey = std::max({worstGrey, std::abs(g.r - g.g), std::abs(g.g - g.b)});
      }
    }
    EXPECT_GT(colourSet.size(), 20u);
    EXPECT_LE(worstGrey, 2);
    EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);
    renderer.ShutdownGl();
  }
  window.Close();
  // Screen state is static and would otherwise carry over into the next test.
  engine::Screen::Reset();
  engine::log::SetConsoleEnabled(true);
}

}  // namespace
