// vacuum_models: writes the vacuum head, body, crown and plug models and their rig from the
// table of looks. The same looks always give the same bytes.
//
//   vacuum_models [--looks assets/skins/looks.json] [--out assets/models/vacuum]

#include <CLI/CLI.hpp>
#include <iostream>

#include "vacuum_models/looks.h"
#include "vacuum_models/themes.h"
#include "vacuum_models/vacuum_set.h"

int main(int argc, char** argv) {
  CLI::App app{"Writes the vacuum models of every skin look."};
  std::string looksPath = std::string(VACUVIA_SOURCE_ASSETS) + "/skins/looks.json";
  std::string outFolder = std::string(VACUVIA_SOURCE_ASSETS) + "/models/vacuum";
  app.add_option("--looks", looksPath, "the table of looks");
  app.add_option("--out", outFolder, "the folder the models are written to");
  CLI11_PARSE(app, argc, argv);

  const auto looks = vacuum_models::ReadLooks(looksPath);
  if (!looks) return 1;
  for (const vacuum_models::Look& look : *looks) {
    if (!vacuum_models::IsKnownTheme(look.theme)) {
      std::cerr << look.name << ": unknown look '" << look.theme << "'; it gets the classic models\n";
    }
  }
  const auto files = vacuum_models::GenerateVacuumSet(*looks);
  if (!modelkit::WriteFiles(outFolder, files)) return 1;
  std::cout << "wrote " << files.size() << " files to " << outFolder << "\n";
  return 0;
}
