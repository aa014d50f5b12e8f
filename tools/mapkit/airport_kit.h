#pragma once
// The airport's building blocks: a portable dice, a ledger of taken ground so that things never
// stand in each other or on a road, flat decor boxes, and scattering library things over an area.
// The lounge and the field are both laid out with them.

#include <cstdint>
#include <string>
#include <vector>

#include "mapkit/place.h"

namespace mapkit::airport {

using scenes::Ids;
using scenes::Json;

/// The top of the ground's yards and floors, of its roads, and the height things stand at
/// (a hair above the yards, so that no floor's paint hides their feet).
constexpr double kZoneTop = 0.04;
constexpr double kRoadTop = 0.08;
constexpr double kThingFloor = 0.05;

/// A fixed random sequence (splitmix64), the same on every build and library.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : state_(seed) {}
  double Unit();  ///< in [0, 1)
  double Range(double lo, double hi) { return lo + (hi - lo) * Unit(); }
  int Index(int count) { return count <= 1 ? 0 : static_cast<int>(Unit() * count) % count; }
  bool Chance(double p) { return Unit() < p; }

 private:
  std::uint64_t state_;
};

/// A rectangle on the ground, x0 < x1 and z0 < z1.
struct Area {
  double x0, z0, x1, z1;
  bool Contains(double x, double z, double margin = 0) const {
    return x >= x0 + margin && x <= x1 - margin && z >= z0 + margin && z <= z1 - margin;
  }
};

/// Ground already used: discs of placed things and rectangles kept clear (roads, aisles).
class Ledger {
 public:
  bool Free(double x, double z, double radius) const;
  void Take(double x, double z, double radius) { discs_.push_back({x, z, radius}); }
  void Keep(const Area& area) { areas_.push_back(area); }

 private:
  struct Disc {
    double x, z, r;
  };
  std::vector<Disc> discs_;
  std::vector<Area> areas_;
};

/// A box seen but not touched: ground paint, markings, floor tiles.
Json Decor(Ids& ids, const std::string& name, double x, double y, double z, double sx, double sy, double sz,
           const std::string& color);
/// A box that blocks: ground, kerbs and edges.
Json Solid(Ids& ids, const std::string& name, double x, double y, double z, double sx, double sy, double sz,
           const std::string& color, int layer = 0);

/// Half the larger side of a kind's footprint: the disc it takes on the ground.
double Radius(const std::string& kind);

/// A library thing with its painted shadow on a floor of `floorColor` (shadows only under
/// things of class 3 and up: the smaller ones sit in clusters where a shadow adds nothing).
/// Parked cars keep their car value.
Json Thing(Ids& ids, const std::string& kind, int variant, const Spot& spot, const std::string& floorColor);

/// Places `kind` at (x, z) when the ground is free, taking it. True when placed.
/// A `yaw` below 0 draws one; `y` is the height it stands at.
bool Put(Ids& ids, Json& parent, Ledger& ledger, Dice& dice, const std::string& kind, double x, double z,
         const std::string& floorColor, double yaw = -1, double y = kThingFloor);

/// One draw of a scatter: a kind and how many of it.
struct Mix {
  std::string kind;
  int count;
};

/// Scatters every entry of `mix` over `area` in small clusters (a thing and its kin a step
/// apart read as food), on free ground only. Returns the number placed.
int Scatter(Ids& ids, Json& parent, Ledger& ledger, Dice& dice, const Area& area, const std::vector<Mix>& mix,
            const std::string& floorColor, int clusterSize = 4, double y = kThingFloor);

}  // namespace mapkit::airport
