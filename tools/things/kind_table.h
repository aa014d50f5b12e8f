#pragma once
// The list of kinds the maps are built from: name, class, setting and the footprint and height
// the model keeps (the scale ladder's band for its class), so that maps can be laid out from the
// table alone. A kind whose builder is not written yet is drawn as a plain block of that size.

#include <span>
#include <string_view>

#include "things/things.h"

namespace things {

/// One row of the table.
struct KindRow {
  std::string_view name;
  int sizeClass;
  Setting setting;
  float width;    ///< footprint along x
  float depth;    ///< footprint along z
  float height;
  int variants = 1;
  bool isPerson = false;
  bool isCar = false;
  int pieces = 0;  ///< a building that breaks into this many pieces; 0 for other things
};

/// Every row, in library order.
std::span<const KindRow> KindTable();

}  // namespace things
