#pragma once
// The library of things to swallow: every kind with its size class, where it belongs, and the
// builder of its model (and, for buildings, of the pieces it breaks into). Map generators place
// kinds by name; thing_models writes their model files under assets/models/things/.
//
// Model space: unit = one world unit, origin at the centre of the thing's footprint on the
// floor (y = 0), front along +z. A kind of class C keeps its footprint within the scale
// ladder's band for C, so that a vacuum of class C can swallow it.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "modelkit/model.h"

namespace things {

/// Where a kind is found; map generators draw from the kinds of their setting.
enum class Setting { House, Street, Airport };

/// One kind of thing.
struct Kind {
  std::string name;           ///< file name and mesh name: "things/" + name
  int sizeClass = 1;          ///< 1 to 9
  Setting setting = Setting::House;
  int variants = 1;           ///< colour variants: model files name, name-1, name-2, ...
  bool isPerson = false;      ///< valued from the people range
  bool isCar = false;         ///< drives on the roads and is valued from the car range
  /// The model of colour variant `variant` (0 to variants - 1).
  std::function<modelkit::Model(int variant)> build;
  /// For a building that breaks: its pieces, each in the building's own model space, which
  /// together look like the intact model. Empty for everything else.
  std::function<std::vector<modelkit::Model>()> pieces;

  bool breakable() const { return static_cast<bool>(pieces); }
};

/// Every kind, in a fixed order.
const std::vector<Kind>& Kinds();
/// The kind called `name`, or nullptr.
const Kind* Find(std::string_view name);
/// The kinds of one setting and class, in library order.
std::vector<const Kind*> KindsOf(Setting setting, int sizeClass);

/// The engine's mesh name of a variant ("things/sock", "things/sock-1").
std::string MeshName(const Kind& kind, int variant = 0);
/// The mesh name of a building's piece `index` ("things/shop.piece3").
std::string PieceMeshName(const Kind& kind, int index);

/// The box a collider of the thing takes: the model's extent.
modelkit::Extent Bounds(const Kind& kind, int variant = 0);

}  // namespace things
