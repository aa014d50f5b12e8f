// The renderer in a real window (Xvfb and Mesa when there is no display): a test scene of a
// ground, a few hundred coloured props, a line, particles and a wall in front of a red ball,
// checked on its screenshots. Without any display the tests skip.

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "support/test_world.h"

namespace {

using engine::Bitmap;

// Renders one fixed scene in a real window and checks the pixels and the frame statistics. The
// fixture opens the window, starts the renderer on its context and builds the scene; each test
// then changes one thing, such as the wall, an effect or batching, draws, and samples the picture.
// World points are projected through the camera to find the pixels to sample, so the checks follow
// the camera if it moves. Teardown releases GL objects before the window that owns the context.
constexpr glm::vec3 kTarget{0.0f, 1.0f, 1.5f};
constexpr glm::vec3 kLineFrom{-7.0f, 0.3f, -3.0f}, kLineTo{-3.0f, 0.3f, 2.0f};
constexpr glm::vec3 kSparks{3.5f, 1.0f, -3.0f};
// Fills 15 rows of 20; the instance and draw call checks count from it.
constexpr int kProps = 300;

class RenderedSceneTest : public testing_support::TestWorld {
 protected:
  void SetUp() override {
    engine::WindowOptions options;
    options.vsync = false;
    if (!window_.Open(options)) {
      // Only a missing display skips; a display that refuses the window is a failure.
      if (!window_.displayFound()) GTEST_SKIP() << "no display to draw on: " << window_.lastError();
      FAIL() << window_.lastError();
    }
    renderer_ = &world.AddSystem<engine::Renderer>(world);
    ASSERT_TRUE(renderer_->InitializeGl());
    BuildScene();
  }
  void TearDown() override {
    // GoogleTest runs TearDown even after a skip or failure in SetUp, so the pointer may be null.
    // The GL objects must go while the context lives, and window_ is destroyed before the base
    // class's world, so this cannot wait for destructors.
    if (renderer_) renderer_->ShutdownGl();
    window_.Close();
    engine::Screen::Reset();
  }

  engine::MeshRenderer& Prop(const std::string& mesh, glm::vec3 at, glm::vec3 scale, glm::vec4 color,
                             const std::string& shader = "Lit") {
    engine::SceneObject& object = world.CreateObject(mesh);
    object.transform().SetPosition(at);
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(mesh);
    renderer.material() = engine::Material(shader, color);
    return renderer;
  }

  void BuildScene() {
    engine::SceneObject& eye = world.CreateObject("Main Camera");
    eye.SetTag("MainCamera");
    eye.transform().SetPosition({0, 14, -16});
    // From a height of 14, a view 40 degrees down meets the ground 14 / tan 40, about 16.7 units,
    // ahead, near z = 0.7, so the ball at z = 1.5 appears a little above the middle.
    eye.transform().SetEulerAngles({40, 0, 0});
    camera_ = &eye.AddComponent<engine::Camera>();
    camera_->fieldOfView = 50.0f;
    world.CreateObject("Sun").AddComponent<engine::Light>().transform().SetEulerAngles({50, -30, 0});

    Prop("Plane", {0, 0, 0}, {80, 1, 80}, {0.93f, 0.87f, 0.75f, 1});
    const char* meshes[] = {"Box", "Sphere", "Cylinder", "Cone", "Capsule"};
    const glm::vec4 palette[] = {{1, 0.45f, 0.2f, 1}, {0.3f, 0.7f, 1, 1},     {0.4f, 0.85f, 0.4f, 1},
                                 {1, 0.85f, 0.2f, 1}, {0.75f, 0.4f, 0.9f, 1}, {1, 0.4f, 0.6f, 1}};
    for (int i = 0; i < kProps; ++i) {
      // Columns run from x = -6.65 to 6.65, centred on the camera; rows run from z = 6 to 20,
      // behind the ball and the wall.
      const glm::vec3 at{static_cast<float>(i % 20) * 0.7f - 6.65f, 0.4f, 6.0f + static_cast<float>(i / 20)};
      // Each prop moves one colour on and each new row shifts once more: props 0, 1 and 20 get
      // colours 0, 1 and 3.
      Prop(meshes[i % 5], at, glm::vec3(0.5f), palette[(i * 7 + i / 20) % 6]);
    }
    target_ = &Prop("Sphere", kTarget, glm::vec3(1.6f), {0.9f, 0.08f, 0.08f, 1});
    // Tall enough to stand between the camera and the ball.
    wall_ = &Prop("Box", {0, 2, -1}, {4, 4, 0.2f}, {0.55f, 0.78f, 1, 1});

    auto& line = world.CreateObject("Hose").AddComponent<engine::LineRenderer>();
    line.SetPositions({kLineFrom, kLineTo});
    line.SetWidth(0.5f, 0.5f);
    // Magenta: no other colour in the scene has full red and blue with no green, so the sample
    // cannot mistake a prop for the line.
    line.material.SetColor({1, 0, 1, 1});

    engine::SceneObject& sparksObject = world.CreateObject("Sparks");
    sparksObject.transform().SetPosition(kSparks);
    auto& sparks = sparksObject.AddComponent<engine::ParticleSystem>();
    // Without speed, gravity or fading, and with a long life, all fifty particles stay stacked on
    // kSparks, where the test samples them.
    sparks.startSpeed = 0.0f;
    sparks.gravityModifier = 0.0f;
    sparks.startLifetime = 100.0f;
    sparks.startSize = 1.5f;
    sparks.fadeOut = false;
    sparks.startColor = {1, 0.9f, 0.1f, 1};
    sparks.Emit(50);
  }

  // One frame, read back before it is shown. With VACUVIA_TEST_SHOTS set to a folder, each
  // frame is also written there as a PNG for a person to look at.
  Bitmap Draw() {
    world.RunFrame(1.0 / 60.0);
    Bitmap image = renderer_->ReadScreen();
    if (const char* folder = std::getenv("VACUVIA_TEST_SHOTS")) {
      const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
      // The counter starts at 0 for each test, as each gets a new fixture; the test's name keeps
      // their files apart.
      engine::WritePng(image, std::filesystem::path(folder) /
                                  (std::string(info->name()) + "-" + std::to_string(shots_++) + ".png"));
    }
    window_.Swap();
    return image;
  }
  // Pixels count from the bottom left, so they go with AtScreenPoint; At counts rows from the top.
  glm::ivec2 PixelOf(const glm::vec3& point) const {
    const glm::vec3 s = camera_->WorldToScreenPoint(point);
    return {static_cast<int>(s.x), static_cast<int>(s.y)};
  }
  // The mean colour of a 5 x 5 block around a screen point (origin bottom left), 0..255.
  static glm::vec3 Around(const Bitmap& image, glm::ivec2 at) {
    // Averaging 25 pixels keeps a single edge or noise pixel from deciding a check.
    glm::vec3 sum(0.0f);
    for (int dy = -2; dy <= 2; ++dy) {
      for (int dx = -2; dx <= 2; ++dx) sum += glm::vec3(image.AtScreenPoint(at.x + dx, at.y + dy));
    }
    return sum / 25.0f;
  }
  // The spread between the strongest and weakest channel: 0 for any grey, 50 for (200, 150, 180).
  static int Saturation(glm::u8vec4 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }
  static double SaturatedShare(const Bitmap& image) {
    std::size_t saturated = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) saturated += Saturation(image.At(x, y)) > 40 ? 1 : 0;
    }
    return static_cast<double>(saturated) / (image.width * image.height);
  }

  engine::Window window_;
  engine::Renderer* renderer_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::MeshRenderer* target_ = nullptr;
  engine::MeshRenderer* wall_ = nullptr;
  int shots_ = 0;
};

TEST_F(RenderedSceneTest, SceneIsColourfulAndHundredsOfPropsCostFewDrawCalls) {
  const Bitmap batched = Draw();
  ASSERT_EQ(batched.width, 540);
  ASSERT_EQ(batched.height, 960);
  std::set<std::uint32_t> colours;
  for (int y = 0; y < batched.height; y += 2) {
    for (int x = 0; x < batched.width; x += 2) {
      const glm::u8vec4 c = batched.At(x, y);
      // Keeps the top five bits of each channel, so shades closer than 8 steps mostly fall
      // together; 200 and 207 both become 25. Small shading differences then do not inflate the
      // count.
      colours.insert((c.r >> 3) << 10 | (c.g >> 3) << 5 | (c.b >> 3));
    }
  }
  EXPECT_GT(colours.size(), 150u);
  const engine::FrameStats stats = renderer_->stats();
  // Nothing is culled, so the exact instance count below can hold.
  EXPECT_EQ(stats.culled, 0u);
  EXPECT_EQ(stats.instances, kProps + 3u);  // the props, the ground, the ball and the wall
  // There are six meshes, as the ball and the wall share theirs with props. With the line and the
  // sparks that makes eight draws at one each, leaving slack for two.
  EXPECT_LE(stats.drawCalls, 10u);
  EXPECT_EQ(log.Count(engine::log::Level::Warn) + log.Count(engine::log::Level::Error), 0u);

  // One draw per object must paint the same picture.
  renderer_->SetBatching(false);
  const Bitmap single = Draw();
  // At least one draw per object; the line and the sparks may add more.
  EXPECT_GE(renderer_->stats().drawCalls, kProps + 3u);
  std::size_t differing = 0;
  // Four bytes make a pixel and alpha is ignored; the break counts a pixel once however many
  // channels differ.
  for (std::size_t i = 0; i < batched.pixels.size(); i += 4) {
    for (std::size_t k = 0; k < 3; ++k) {
      if (std::abs(batched.pixels[i + k] - single.pixels[i + k]) > 8) {
        ++differing;
        break;
      }
    }
  }
  // Half a percent of the picture: 540 x 960 / 200 = 2592 pixels.
  EXPECT_LT(differing, batched.pixels.size() / 4 / 200);
}

TEST_F(RenderedSceneTest, LinesParticlesAndBallShowWhereTheCameraProjectsThem) {
  // Uncovers the ball, which the wall otherwise hides from this camera.
  wall_->SetEnabled(false);
  const Bitmap image = Draw();
  const glm::vec3 line = Around(image, PixelOf((kLineFrom + kLineTo) * 0.5f));
  EXPECT_GT(line.r, 200.0f);
  EXPECT_GT(line.b, 200.0f);
  EXPECT_LT(line.g, 60.0f);
  const glm::vec3 sparks = Around(image, PixelOf(kSparks));
  EXPECT_GT(sparks.r, 200.0f);
  EXPECT_GT(sparks.g, 180.0f);
  EXPECT_LT(sparks.b, 80.0f);
  const glm::vec3 ball = Around(image, PixelOf(kTarget));
  EXPECT_GT(ball.r, ball.g + 100.0f);
  EXPECT_GT(ball.r, ball.b + 100.0f);
}

TEST_F(RenderedSceneTest, GreyFilterRemovesAllColourOnlyWhileWorn) {
  const Bitmap plain = Draw();
  // Shows that there is colour to remove; otherwise the grey check would prove nothing.
  EXPECT_GT(SaturatedShare(plain), 0.1);

  auto& grey = camera_->sceneObject().AddComponent<engine::ImageEffect>();
  const Bitmap filtered = Draw();
  int worst = 0;
  for (int y = 0; y < filtered.height; ++y) {
    for (int x = 0; x < filtered.width; ++x) worst = std::max(worst, Saturation(filtered.At(x, y)));
  }
  EXPECT_LE(worst, 2);
  EXPECT_EQ(renderer_->stats().effectPasses, 1u);

  // Half the amount, through the camera's own list this time: colour fades but remains.
  world.DestroyImmediate(&grey);
  engine::Material half("ImageFX/Greyscale");
  half.SetFloat("amount", 0.5f);
  camera_->imageEffects.push_back(half);
  const double halfShare = SaturatedShare(Draw());
  // Mixing halfway to grey halves a pixel's spread: 200 becomes 100 and still counts, 60 becomes
  // 30 and drops below the threshold of 40. The share shrinks but does not vanish.
  EXPECT_GT(halfShare, 0.01);
  EXPECT_LT(halfShare, SaturatedShare(plain));

  camera_->imageEffects.clear();
  EXPECT_GT(SaturatedShare(Draw()), 0.1);
}

TEST_F(RenderedSceneTest, FadedWallShowsWhatIsBehindItOnlyWhenSeeThrough) {
  struct Case {
    const char* shader;
    float alpha;
    bool ballShows;
  };
  // The last case shows that alpha counts only under the blending shader: a Lit wall at 0.25 still
  // hides the ball.
  const Case cases[] = {{"Transparent", 0.25f, true}, {"Transparent", 1.0f, false}, {"Lit", 0.25f, false}};
  for (const Case& c : cases) {
    wall_->material().SetShader(c.shader);
    wall_->material().SetAlpha(c.alpha);
    const glm::vec3 seen = Around(Draw(), PixelOf(kTarget));
    if (c.ballShows) {
      // Before lighting, a quarter of the wall over three quarters of the ball gives red 207 and
      // blue 79, well clear of both limits.
      EXPECT_GT(seen.r, seen.b + 60.0f) << c.shader << " " << c.alpha;
      EXPECT_GT(seen.b, 40.0f) << "the wall should tint what is behind it";
    } else {
      EXPECT_GT(seen.b, seen.r + 40.0f) << c.shader << " " << c.alpha;
    }
  }
}

TEST_F(RenderedSceneTest, CameraDrawsIntoARenderTexture) {
  engine::SceneObject& probe = world.CreateObject("Probe");
  // Level with the ball and 4.5 units from it along z, so the ball covers the image's centre,
  // pixel (32, 24), and stands in front of the wall.
  probe.transform().SetPosition({0, 1, 6});
  probe.transform().SetEulerAngles({0, 180, 0});  // looking back at the ball, away from the wall
  auto& offscreen = probe.AddComponent<engine::Camera>();
  offscreen.targetTexture = engine::RenderTexture::Create(64, 48);
  offscreen.depth = -1.0f;
  Draw();
  const Bitmap image = renderer_->ReadTexture(*offscreen.targetTexture);
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 48);
  const glm::u8vec4 centre = image.AtScreenPoint(32, 24);
  EXPECT_GT(centre.r, centre.g + 50);
  EXPECT_GT(centre.r, centre.b + 50);
  // The main camera still draws to the window in the same frame, hence two.
  EXPECT_EQ(renderer_->stats().cameras, 2u);
}

TEST_F(RenderedSceneTest, ScreenshotPngHoldsTheFrameTopDown) {
  world.RunFrame(1.0 / 60.0);
  const Bitmap frame = renderer_->ReadScreen();
  // The process id keeps runs at the same time from sharing a file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("vacuvia-shot-" + std::to_string(::getpid()) + ".png");
  // Saved before the swap, so it reads the same back buffer as the frame above and can match it
  // byte for byte.
  ASSERT_TRUE(renderer_->SaveScreenshot(file));
  window_.Swap();
  const auto loaded = engine::ReadPng(file);
  // Removed before the checks that follow, so a failing one leaves no file behind.
  std::filesystem::remove(file);
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->width, frame.width);
  EXPECT_EQ(loaded->height, frame.height);
  EXPECT_TRUE(loaded->pixels == frame.pixels);
  // Top down: the ball, high on the screen (y up), is in the upper half of the file's rows.
  const glm::ivec2 ball = PixelOf(kTarget);
  ASSERT_GT(ball.y, frame.height / 2);
  // Turns a screen row counted from the bottom into a file row counted from the top: y = 600 of
  // 960 is row 359.
  const glm::u8vec4 inFile = loaded->At(ball.x, frame.height - 1 - ball.y);
  EXPECT_GT(inFile.b, inFile.r);  // the wall in front of it
}

}  // namespace
