// thing_sheet: a contact sheet of every kind of one setting as the round camera sees it (45
// degrees down, turned to show the front three quarters), each on the floor in its own cell,
// scaled to fit, with its name under it; or, with --lineup, a few kinds side by side at their
// true relative scale. Needs a window (run under `xvfb-run -a` without a display).
//
//   thing_sheet --setting house|street|airport [--models assets/models] [--out things.png]
//               [--half things-half.png] [--variants] [--lineup sock,chair,sofa]

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <sstream>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "modelkit/palette.h"
#include "thing_sheet/label.h"
#include "things/things.h"
#include "vacuum_sheet/contact_sheet.h"

namespace {

namespace palette = modelkit::palette;

// All but kSupersample are pixels of the finished sheet. A cell is rendered at 600 x 600 and
// shrunk to 300 x 300, which smooths its edges.
constexpr int kCell = 300, kLabel = 34, kGap = 6, kSupersample = 2;
constexpr float kPitch = 45.0f, kYaw = 210.0f;
// Cells sit this far apart on the floor, so no camera sees a neighbour.
constexpr float kSpacing = 200.0f;

glm::vec4 Color(modelkit::Rgb c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f}; }

// The camera's right and up directions: it looks along +z, tilted down by the pitch.
const glm::vec3 kRight{1, 0, 0};
// kUp and kBack follow from kPitch and must agree with the Euler angles that Frame gives its
// camera. At 45 degrees they are (0, 0.707, 0.707) and (0, 0.707, -0.707), at right angles to each
// other and to kRight.
const glm::vec3 kUp{0, std::cos(glm::radians(kPitch)), std::sin(glm::radians(kPitch))};
const glm::vec3 kBack{0, std::sin(glm::radians(kPitch)), -std::cos(glm::radians(kPitch))};

struct Span {
  glm::vec3 centre;  ///< the middle of what the camera must show
  float across;      ///< its width on screen, in units
  float tall;        ///< its height on screen, in units
};

// What a model's box turned by `yaw` takes on screen.
Span ScreenSpan(const modelkit::Extent& box, float yaw) {
  const glm::mat4 turn = glm::rotate(glm::mat4(1.0f), glm::radians(yaw), glm::vec3(0, 1, 0));
  glm::vec2 low(1e9f), high(-1e9f);
  glm::vec3 sum(0.0f);
  // The three bits of `corner` choose min or max on x, y and z: corner 5 takes the largest x, the
  // smallest y and the largest z.
  for (int corner = 0; corner < 8; ++corner) {
    const glm::vec3 local{corner & 1 ? box.max.x : box.min.x, corner & 2 ? box.max.y : box.min.y,
                          corner & 4 ? box.max.z : box.min.z};
    const glm::vec3 world = glm::vec3(turn * glm::vec4(local, 1.0f));
    sum += world;
    const glm::vec2 screen{glm::dot(world, kRight), glm::dot(world, kUp)};
    low = glm::min(low, screen);
    high = glm::max(high, screen);
  }
  // The mean of the eight corners is the turned box's centre. The size is measured without
  // perspective, so Frame's margin has to cover the slight growth of the nearer parts.
  return {sum / 8.0f, high.x - low.x, high.y - low.y};
}

// Fills a world with a sun and a floor, then with models (Place) and cameras (Frame). Nothing is
// drawn until the caller runs a frame of the world, so every Place and Frame comes before that. It
// holds only references: the world and the mesh library must outlive it.
class Sheet {
 public:
  Sheet(engine::World& world, engine::MeshLibrary& models, modelkit::Rgb floor) : world_(world), models_(models) {
    vacuum_sheet::AddSun(world);
    engine::SceneObject& plane = world.CreateObject("Floor");
    plane.transform().SetLocalScale({100000.0f, 1.0f, 100000.0f});
    auto& renderer = plane.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh("Plane");
    renderer.material() = engine::Material("Lit", Color(floor));
  }

  void Place(const std::string& mesh, glm::vec3 at, float yaw) {
    engine::SceneObject& object = world_.CreateObject(mesh);
    object.transform().SetPosition(at);
    object.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    renderer.SetMesh(models_.Get(mesh));
    renderer.material() = engine::Material("Lit", glm::vec4(1.0f));
  }

  // A camera framing `span` (shifted to `at`) in a picture of width x height pixels.
  std::shared_ptr<engine::RenderTexture> Frame(const Span& span, glm::vec3 at, int width, int height, float margin) {
    // The width to show is the larger of the span's own and the one its height needs at this
    // picture shape. In a 3600 x 1400 picture a span 4 across and 2 tall needs 2 * 3600 / 1400 =
    // 5.14, so its height decides.
    const float across = std::max(span.across, span.tall * width / height) * margin;
    // Standing three widths away keeps the view narrow, about 19 degrees across whatever the
    // thing's size, so perspective distorts little and cells look alike.
    const float distance = across * 3.0f;
    engine::SceneObject& eye = world_.CreateObject("Camera");
    eye.transform().SetPosition(at + span.centre + kBack * distance);
    eye.transform().SetEulerAngles({kPitch, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    const float halfWidth = std::atan(across * 0.5f / distance);
    // The field of view set here is the vertical one, so the horizontal half angle is converted
    // through the picture's shape: 18.9 degrees stays 18.9 in a square cell but becomes about 7.4
    // at 1800 x 700.
    camera.fieldOfView = glm::degrees(2.0f * std::atan(std::tan(halfWidth) * height / width));
    // Both clip planes scale with the distance, so small and huge things get the same 80 to 1
    // depth range.
    camera.farClipPlane = distance * 4.0f;
    camera.nearClipPlane = distance * 0.05f;
    camera.backgroundColor = Color(palette::clearSky);
    // Each camera draws into a texture of its own, which the caller keeps and reads back after the
    // frame.
    camera.targetTexture = engine::RenderTexture::Create(width, height);
    return camera.targetTexture;
  }

 private:
  engine::World& world_;
  engine::MeshLibrary& models_;
};

// Empty entries are dropped, so "sock,,chair," gives two names. Spaces are kept: "sock, chair"
// would look up " chair".
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> names;
  std::stringstream in(list);
  for (std::string name; std::getline(in, name, ',');)
    if (!name.empty()) names.push_back(name);
  return names;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws a contact sheet of the kinds of things of one setting from the round camera."};
  std::string modelsPath = std::string(VACUVIA_SOURCE_ASSETS) + "/models";
  std::string settingName = "house", outPath = "things.png", halfPath, lineup;
  app.add_option("--models", modelsPath, "the models folder (holding things/)");
  app.add_option("--setting", settingName, "house, street or airport")->check(CLI::IsMember({"house", "street", "airport"}));
  app.add_option("--out", outPath, "the PNG to write");
  app.add_option("--half", halfPath, "also write the picture at half size here (phone size)");
  app.add_option("--lineup", lineup, "instead: these kinds (comma separated) side by side at true scale");
  bool variants = false;
  app.add_flag("--variants", variants, "a cell for every colour variant, not only the first");
  CLI11_PARSE(app, argc, argv);

  // The option's check has already refused other names, so what falls through is "house".
  const things::Setting setting = settingName == "street"    ? things::Setting::Street
                                  : settingName == "airport" ? things::Setting::Airport
                                                             : things::Setting::House;
  std::vector<const things::Kind*> kinds;
  if (lineup.empty()) {
    for (const things::Kind& kind : things::Kinds())
      if (kind.setting == setting) kinds.push_back(&kind);
  } else {
    // A lineup may mix settings, as --setting does not filter it. An unknown name stops the run
    // before a window is opened.
    for (const std::string& name : Split(lineup)) {
      const things::Kind* kind = things::Find(name);
      if (!kind) {
        std::cerr << "thing_sheet: no kind called " << name << "\n";
        return 1;
      }
      kinds.push_back(kind);
    }
  }
  if (kinds.empty()) {
    std::cerr << "thing_sheet: nothing to draw\n";
    return 1;
  }

  engine::Window window;
  if (!vacuum_sheet::OpenSheetWindow(window, "thing_sheet")) return 1;
  engine::MeshLibrary models(std::filesystem::absolute(modelsPath));
  // A mixed lineup takes its floor from the first kind named; the check above ensures there is
  // one.
  const things::Setting ground = lineup.empty() ? setting : kinds.front()->setting;
  const modelkit::Rgb floor = ground == things::Setting::House ? palette::wood : palette::pavement;
  int status = 0;
  {
    // The inner block destroys the world before window.Close() below.
    engine::World world;
    auto& renderer = world.AddSystem<engine::Renderer>(world);
    if (!renderer.InitializeGl()) return 1;
    Sheet scene(world, models, floor);
    engine::Bitmap picture;
    if (lineup.empty()) {
      // One cell per kind, or per colour variant with --variants.
      std::vector<std::pair<const things::Kind*, int>> shown;
      for (const things::Kind* kind : kinds)
        for (int variant = 0; variant < (variants ? kind->variants : 1); ++variant) shown.emplace_back(kind, variant);
      // Slightly more columns than rows: 20 cells give ceil(sqrt(26)) = 6 columns, and rounding up
      // gives 4 rows.
      const int columns = static_cast<int>(std::ceil(std::sqrt(shown.size() * 1.3)));
      const int rows = static_cast<int>((shown.size() + columns - 1) / columns);
      std::vector<std::shared_ptr<engine::RenderTexture>> cells;
      for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto [kind, variant] = shown[i];
        const glm::vec3 at{static_cast<float>(i) * kSpacing, 0.0f, 0.0f};
        scene.Place(things::MeshName(*kind, variant), at, kYaw);
        // The span must be taken at the same yaw and variant that Place was given, or the frame
        // would not fit the model.
        cells.push_back(scene.Frame(ScreenSpan(things::Bounds(*kind, variant), kYaw), at, kCell * kSupersample,
                                    kCell * kSupersample, 1.2f));
      }
      // One frame renders every cell's camera, so the textures can be read only after it.
      world.RunFrame(1.0 / 60.0);
      picture = vacuum_sheet::Filled(columns * (kCell + kGap) + kGap, rows * (kCell + kLabel + kGap) + kGap,
                                     {255, 255, 255, 255});
      for (std::size_t i = 0; i < cells.size(); ++i) {
        // Cells fill row by row. With 6 columns, cell 7 is in column 1 of row 1: x = 6 + 306 = 312
        // and y = 6 + 340 = 346.
        const int x = kGap + static_cast<int>(i) % columns * (kCell + kGap);
        const int y = kGap + static_cast<int>(i) / columns * (kCell + kLabel + kGap);
        vacuum_sheet::Paste(picture, vacuum_sheet::Shrink(renderer.ReadTexture(*cells[i]), kSupersample), x, y);
        const auto [kind, variant] = shown[i];
        // Variant 0 gets no suffix. A kind named "floor_lamp" in variant 2 would read "floor
        // lamp-2", then its size class.
        std::string label = kind->name + (variant ? "-" + std::to_string(variant) : "");
        std::replace(label.begin(), label.end(), '_', ' ');
        thing_sheet::DrawLabel(picture, label + "  " + std::to_string(kind->sizeClass), x + kCell / 2,
                               y + kCell + kLabel - 10, 22, {0x3D, 0x44, 0x54, 255});
      }
    } else {
      // Side by side on one floor, each kind's footprint apart from the next.
      float x = 0.0f;
      // Starts inside out, so the first thing's box replaces both corners.
      modelkit::Extent all{glm::vec3(1e9f), glm::vec3(-1e9f)};
      for (const things::Kind* kind : kinds) {
        const modelkit::Extent box = things::Bounds(*kind);
        // Half of a slot 1.2 times the footprint's longer side. A thing 1.0 by 0.5 gets half =
        // 0.6: x moves 0.6 to the slot's middle, the thing is placed, and x moves 0.6 on to the
        // next slot.
        const float half = std::max(box.max.x - box.min.x, box.max.z - box.min.z) * 0.6f;
        x += half;
        scene.Place(things::MeshName(*kind), {x, 0.0f, 0.0f}, kYaw);
        all.min = glm::min(all.min, glm::vec3(x - half, box.min.y, -half));
        all.max = glm::max(all.max, glm::vec3(x + half, box.max.y, half));
        x += half;
      }
      constexpr int kWidth = 1800, kHeight = 700;
      // The joint box is already in world axes, so it is not turned again, and its centre carries
      // the position, so the shift is zero.
      auto cell = scene.Frame(ScreenSpan(all, 0.0f), glm::vec3(0.0f), kWidth * kSupersample, kHeight * kSupersample, 1.05f);
      world.RunFrame(1.0 / 60.0);
      picture = vacuum_sheet::Shrink(renderer.ReadTexture(*cell), kSupersample);
    }
    // A failed write only sets the status, so the half-size picture is still tried and the
    // renderer and window are still shut down.
    if (!engine::WritePng(picture, outPath)) status = 1;
    if (!halfPath.empty() && !engine::WritePng(vacuum_sheet::Shrink(picture, 2), halfPath)) status = 1;
    renderer.ShutdownGl();
  }
  window.Close();
  if (status == 0) std::cout << "wrote " << outPath << "\n";
  return status;
}
