#pragma once
// The city's plan and the state its builders share while they fill it.
//
// The plan is a square grid, the same on both axes and mirrored about the origin: road centre
// lines at +-29, +-71, +-119 and +-173 run from quay to quay, each road 8 wide with a
// 4-wide pavement on either side. Between the roads lie the bands of blocks: band 0 (-21..21)
// holds the house in its garden, bands 1 to 3 the city, band 4 the waterfront row of towers up
// to the quay wall at 203. A block's ring is the larger of its two band numbers (by size), so
// everything grows ring by ring away from the house.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "mapkit/place.h"
#include "modelkit/model.h"
#include "scenes/scene_json.h"

namespace mapkit::city {

inline constexpr std::array<double, 4> kRoadLines{29.0, 71.0, 119.0, 173.0};
inline constexpr double kHalfRoad = 4.0;
inline constexpr double kPavement = 4.0;
inline constexpr double kQuay = 203.0;      ///< inner face of the quay wall
inline constexpr double kHouseHalf = 14.0;  ///< the house's square stays clear of the city
inline constexpr double kPavementTop = 0.15;
inline constexpr double kBlockTop = 0.17;  ///< lawns, plazas and lots: a hair above the pavement
inline constexpr int kBands = 4;           ///< bands 1..4 on each side of band 0

inline constexpr int kWallLayer = 12;
inline constexpr int kFallLayer = 14;
inline constexpr int kCarLayer = 18;

/// An axis-aligned rectangle on the ground.
struct Rect {
  double x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  double width() const { return x1 - x0; }
  double depth() const { return z1 - z0; }
  double cx() const { return (x0 + x1) * 0.5; }
  double cz() const { return (z0 + z1) * 0.5; }
  Rect Grown(double by) const { return {x0 - by, z0 - by, x1 + by, z1 + by}; }
};

/// The interval of band `index` (-4..4) on one axis.
inline std::array<double, 2> Band(int index) {
  const int side = index < 0 ? -1 : 1;
  const int n = index < 0 ? -index : index;
  double lo = 0, hi = 0;
  if (n == 0) return {-(kRoadLines[0] - kHalfRoad - kPavement), kRoadLines[0] - kHalfRoad - kPavement};
  lo = kRoadLines[static_cast<std::size_t>(n - 1)] + kHalfRoad + kPavement;
  hi = n < kBands ? kRoadLines[static_cast<std::size_t>(n)] - kHalfRoad - kPavement : kQuay - 2.0;
  if (side > 0) return {lo, hi};
  return {-hi, -lo};
}

/// The block of bands (i, j): its interior, inside its pavements.
inline Rect BlockRect(int i, int j) {
  const auto x = Band(i), z = Band(j);
  return {x[0], z[0], x[1], z[1]};
}

/// A fixed, portable random sequence (the standard distributions differ between libraries).
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed * 2654435761u + 0x9E3779B97F4A7C15ull) {}
  double Next() {  // in [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
  int Index(int count) { return count <= 0 ? 0 : static_cast<int>(Next() * count) % count; }
  bool Chance(double p) { return Next() < p; }

 private:
  std::uint64_t state_;
};

/// Which cells of the ground are taken, at half-unit resolution, so that things never overlap.
class Occupancy {
 public:
  Occupancy();
  /// True when nothing stands in `r` (or it leaves the map).
  bool Free(const Rect& r) const;
  void Take(const Rect& r);

 private:
  static constexpr double kCell = 0.5;
  static constexpr int kSide = static_cast<int>(2 * (kQuay + 2) / kCell);
  int Cell(double v) const { return static_cast<int>(std::floor((v + kQuay + 2) / kCell)); }
  std::vector<std::uint8_t> taken_;
};

/// What the builders fill: the scene entries, the baked scenery, the lists the map's
/// components point at.
struct Context {
  explicit Context(std::uint64_t seed) : random(seed) {}

  scenes::Ids ids;
  Random random;
  Occupancy occupancy;

  scenes::Json things = scenes::Json::array();     ///< pickups and buildings under "Map"
  scenes::Json colliders = scenes::Json::array();  ///< children of "ColliderSystem"
  scenes::Json extra = scenes::Json::array();      ///< other children of "Map" (paths, nodes)
  modelkit::Model roads;                            ///< asphalt, dashes and crossings
  modelkit::Model blocks;                           ///< pavements, kerbs, lawns, lots, fences
  modelkit::Model waterfront;                       ///< the quay and the water

  std::vector<int> outsideNodes;  ///< AINode objects of the city
  struct SpawnSpot {
    double x, z;
  };
  std::vector<SpawnSpot> distantSpawns;
  Rect pit;  ///< the construction pit (no ground under it)
  modelkit::Rgb surface{0xD5, 0xD9, 0xE0};  ///< the floor things now stand on (their shadows darken it)

  /// Places a library thing when its footprint (grown by `margin`) is free; its footprint is
  /// then taken. False when the spot is taken or the kind is unknown.
  bool PlaceThing(const std::string& kind, const Spot& spot, double margin = 0.2, int variant = -1,
                  bool shadow = false);
  /// Places a breakable building of `kind` when its footprint is free.
  bool PlaceBuilding(const std::string& kind, const Spot& spot, double margin = 0.5);
  /// A parked car (a still pickup that counts as a car).
  bool PlaceParkedCar(const std::string& kind, const Spot& spot);
};

/// A box of the baked scenery from its lowest to its highest corner.
inline void Slab(modelkit::Model& model, double x0, double y0, double z0, double x1, double y1, double z1,
                 modelkit::Rgb color) {
  model.Add(modelkit::BoxBetween({static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(z0)},
                                 {static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(z1)}, color));
}

/// The footprint of a kind standing at `spot` (turned by a multiple of 90 degrees).
Rect Footprint(const std::string& kind, const Spot& spot);

// The builders, in the order the map calls them.
void BuildGround(Context& city);     // city_ground.cpp: ground, roads, pavements, edge, pit
void BuildTraffic(Context& city);    // city_traffic.cpp: car templates and looping paths
void BuildBlocks(Context& city);     // city_blocks.cpp: garden, parks, buildings, street props
void BuildNavigation(Context& city);  // city_blocks.cpp: AI points and distant spawns

}  // namespace mapkit::city
