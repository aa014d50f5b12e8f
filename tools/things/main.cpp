// thing_models: writes the model file of every kind of thing, its colour variants and, for
// buildings, its pieces. The same library always gives the same bytes.
//
//   thing_models --out assets/models/things

#include <CLI/CLI.hpp>
#include <iostream>

#include "modelkit/model_json.h"
#include "modelkit/output.h"
#include "things/things.h"

namespace {

const char* SettingName(things::Setting setting) {
  switch (setting) {
    case things::Setting::House: return "house";
    case things::Setting::Street: return "street";
    case things::Setting::Airport: return "airport";
  }
  // Reached for a value outside the three settings; without a default case, compilers can warn
  // when a new enumerator is not handled.
  return "";
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Writes the models of every kind of thing."};
  std::string outFolder = std::string(VACUVIA_SOURCE_ASSETS) + "/models/things";
  app.add_option("--out", outFolder, "the folder the models are written to");
  // On a bad option or --help this macro returns from main, so no model is built.
  CLI11_PARSE(app, argc, argv);

  std::vector<modelkit::GeneratedFile> files;
  // The output folder already stands for things/, so the prefix is cut: things/car-1 becomes
  // car-1.json. The mesh name must start with that prefix, as both naming functions ensure.
  const auto relative = [](const std::string& mesh) { return mesh.substr(std::string("things/").size()) + ".json"; };
  for (const things::Kind& kind : things::Kinds()) {
    const std::string about = kind.name + ": class " + std::to_string(kind.sizeClass) + ", " + SettingName(kind.setting);
    for (int variant = 0; variant < kind.variants; ++variant) {
      files.push_back({relative(things::MeshName(kind, variant)), modelkit::ModelToJson(kind.build(variant), about)});
    }
    // Pieces come on top of the whole models, not instead of them.
    if (kind.breakable()) {
      const auto pieces = kind.pieces();
      for (std::size_t i = 0; i < pieces.size(); ++i) {
        files.push_back({relative(things::PieceMeshName(kind, static_cast<int>(i))),
                         modelkit::ModelToJson(pieces[i], about + ", piece " + std::to_string(i))});
      }
    }
  }
  // Writing waits until each model is built; a failure ends with exit code 1.
  if (!modelkit::WriteFiles(outFolder, files)) return 1;
  std::cout << "wrote " << files.size() << " files to " << outFolder << "\n";
  return 0;
}
