// map_pictures: the map picker's pictures of the maps, drawn from the maps themselves. Each
// picture loads its map's scene (as map_gen wrote it) with every model it names, adds what
// the picture shows beyond the scene (the rivals' vacuums), and draws it with the software
// raster of scene_raster.h from a fixed camera into `<out>/<map id>.png`, corners rounded to
// the card's. The same files give the same bytes, so a test can compare them.
//
//   map_pictures [--assets assets] [--out assets/pictures/maps] [--only ID]
//                [--view x,z,yaw,pitch,width]   (try another camera on the --only picture)

#include <CLI/CLI.hpp>
#include <cmath>
#include <filesystem>
#include <glm/gtc/matrix_transform.hpp>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/assets/asset_paths.h"
#include "engine/assets/json_fields.h"
#include "engine/render/mesh_library.h"
#include "map_pictures/scene_raster.h"

namespace {

using map_pictures::View;

constexpr int kWidth = 512, kHeight = 400, kSupersample = 3, kCornerRadius = 28;

// A vacuum standing in the picture: its skin, where its head is on the ground, where it looks
// (degrees about the vertical, 0 along +z) and its size (the class-1 vacuum is 1).
struct Vacuum {
  const char* skin;
  float x, z, yaw, scale;
};

struct Picture {
  const char* id;           // the map's id, the file's name
  const char* scene;        // under the assets' scenes folder
  View view;
  glm::vec4 background;     // beyond the map's edge
  std::vector<Vacuum> vacuums;
};

const glm::vec4 kSea(0.35f, 0.67f, 0.86f, 1.0f);

std::vector<Picture> Pictures() {
  // The house sits a little above the middle, clear of the name band along the card's foot.
  const View city{{-6.0f, 0.0f, 4.0f}, 20.0f, 52.0f, 125.0f};
  const View rivals{{0.0f, 0.0f, -7.0f}, 20.0f, 52.0f, 88.0f};
  return {
      {"city", "city", city, kSea, {}},
      {"airport", "airport", View{{0.0f, 0.0f, 82.0f}, 0.0f, 60.0f, 150.0f}, kSea, {}},
      {"rivals", "city", rivals, kSea,
       {{"Default", -2.0f, -19.0f, 90.0f, 6.5f},
        {"King", 19.0f, -8.0f, 0.0f, 6.5f},
        {"Bee", 14.0f, 20.0f, -60.0f, 6.5f},
        {"Dino", -19.0f, 12.0f, 180.0f, 6.5f},
        {"Unicorn", -18.0f, -12.0f, 40.0f, 6.5f}}},
  };
}

// Head and body of a skin's vacuum, the body a step behind the head, joined by the hose.
void AddVacuum(map_pictures::SceneRaster& raster, const Vacuum& v, glm::vec4 hose) {
  const glm::mat4 head = glm::rotate(glm::translate(glm::mat4(1.0f), {v.x, 0.0f, v.z}), glm::radians(v.yaw),
                                     glm::vec3(0, 1, 0)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(v.scale));
  raster.AddMesh(std::string("vacuum/") + v.skin + ".head", head, glm::vec4(1.0f));
  const glm::mat4 body = head * glm::translate(glm::mat4(1.0f), {0.0f, 0.0f, -1.35f});
  raster.AddMesh(std::string("vacuum/") + v.skin + ".body", body, glm::vec4(1.0f));
  const glm::mat4 tube = head * glm::translate(glm::mat4(1.0f), {0.0f, 0.3f, -0.6f}) *
                         glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), glm::vec3(1, 0, 0)) *
                         glm::scale(glm::mat4(1.0f), {0.12f, 0.5f, 0.12f});
  raster.AddMesh("Capsule", tube, hose);
}

bool ParseView(const std::string& text, View& view) {
  std::istringstream in(text);
  char comma = 0;
  float x = 0, z = 0;
  if (!(in >> x >> comma >> z >> comma >> view.yaw >> comma >> view.pitch >> comma >> view.width)) return false;
  view.centre = {x, 0.0f, z};
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Draws the map picker's pictures of the maps"};
  std::filesystem::path assets = VACUVIA_SOURCE_ASSETS, out;
  std::string only, viewText;
  app.add_option("--assets", assets, "the assets folder the scenes and models are read from");
  app.add_option("--out", out, "where the pictures go (default: <assets>/pictures/maps)");
  app.add_option("--only", only, "draw only the picture of this map");
  app.add_option("--view", viewText, "x,z,yaw,pitch,width: another camera for the --only picture");
  CLI11_PARSE(app, argc, argv);
  if (out.empty()) out = assets / "pictures" / "maps";

  engine::SetAssetRoot(assets);
  engine::MeshLibrary meshes(assets / "models");
  const auto looks = engine::ReadJsonAsset(assets / "skins" / "looks.json");
  std::filesystem::create_directories(out);
  int written = 0;
  for (Picture picture : Pictures()) {
    if (!only.empty() && only != picture.id) continue;
    if (!viewText.empty() && !ParseView(viewText, picture.view)) {
      std::cerr << "--view wants x,z,yaw,pitch,width\n";
      return 2;
    }
    const auto scene = engine::ReadJsonAsset(assets / "scenes" / (std::string(picture.scene) + ".json"));
    if (!scene) return 1;
    map_pictures::SceneRaster raster(meshes);
    raster.AddScene(*scene);
    for (const Vacuum& vacuum : picture.vacuums) {
      glm::vec4 hose(0.24f, 0.27f, 0.33f, 1.0f);
      for (const char* list : {"player", "ai"})
        if (looks && looks->contains(list))
          for (const auto& look : (*looks)[list])
            if (look.value("name", "") == vacuum.skin && look.contains("hoseColor"))
              engine::ParseColor(look["hoseColor"], hose);
      AddVacuum(raster, vacuum, hose);
    }
    engine::Bitmap image = raster.Render(picture.view, kWidth, kHeight, kSupersample, picture.background);
    map_pictures::RoundCorners(image, kCornerRadius);
    if (!engine::WritePng(image, out / (std::string(picture.id) + ".png"))) return 1;
    ++written;
  }
  if (written == 0) {
    std::cerr << "no picture for '" << only << "'\n";
    return 2;
  }
  return 0;
}
