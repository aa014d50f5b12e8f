// scene_gen: writes the generated scenes and prefabs (the vacuum templates and the playground
// map) from the skin table and the vacuum models' rig.
//
//   scene_gen --assets ASSETS [--out OUT]
//     reads ASSETS/skins/looks.json and ASSETS/models/vacuum/rig.json, writes
//     OUT/prefabs/Vacuum.json, RivalVacuum.json and OUT/scenes/playground.json (OUT: ASSETS)

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "playground_map.h"
#include "vacuum_prefab.h"

namespace fs = std::filesystem;
using scenes::Json;

namespace {

// Parsing runs with exceptions off, so malformed text gives a discarded value instead of a throw.
// A file that cannot be opened leaves `out` as it was; malformed text overwrites it.
bool ReadJson(const fs::path& path, Json& out) {
  std::ifstream in(path);
  if (!in) return false;
  out = Json::parse(in, nullptr, false);
  return !out.is_discarded();
}

// Binary mode keeps the line ends as plain '\n' on every platform, so the files compare equal
// wherever they are made.
bool Write(const fs::path& path, const Json& json) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << json.dump(1) << '\n';
  return static_cast<bool>(out);
}

// The attach points of one skin's models, where the rig names them; the template's defaults
// otherwise.
scenes::VacuumRig RigOf(const Json& rig, const std::string& name) {
  scenes::VacuumRig result;
  if (!rig.contains("skins") || !rig["skins"].contains(name)) return result;
  const Json& entry = rig["skins"][name];
  // Each key is paired with the field it fills, so a rig that names only some points replaces
  // those and keeps the defaults for the rest.
  for (auto [key, slot] : {std::pair<const char*, Json*>{"headHoseAttach", &result.headHoseAttach},
                           {"bodyHoseAttach", &result.bodyHoseAttach},
                           {"bodyWireAttach", &result.bodyWireAttach},
                           {"crown", &result.crown}}) {
    // Only an array of exactly three entries is taken; another shape keeps the default, while a
    // non-number inside such an array throws.
    if (entry.contains(key) && entry[key].is_array() && entry[key].size() == 3)
      *slot =
          scenes::V3(entry[key][0].get<double>(), entry[key][1].get<double>(), entry[key][2].get<double>());
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path assets, out;
  // Options come in pairs, and i + 1 < argc keeps the value in range. Unknown options are skipped
  // together with their value.
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string option = argv[i];
    if (option == "--assets") assets = argv[i + 1];
    if (option == "--out") out = argv[i + 1];
  }
  // argc counts the program name, so an even count means an option without its value: "scene_gen
  // --assets" has argc 2.
  if (assets.empty() || argc % 2 == 0) {
    std::fprintf(stderr, "usage: scene_gen --assets ASSETS [--out OUT]\n");
    return 2;
  }
  if (out.empty()) out = assets;

  Json looks;
  if (!ReadJson(assets / "skins" / "looks.json", looks)) {
    std::fprintf(stderr, "scene_gen: cannot read %s\n", (assets / "skins" / "looks.json").c_str());
    return 1;
  }
  Json rig = Json::object();
  // The result is ignored on purpose: whether the file is missing or malformed, contains() is
  // false afterwards.
  ReadJson(assets / "models" / "vacuum" / "rig.json", rig);  // optional: defaults stand in

  std::vector<scenes::VacuumSkin> skins;
  // The order matters: VacuumPrefab takes its shared attach points from the first skin, which is a
  // player skin if there are any.
  for (const char* group : {"player", "ai"}) {
    for (const Json& look : looks[group]) {
      const std::string name = look["name"].get<std::string>();
      skins.push_back({name, RigOf(rig, name)});
    }
  }
  Json plug = scenes::V3(0, 0.1, -0.14);
  const Json plugAttach = rig.contains("plug") ? rig["plug"].value("plugWireAttach", Json()) : Json();
  if (plugAttach.is_array() && plugAttach.size() == 3)
    plug = scenes::V3(plugAttach[0].get<double>(), plugAttach[1].get<double>(), plugAttach[2].get<double>());

  bool ok = Write(out / "prefabs" / "Vacuum.json", scenes::VacuumPrefab(skins, plug, false));
  // Write stands left of && so that it still runs after an earlier failure; the other way round,
  // the remaining files would be skipped.
  ok = Write(out / "prefabs" / "RivalVacuum.json", scenes::VacuumPrefab(skins, plug, true)) && ok;
  ok = Write(out / "scenes" / "playground.json", scenes::PlaygroundMap()) && ok;
  if (!ok) {
    std::fprintf(stderr, "scene_gen: could not write into %s\n", out.c_str());
    return 1;
  }
  return 0;
}
