// vacuum_sheet: a contact sheet of every vacuum (head, hose, body, cord and plug) as the round
// camera sees it: 45 degrees down from 20 units away, on the wood floor, in the warm sun. The
// last, wide cell shows a few of them at the round's own framing (9 units across at class 1).
// Needs a window (run under `xvfb-run -a` without a display).
//
//   vacuum_sheet [--models assets/models/vacuum] [--looks assets/skins/looks.json]
//                [--out vacuum-skins.png] [--half vacuum-skins-half.png]

#include <CLI/CLI.hpp>
#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_library.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_texture.h"
#include "engine/render/renderer.h"
#include "modelkit/palette.h"
#include "vacuum_models/looks.h"
#include "vacuum_sheet/contact_sheet.h"

namespace {

namespace palette = modelkit::palette;

// Sizes are in finished sheet pixels. A cell takes 360 + 6 by 300 + 6 with its gap, and one more
// gap closes the right and bottom edges, so the sheet is 6 * 366 + 6 = 2202 pixels wide.
constexpr int kCellWidth = 360, kCellHeight = 300, kColumns = 6, kGap = 6;
// Cameras draw at this multiple of the cell size and Shrink divides by the same factor, so a 360
// by 300 cell is rendered at 720 by 600. The two uses must stay in step or cells no longer fit
// their slots.
constexpr int kSupersample = 2;
constexpr float kCameraDistance = 20.0f, kCameraPitch = 45.0f;
// Rest lengths of the three trailing segments at scale 1, and the cord points' height.
constexpr float kBodyDistance = 1.0f, kCordDistance = 1.0f, kPlugDistance = 0.5f, kCordHeight = 0.05f;

// Maps 0..255 channels to 0..1 and makes the colour opaque, so 51 becomes 0.2.
glm::vec4 Color(modelkit::Rgb c) {
  return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, 1.0f};
}

// Yaw 0 points along +z and 90 along +x. The cameras look towards +z, so the default yaw of 215
// gives about (-0.57, 0, -0.82), which faces the viewer and slightly to one side.
glm::vec3 Forward(float yawDegrees) {
  const float r = glm::radians(yawDegrees);
  return {std::sin(r), 0.0f, std::cos(r)};
}

// Turns a model-space point about the vertical axis and then moves it to `origin`. The rotation
// agrees with Forward(): local +z ends up along Forward(yaw), so attachment points stay on the
// meshes that Mesh() turns by the same yaw.
glm::vec3 Place(glm::vec3 origin, float yawDegrees, glm::vec3 local) {
  return origin + glm::vec3(glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), glm::vec3(0, 1, 0)) *
                            glm::vec4(local, 1.0f));
}

// Expects an array of at least three numbers; at() throws on a shorter one.
glm::vec3 ReadPoint(const nlohmann::json& value) {
  return {value.at(0).get<float>(), value.at(1).get<float>(), value.at(2).get<float>()};
}

// Fills the world with floor, vacuums and cameras. It keeps references, so the world, the mesh
// library and the parsed rig must outlive it.
class SheetScene {
 public:
  SheetScene(engine::World& world, engine::MeshLibrary& models, const nlohmann::json& rig)
      : world_(world), models_(models), rig_(rig) {
    vacuum_sheet::AddSun(world);
    Mesh("Floor", "Plane", {0.0f, 0.0f, 0.0f}, 0.0f, {1000.0f, 1.0f, 1000.0f}, Color(palette::wood));
  }

  // One whole vacuum with its head at `at`, looking along `yaw`.
  void AddVacuum(const vacuum_models::Look& look, glm::vec3 at, float yaw, bool crowned) {
    // at() throws when the rig has no entry for this look, so each look name drawn needs its own
    // attachment points under "skins".
    const nlohmann::json& points = rig_.at("skins").at(look.name);
    const glm::vec3 forward = Forward(yaw);
    // The segments are laid in a straight line behind the head. With the head at the origin and
    // yaw 0, the body is at z = -1, the cord point at -2 and the plug at -2.5; cord and plug sit
    // 0.05 above the floor.
    const glm::vec3 body = at - forward * kBodyDistance;
    const glm::vec3 cord = body - forward * kCordDistance + glm::vec3(0.0f, kCordHeight, 0.0f);
    const glm::vec3 plug = cord - forward * kPlugDistance;
    // The trailing segments face away from what they follow.
    const float behind = yaw + 180.0f;
    Mesh(look.name + " head", look.name + ".head", at, yaw);
    Mesh(look.name + " body", look.name + ".body", body, behind);
    Mesh(look.name + " plug", "plug", plug, behind);
    if (crowned)
      Mesh(look.name + " crown", "crown", Place(body, behind, ReadPoint(points.at("crown"))), behind);
    // Hose and cord share the look's hose colour and differ in width. Their ends go through
    // Place() with the yaw of the mesh they attach to: the head uses `yaw`, body and plug use
    // `behind`.
    const glm::vec4 hose = Color(look.hoseColor);
    Line({Place(at, yaw, ReadPoint(points.at("headHoseAttach"))),
          Place(body, behind, ReadPoint(points.at("bodyHoseAttach")))},
         0.125f, hose);
    Line({Place(body, behind, ReadPoint(points.at("bodyWireAttach"))), cord,
          Place(plug, behind, ReadPoint(rig_.at("plug").at("plugWireAttach")))},
         0.025f, hose);
  }

  // A camera drawing `widthUnits` across around `target` into a texture of that many pixels.
  std::shared_ptr<engine::RenderTexture> AddCamera(glm::vec3 target, float widthUnits, int width,
                                                   int height) {
    engine::SceneObject& eye = world_.CreateObject("Camera");
    const float pitch = glm::radians(kCameraPitch);
    // The offset direction has length 1, so the eye is exactly kCameraDistance away, about 14.1 up
    // and 14.1 towards -z. Pitching down by the same angle puts `target` in the middle of the
    // picture.
    eye.transform().SetPosition(target +
                                glm::vec3(0.0f, std::sin(pitch), -std::cos(pitch)) * kCameraDistance);
    eye.transform().SetEulerAngles({kCameraPitch, 0.0f, 0.0f});
    auto& camera = eye.AddComponent<engine::Camera>();
    // The wanted width fixes the horizontal half angle, which is then converted by the aspect
    // ratio to a vertical field of view. For 3.6 units at 720 by 600: tan = 1.8 / 20 = 0.09, times
    // 600 / 720 = 0.075, so about 8.6 degrees. The product is already a float when it is divided
    // by `width`, so no integer division happens.
    const float halfWidth = std::atan(widthUnits * 0.5f / kCameraDistance);
    camera.fieldOfView = glm::degrees(2.0f * std::atan(std::tan(halfWidth) * height / width));
    camera.backgroundColor = Color(palette::clearSky);
    camera.targetTexture = engine::RenderTexture::Create(width, height);
    // The texture is shared with the caller, who reads it back after the frame has run.
    return camera.targetTexture;
  }

 private:
  void Mesh(const std::string& name, const std::string& mesh, glm::vec3 at, float yaw,
            glm::vec3 scale = glm::vec3(1), glm::vec4 color = glm::vec4(1)) {
    engine::SceneObject& object = world_.CreateObject(name);
    object.transform().SetPosition(at);
    object.transform().SetEulerAngles({0.0f, yaw, 0.0f});
    object.transform().SetLocalScale(scale);
    auto& renderer = object.AddComponent<engine::MeshRenderer>();
    // The floor's "Plane" is passed on by name, while other names are fetched from the model
    // library.
    if (mesh == "Plane") {
      renderer.SetMesh(mesh);
    } else {
      renderer.SetMesh(models_.Get(mesh));
    }
    renderer.material() = engine::Material("Lit", color);
  }

  // Points are in world space: the line's object keeps its default transform.
  void Line(std::vector<glm::vec3> points, float width, glm::vec4 color) {
    auto& line = world_.CreateObject("Line").AddComponent<engine::LineRenderer>();
    line.SetPositions(std::move(points));
    line.SetWidth(width, width);
    line.material.SetColor(color);
  }

  engine::World& world_;
  engine::MeshLibrary& models_;
  const nlohmann::json& rig_;
};

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws a contact sheet of every vacuum from the round camera."};
  std::string modelsPath = std::string(VACUVIA_SOURCE_ASSETS) + "/models/vacuum";
  std::string looksPath = std::string(VACUVIA_SOURCE_ASSETS) + "/skins/looks.json";
  std::string outPath = "vacuum-skins.png", halfPath, cellsPath;
  app.add_option("--models", modelsPath, "the folder of the vacuum models and rig.json");
  app.add_option("--looks", looksPath, "the table of looks");
  app.add_option("--out", outPath, "the PNG to write");
  app.add_option("--half", halfPath, "also write the sheet at half size here (phone size)");
  app.add_option("--cells", cellsPath, "also write each cell as <skin>.png into this folder");
  float yaw = 215.0f;
  app.add_option("--yaw", yaw, "the heads' heading in degrees (0: away from the camera, 180: towards it)");
  CLI11_PARSE(app, argc, argv);

  const auto looks = vacuum_models::ReadLooks(looksPath);
  if (!looks) return 1;
  std::ifstream rigFile(std::filesystem::path(modelsPath) / "rig.json");
  // With exceptions turned off, bad JSON yields a discarded value. A missing file ends up there
  // too, because an empty stream does not parse.
  const nlohmann::json rig = nlohmann::json::parse(rigFile, nullptr, false);
  if (rig.is_discarded()) {
    std::cerr << modelsPath << "/rig.json: cannot be read\n";
    return 1;
  }

  engine::Window window;
  if (!vacuum_sheet::OpenSheetWindow(window, "vacuum_sheet")) return 1;
  engine::MeshLibrary models(std::filesystem::absolute(modelsPath));
  int status = 0;
  {
    engine::World world;
    auto& renderer = world.AddSystem<engine::Renderer>(world);
    if (!renderer.InitializeGl()) return 1;
    SheetScene scene(world, models, rig);

    // One cell per look: by default the head turned three quarters towards the camera, the trail behind.
    constexpr float kSpacing = 12.0f;
    std::vector<std::shared_ptr<engine::RenderTexture>> cells;
    for (std::size_t i = 0; i < looks->size(); ++i) {
      // Vacuums stand 12 units apart while a cell shows 3.6, so neighbours stay out of each
      // other's picture.
      const glm::vec3 head{static_cast<float>(i) * kSpacing, 0.0f, 0.0f};
      scene.AddVacuum((*looks)[i], head, yaw, i == 0);
      // Aims 1.1 units behind the head, near the middle of the 2.5 unit trail, and a little above
      // the floor.
      const glm::vec3 middle = head - Forward(yaw) * 1.1f + glm::vec3(0.0f, 0.25f, 0.0f);
      cells.push_back(scene.AddCamera(middle, 3.6f, kCellWidth * kSupersample, kCellHeight * kSupersample));
    }
    // The round's framing: look-alikes in colour side by side on one floor, 9 units across
    // (Dragon, Alien and the green rival; Kitty and the orange rival; the crowned King).
    const glm::vec3 field{0.0f, 0.0f, 200.0f};
    // Each entry is an index into the looks, the head's offset from `field` and its heading.
    // Trails run opposite to the heading: the head at x = 3.8 facing 90 has its plug at x = 1.3,
    // inside the 4.5 units visible to either side.
    const std::array<std::tuple<int, glm::vec3, float>, 6> crowd{{{3, {-1.2f, 0, 1.3f}, 90.0f},
                                                                  {14, {3.8f, 0, 1.3f}, 90.0f},
                                                                  {17, {-3.6f, 0, 0.0f}, 250.0f},
                                                                  {1, {1.4f, 0, 0.1f}, 270.0f},
                                                                  {21, {-1.2f, 0, -1.2f}, 100.0f},
                                                                  {16, {3.8f, 0, -1.2f}, 80.0f}}};
    for (const auto& [index, offset, heading] : crowd) {
      // Indices past the end of a shorter looks table are skipped.
      if (static_cast<std::size_t>(index) < looks->size()) {
        scene.AddVacuum((*looks)[index], field + offset, heading, index == 16);
      }
    }
    // Two cells plus the gap between them, 726 pixels, so the wide picture lines up with the grid.
    const int wideWidth = kCellWidth * 2 + kGap;
    auto wide = scene.AddCamera(field, 9.0f, wideWidth * kSupersample, kCellHeight * kSupersample);

    // One frame draws all the cameras, so they must be created before this call and their textures
    // read after it.
    world.RunFrame(1.0 / 60.0);
    // Rounds up, counting the wide picture as two slots: 22 looks give (22 + 2 + 5) / 6 = 4 rows.
    const int rows = static_cast<int>((cells.size() + 2 + kColumns - 1) / kColumns);
    engine::Bitmap sheet = vacuum_sheet::Filled(kColumns * (kCellWidth + kGap) + kGap,
                                                rows * (kCellHeight + kGap) + kGap, {255, 255, 255, 255});
    for (std::size_t i = 0; i < cells.size(); ++i) {
      const int column = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
      const engine::Bitmap cell = vacuum_sheet::Shrink(renderer.ReadTexture(*cells[i]), kSupersample);
      // Slots fill left to right, then down. Cell 7 is column 1, row 1, so its corner is at (372,
      // 312).
      vacuum_sheet::Paste(sheet, cell, kGap + column * (kCellWidth + kGap),
                          kGap + row * (kCellHeight + kGap));
      if (!cellsPath.empty()) {
        std::filesystem::create_directories(cellsPath);
        if (!engine::WritePng(cell, std::filesystem::path(cellsPath) / ((*looks)[i].name + ".png")))
          status = 1;
      }
    }
    // The wide picture takes the slot straight after the last look; with 22 looks that is column 4
    // of row 3, covering columns 4 and 5.
    const int wideSlot = static_cast<int>(cells.size());
    vacuum_sheet::Paste(sheet, vacuum_sheet::Shrink(renderer.ReadTexture(*wide), kSupersample),
                        kGap + (wideSlot % kColumns) * (kCellWidth + kGap),
                        kGap + (wideSlot / kColumns) * (kCellHeight + kGap));
    // A failed write sets the exit status but does not stop the remaining images from being
    // written.
    if (!engine::WritePng(sheet, outPath)) status = 1;
    if (!halfPath.empty() && !engine::WritePng(vacuum_sheet::Shrink(sheet, 2), halfPath)) status = 1;
    // Runs while the window is still open and the renderer's world still exists.
    renderer.ShutdownGl();
  }
  window.Close();
  if (status == 0) std::cout << "wrote " << outPath << "\n";
  return status;
}
