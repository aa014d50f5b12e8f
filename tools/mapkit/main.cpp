// map_gen: writes the generated map scenes and the menu's stage.
//
//   map_gen --out ASSETS    writes ASSETS/scenes/{fixture_town,city,airport}.json and
//                           ASSETS/prefabs/MenuStage.json, and the city's scenery models
//                           under ASSETS/models/city/

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "mapkit/airport_map.h"
#include "mapkit/city_map.h"
#include "mapkit/fixture_town.h"
#include "mapkit/menu_stage.h"

namespace fs = std::filesystem;

namespace {

bool Write(const fs::path& file, const scenes::Json& json) {
  // An output stream does not create missing folders, so they are made first.
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << json.dump(1) << '\n';
  // A failed open is caught here too, since a stream that failed to open stays failed through the
  // write.
  if (!stream) {
    std::fprintf(stderr, "map_gen: cannot write %s\n", file.string().c_str());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path out;
  // Arguments are read in pairs, so a trailing "--out" without a value leaves the path empty and
  // leads to the usage message. Unknown names are skipped along with their value.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--out") out = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: map_gen --out ASSETS\n");
    return 2;
  }
  // The chain stops at the first failure: later scenes are not even built, while files already
  // written stay on disk. The exit code is then 1, apart from 2 for wrong usage.
  const bool written = Write(out / "scenes" / "fixture_town.json", mapkit::FixtureTown()) &&
                       Write(out / "scenes" / "city.json", mapkit::CityMap()) &&
                       Write(out / "scenes" / "airport.json", mapkit::AirportMap()) &&
                       Write(out / "prefabs" / "MenuStage.json", mapkit::MenuStage()) &&
                       modelkit::WriteFiles(out, mapkit::CityModels());
  return written ? 0 : 1;
}
