/*
 * Joins the rows of the table to the builders collected from the Add functions and keeps the
 * result as one list, made on the first call of Kinds(). Lookups hand out pointers into that list,
 * which is const and static, so they stay valid. The naming functions give variants and pieces the
 * mesh names the model writer turns into file names.
 */
#include <algorithm>
#include <cstdio>
#include <map>

#include "modelkit/palette.h"
#include "things/catalogue.h"
#include "things/kind_table.h"
#include "things/things.h"

namespace things {

Builder Blockout(const KindRow& row) {
  const float width = row.width, depth = row.depth, height = row.height;
  const int bands = std::max(row.pieces, 1);
  // Captures sizes by value, not the row, since the builder outlives this call. With height 18 and
  // 6 pieces the step is 3, so band 2 spans 6 to 9.
  auto band = [=](int index) {
    const float step = height / static_cast<float>(bands);
    modelkit::Model model;
    model.Add(modelkit::BoxBetween({-width / 2, step * static_cast<float>(index), -depth / 2},
                                   {width / 2, step * static_cast<float>(index + 1), depth / 2},
                                   index % 2 ? modelkit::palette::steel : modelkit::palette::snow));
    return model;
  };
  // Zero pieces gave one band above, so band 0 is the full-height block, the same for each
  // variant.
  if (row.pieces == 0) return MakeThing(std::string(row.name), [band](int) { return band(0); });
  return MakeBuilding(std::string(row.name), [band, bands] {
    std::vector<modelkit::Model> pieces;
    for (int i = 0; i < bands; ++i) pieces.push_back(band(i));
    return pieces;
  });
}

const std::vector<Kind>& Kinds() {
  static const std::vector<Kind> kinds = [] {
    std::vector<Builder> builders;
    AddHouseBuilders(builders);
    AddStreetBuilders(builders);
    AddBuildingBuilders(builders);
    AddAirportBuilders(builders);
    std::map<std::string, Builder, std::less<>> byName;
    for (Builder& builder : builders) {
      // Copied first, because the builder is moved away in the next statement, which may still
      // print the name. On a duplicate the first builder stays.
      const std::string name = builder.name;
      if (!byName.emplace(name, std::move(builder)).second) std::fprintf(stderr, "things: two builders for %s\n", name.c_str());
    }
    std::vector<Kind> all;
    for (const KindRow& row : KindTable()) {
      auto found = byName.find(row.name);
      Builder builder = found != byName.end() ? std::move(found->second) : Blockout(row);
      // Erased once used, so what remains in the map at the end has no row.
      if (found != byName.end()) byName.erase(found);
      Kind kind;
      kind.name = std::string(row.name);
      kind.sizeClass = row.sizeClass;
      kind.setting = row.setting;
      kind.variants = row.variants;
      kind.isPerson = row.isPerson;
      kind.isCar = row.isCar;
      kind.build = std::move(builder.build);
      kind.pieces = std::move(builder.pieces);
      all.push_back(std::move(kind));
    }
    for (const auto& [name, builder] : byName) std::fprintf(stderr, "things: %s is in no row of the table\n", name.c_str());
    return all;
  }();
  return kinds;
}

const Kind* Find(std::string_view name) {
  const auto& kinds = Kinds();
  // Linear search; an unknown name gives nullptr, so callers must check.
  const auto it = std::find_if(kinds.begin(), kinds.end(), [&](const Kind& k) { return k.name == name; });
  return it == kinds.end() ? nullptr : &*it;
}

std::vector<const Kind*> KindsOf(Setting setting, int sizeClass) {
  std::vector<const Kind*> found;
  for (const Kind& kind : Kinds()) {
    if (kind.setting == setting && kind.sizeClass == sizeClass) found.push_back(&kind);
  }
  return found;
}

std::string MeshName(const Kind& kind, int variant) {
  // Variant 0 has no suffix: things/car, then things/car-1.
  return "things/" + kind.name + (variant == 0 ? "" : "-" + std::to_string(variant));
}

std::string PieceMeshName(const Kind& kind, int index) {
  return "things/" + kind.name + ".piece" + std::to_string(index);
}

modelkit::Extent Bounds(const Kind& kind, int variant) {
  // Builds the whole model on each call, so the size is the model's own, not the row's.
  return kind.build(variant).extent();
}

}  // namespace things
