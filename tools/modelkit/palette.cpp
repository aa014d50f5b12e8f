/*
 * Keeps one fixed table that pairs the header's colour constants with their names and answers each
 * lookup by scanning it front to back. The lookup by name, the membership test and the nearest
 * match read the same rows, so a constant added to the header stays unknown to them until it has a
 * row here.
 */
#include "modelkit/palette.h"

#include <array>
#include <limits>

namespace modelkit {
namespace {

// Names are unique but values are not: roadLine and snow are both FF FF FF, so a colour cannot be
// turned back into one name.
constexpr std::array kEntries{
    PaletteEntry{"wood", palette::wood},
    PaletteEntry{"tiles", palette::tiles},
    PaletteEntry{"carpet", palette::carpet},
    PaletteEntry{"pavement", palette::pavement},
    PaletteEntry{"grass", palette::grass},
    PaletteEntry{"asphalt", palette::asphalt},
    PaletteEntry{"roadLine", palette::roadLine},
    PaletteEntry{"cream", palette::cream},
    PaletteEntry{"mint", palette::mint},
    PaletteEntry{"peach", palette::peach},
    PaletteEntry{"sky", palette::sky},
    PaletteEntry{"coral", palette::coral},
    PaletteEntry{"tomato", palette::tomato},
    PaletteEntry{"sunflower", palette::sunflower},
    PaletteEntry{"tangerine", palette::tangerine},
    PaletteEntry{"leaf", palette::leaf},
    PaletteEntry{"teal", palette::teal},
    PaletteEntry{"ocean", palette::ocean},
    PaletteEntry{"plum", palette::plum},
    PaletteEntry{"pink", palette::pink},
    PaletteEntry{"snow", palette::snow},
    PaletteEntry{"steel", palette::steel},
    PaletteEntry{"graphite", palette::graphite},
    PaletteEntry{"woodDark", palette::woodDark},
    PaletteEntry{"clearSky", palette::clearSky},
};

// The square root is left out because only the order of distances matters; channels of 0 to 255
// give at most 3 x 255 x 255 = 195075.
int SquaredDistance(Rgb a, Rgb b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return dr * dr + dg * dg + db * db;
}

}  // namespace

std::span<const PaletteEntry> PaletteEntries() {
  return kEntries;
}

std::optional<Rgb> PaletteColor(std::string_view name) {
  for (const PaletteEntry& entry : kEntries) {
    if (entry.name == name) return entry.color;
  }
  return std::nullopt;
}

bool IsPaletteColor(Rgb color) {
  for (const PaletteEntry& entry : kEntries) {
    if (entry.color == color) return true;
  }
  return false;
}

Rgb NearestPaletteColor(Rgb color) {
  Rgb best = kEntries.front().color;
  int bestDistance = std::numeric_limits<int>::max();
  for (const PaletteEntry& entry : kEntries) {
    const int distance = SquaredDistance(entry.color, color);
    // Strictly less, so on a tie the earlier row wins.
    if (distance < bestDistance) {
      best = entry.color;
      bestDistance = distance;
    }
  }
  return best;
}

}  // namespace modelkit
