// map_gen: writes the generated map scenes (the small test town).
//
//   map_gen --out ASSETS    writes ASSETS/scenes/fixture_town.json

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "mapkit/fixture_town.h"

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path out;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::string(argv[i]) == "--out") out = argv[i + 1];
  }
  if (out.empty()) {
    std::fprintf(stderr, "usage: map_gen --out ASSETS\n");
    return 2;
  }
  const fs::path file = out / "scenes" / "fixture_town.json";
  fs::create_directories(file.parent_path());
  std::ofstream stream(file, std::ios::binary | std::ios::trunc);
  stream << mapkit::FixtureTown().dump(1) << '\n';
  if (!stream) {
    std::fprintf(stderr, "map_gen: cannot write %s\n", file.string().c_str());
    return 1;
  }
  return 0;
}
