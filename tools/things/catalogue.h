#pragma once
// The builders of each group of kinds add theirs to the library, by the name of their row in
// the kind table; the table gives class, setting, size and variants.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "things/kind_table.h"
#include "things/things.h"

namespace things {

/// How one kind's models are made.
struct Builder {
  std::string name;
  std::function<modelkit::Model(int variant)> build;
  std::function<std::vector<modelkit::Model>()> pieces;  ///< buildings only
};

/// A thing that does not break.
inline Builder MakeThing(std::string name, std::function<modelkit::Model(int)> build) {
  return Builder{std::move(name), std::move(build), {}};
}

/// A building that breaks into `pieces`; its intact model is every piece together.
inline Builder MakeBuilding(std::string name, std::function<std::vector<modelkit::Model>()> pieces) {
  auto whole = [pieces](int) {
    modelkit::Model model;
    for (const modelkit::Model& piece : pieces()) model.Append(piece);
    return model;
  };
  return Builder{std::move(name), whole, std::move(pieces)};
}

void AddHouseBuilders(std::vector<Builder>& builders);     ///< classes 1 to 5, in rooms
void AddStreetBuilders(std::vector<Builder>& builders);    ///< street props, people, trees, cars
void AddBuildingBuilders(std::vector<Builder>& builders);  ///< kiosks to skyscrapers, breakable
void AddAirportBuilders(std::vector<Builder>& builders);   ///< the airport's things

/// The plain block of a row whose builder is not written (and its floor bands, for buildings).
Builder Blockout(const KindRow& row);

}  // namespace things
