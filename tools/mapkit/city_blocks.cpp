// What stands on the blocks: the garden round the house (classes 1 to 3), parks, plazas,
// houses, shops, car parks, offices and flats, and the waterfront towers; along every pavement
// street props, litter and people. Each ring of blocks holds bigger things than the one inside
// it, so the city opens up as the vacuum grows.

#include <algorithm>
#include <cmath>
#include <span>

#include "mapkit/city_layout.h"
#include "modelkit/palette.h"

namespace mapkit::city {

namespace {

namespace palette = modelkit::palette;

enum class Use { Park, Plaza, Houses, Shops, Parking, Offices, Flats, Towers, Pit };

struct Pick {
  const char* kind;
  double weight;
};

const char* Choose(Random& random, std::span<const Pick> picks) {
  double total = 0;
  for (const Pick& p : picks) total += p.weight;
  double at = random.Range(0, total);
  for (const Pick& p : picks) {
    if ((at -= p.weight) < 0) return p.kind;
  }
  return picks.back().kind;
}

// What litters the ground: cans, bottles and leaf piles, with a cone or a cat now and then.
constexpr Pick kLitter[] = {{"can", 3}, {"bottle", 3}, {"leaf_pile", 3}, {"cone", 1}, {"small_sign", 0.6}, {"cat", 0.6}};
// The garden's small things, classes 1 to 3.
constexpr Pick kGarden[] = {{"leaf_pile", 4},  {"toy_block", 2}, {"rubber_duck", 1}, {"apple", 2}, {"ball", 2},
                            {"pot_plant", 2}, {"cat", 1},       {"shoe", 1},        {"shrub", 1.5}, {"dog", 0.8},
                            {"chair", 1},     {"big_plant", 0.8}, {"waste_bin", 0.6}, {"stool", 0.6}};
// Pavement furniture by ring (ring 0: round the garden).
constexpr Pick kPropsNear[] = {{"hydrant", 1}, {"street_bin", 1}, {"bollard", 1.4}, {"bench", 0.8}, {"bike", 0.8},
                               {"mailbox", 0.5}, {"dog", 0.8}};
constexpr Pick kPropsCity[] = {{"hydrant", 1}, {"street_bin", 1}, {"bollard", 1}, {"bench", 1}, {"bike", 1},
                               {"mailbox", 0.6}, {"tree", 1.6}, {"phone_box", 0.3}, {"scooter", 0.6}, {"dog", 0.5}};
constexpr Pick kParkLife[] = {{"person", 3}, {"dog", 1.5}, {"cat", 1}, {"shrub", 2}, {"leaf_pile", 2},
                              {"ball", 1}, {"bench", 1}, {"bike", 0.6}};
constexpr Pick kPlazaLife[] = {{"person", 3}, {"kiosk", 0.6}, {"phone_box", 0.5}, {"scooter", 1}, {"bike", 1},
                               {"street_bin", 1}, {"bench", 1}, {"cone", 0.5}, {"can", 1}};
constexpr Pick kYard[] = {{"shrub", 3}, {"cat", 1}, {"dog", 1}, {"bike", 1}, {"mailbox", 0.5}, {"leaf_pile", 2},
                          {"ball", 1}, {"person", 1}};

// Scatters `count` things of the picks inside `r`, each where it fits.
void Scatter(Context& city, const Rect& r, double y, std::span<const Pick> picks, int count, bool shadows = true) {
  for (int n = 0, tries = 0; n < count && tries < count * 6; ++tries) {
    const char* kind = Choose(city.random, picks);
    const Spot spot{.x = city.random.Range(r.x0, r.x1), .z = city.random.Range(r.z0, r.z1),
                    .yaw = 90.0 * city.random.Index(4), .y = y};
    const things::Kind* k = things::Find(kind);
    if (city.PlaceThing(kind, spot, 0.25, -1, shadows && k && k->sizeClass >= 4)) ++n;
  }
}

// A little cluster of litter round a point.
void Litter(Context& city, double x, double z, double y, int count, double spread) {
  for (int i = 0; i < count; ++i) {
    const Spot spot{.x = x + city.random.Range(-spread, spread), .z = z + city.random.Range(-spread, spread),
                    .yaw = city.random.Range(0, 360), .y = y};
    city.PlaceThing(Choose(city.random, kLitter), spot, 0.05);
  }
}

// Along every side of the block's pavement: lamps at the kerb, and between them furniture,
// trees, people and litter, bigger ones further from the house.
void PavementLife(Context& city, const Rect& block, int ring) {
  city.surface = palette::pavement;
  const double y = kPavementTop;
  const std::span<const Pick> props = ring == 0 ? std::span<const Pick>(kPropsNear) : std::span<const Pick>(kPropsCity);
  struct Side {
    double x0, z0, dx, dz, length, yaw;
  };
  const double mid = kPavement / 2;
  const Side sides[] = {{block.x0, block.z0 - mid, 1, 0, block.width(), 180},
                        {block.x1, block.z1 + mid, -1, 0, block.width(), 0},
                        {block.x0 - mid, block.z1, 0, -1, block.depth(), 270},
                        {block.x1 + mid, block.z0, 0, 1, block.depth(), 90}};
  for (const Side& side : sides) {
    if (std::abs(side.x0) > kQuay - 1 || std::abs(side.z0) > kQuay - 1) continue;  // the quay side
    for (double t = 2.0; t < side.length - 2.0; t += 5.2) {
      const double x = side.x0 + side.dx * t, z = side.z0 + side.dz * t;
      const int slot = static_cast<int>(t / 5.2);
      if (slot % 6 == 0) {
        // Lamps stand at the kerb, facing the road.
        const double kx = x + (side.dz != 0 ? (side.x0 < block.x0 ? -1.1 : 1.1) : 0);
        const double kz = z + (side.dx != 0 ? (side.z0 < block.z0 ? -1.1 : 1.1) : 0);
        city.PlaceThing("street_lamp", {.x = kx, .z = kz, .yaw = side.yaw, .y = y}, 0.1, -1, true);
        continue;
      }
      const double roll = city.random.Next();
      if (roll < 0.3) {
        Litter(city, x, z, y, 2 + city.random.Index(2), 1.3);
      } else if (roll < 0.45) {
        const int people = city.random.Chance(0.3) ? 2 : 1;
        for (int p = 0; p < people; ++p) {
          city.PlaceThing("person", {.x = x + city.random.Range(-1.2, 1.2), .z = z + city.random.Range(-1.0, 1.0),
                                     .yaw = side.yaw + (city.random.Chance(0.5) ? 90 : -90), .y = y},
                          0.1, -1, true);
        }
      } else if (roll < 0.8) {
        city.PlaceThing(Choose(city.random, props), {.x = x, .z = z, .yaw = side.yaw, .y = y}, 0.1, -1, true);
      }
    }
  }
}

void Surface(Context& city, const Rect& r, modelkit::Rgb color) {
  Slab(city.blocks, r.x0, 0, r.z0, r.x1, kBlockTop, r.z1, color);
  city.surface = color;
}

// A lawn with two crossing paths, a round of benches, trees and park life.
void Park(Context& city, const Rect& r, int ring) {
  Surface(city, r, palette::grass);
  const double y = kBlockTop;
  const double w = 3.0;
  Slab(city.blocks, r.x0, y, r.cz() - w / 2, r.x1, y + 0.01, r.cz() + w / 2, palette::tiles);
  Slab(city.blocks, r.cx() - w / 2, y, r.z0, r.cx() + w / 2, y + 0.01, r.z1, palette::tiles);
  const double plaza = std::min(r.width(), r.depth()) >= 24 ? 10.0 : 7.0;
  Slab(city.blocks, r.cx() - plaza / 2, y, r.cz() - plaza / 2, r.cx() + plaza / 2, y + 0.012, r.cz() + plaza / 2,
       palette::tiles);
  city.surface = palette::tiles;
  if (ring >= 1) city.PlaceThing("fountain", {.x = r.cx(), .z = r.cz(), .y = y}, 0.3, -1, true);
  // Benches face the paths.
  for (double t = plaza / 2 + 2.5; t < r.width() / 2 - 2; t += 6.0) {
    for (int s = -1; s <= 1; s += 2) {
      city.PlaceThing("bench", {.x = r.cx() + s * t, .z = r.cz() + w / 2 + 0.9, .yaw = 180, .y = y}, 0.1, -1, true);
      city.PlaceThing("bench", {.x = r.cx() + s * t, .z = r.cz() - w / 2 - 0.9, .yaw = 0, .y = y}, 0.1, -1, true);
    }
  }
  Scatter(city, {r.cx() - plaza / 2, r.cz() - plaza / 2, r.cx() + plaza / 2, r.cz() + plaza / 2}, y + 0.01,
          kPlazaLife, 4);
  city.surface = palette::grass;
  // Trees on a loose grid in the four lawns, then the life between them.
  for (double x = r.x0 + 2.5; x < r.x1 - 2; x += 6.0) {
    for (double z = r.z0 + 2.5; z < r.z1 - 2; z += 6.0) {
      if (std::abs(x - r.cx()) < w / 2 + 2 || std::abs(z - r.cz()) < w / 2 + 2) continue;
      if (city.random.Chance(0.25)) continue;
      city.PlaceThing("tree", {.x = x + city.random.Range(-0.8, 0.8), .z = z + city.random.Range(-0.8, 0.8),
                               .yaw = 90.0 * city.random.Index(4), .y = y},
                      0.2, -1, true);
    }
  }
  Scatter(city, r.Grown(-0.8), y, kParkLife, static_cast<int>(r.width() * r.depth() / 55));
  for (int i = 0; i < 5; ++i)
    {
      const double z = city.random.Range(r.z0 + 1, r.z1 - 1);
      const double x = city.random.Range(r.x0 + 1, r.x1 - 1);
      Litter(city, x, z, y, 4, 1.5);
    }
}

// Paved square: a fountain, kiosks, phone boxes and crowds.
void Plaza(Context& city, const Rect& r) {
  Surface(city, r, palette::tiles);
  const double y = kBlockTop;
  // A chequer of lighter squares, the floor's pattern made of its own parts.
  for (double x = r.x0 + 1; x + 3 <= r.x1 - 1; x += 6)
    for (double z = r.z0 + 1; z + 3 <= r.z1 - 1; z += 6) Slab(city.blocks, x, y, z, x + 3, y + 0.008, z + 3, palette::pavement);
  city.PlaceThing("fountain", {.x = r.cx(), .z = r.cz(), .y = y}, 0.5, -1, true);
  for (const auto& [fx, fz] : {std::pair{0.2, 0.2}, std::pair{0.8, 0.2}, std::pair{0.2, 0.8}, std::pair{0.8, 0.8}})
    city.PlaceThing("tree", {.x = r.x0 + r.width() * fx, .z = r.z0 + r.depth() * fz, .y = y}, 0.3, -1, true);
  Scatter(city, r.Grown(-1.0), y, kPlazaLife, static_cast<int>(r.width() * r.depth() / 45));
  for (int i = 0; i < 4; ++i)
    {
      const double z = city.random.Range(r.z0 + 1, r.z1 - 1);
      const double x = city.random.Range(r.x0 + 1, r.x1 - 1);
      Litter(city, x, z, y, 4, 1.2);
    }
}

// A row of buildings of `kinds` along each side of the block, set back a little, facing out.
void Frontage(Context& city, const Rect& r, std::span<const char* const> kinds, double setback, double step,
              bool drives = false) {
  const double y = kBlockTop;
  struct Side {
    double yaw;
    bool alongX;
    double at;
  };
  const Side sides[] = {{180, true, r.z0}, {0, true, r.z1}, {270, false, r.x0}, {90, false, r.x1}};
  for (const Side& side : sides) {
    const double length = side.alongX ? r.width() : r.depth();
    const double from = side.alongX ? r.x0 : r.z0;
    const int count = std::max(1, static_cast<int>((length - 2) / step));
    const double gap = length / count;
    for (int n = 0; n < count; ++n) {
      const char* kind = kinds[static_cast<std::size_t>(city.random.Index(static_cast<int>(kinds.size())))];
      const Rect box = Footprint(kind, {.yaw = side.yaw});
      const double half = side.alongX ? box.depth() / 2 : box.width() / 2;
      const double u = from + gap * (n + 0.5);
      const double inward = (side.yaw == 180 || side.yaw == 270) ? 1 : -1;
      const double v = side.at + inward * (setback + half);
      const Spot spot = side.alongX ? Spot{.x = u, .z = v, .yaw = side.yaw, .y = y} : Spot{.x = v, .z = u, .yaw = side.yaw, .y = y};
      city.PlaceBuilding(kind, spot, 0.6);
      // A drive between this building and the next, a car on most of them.
      if (!drives || n + 1 == count || city.random.Chance(0.25)) continue;
      const double du = from + gap * (n + 1), dv = side.at + inward * (0.6 + 2.3);
      const double yaw = side.alongX ? 0.0 : 90.0;
      city.PlaceParkedCar(city.random.Chance(0.85) ? "car" : "taxi",
                          side.alongX ? Spot{.x = du, .z = dv, .yaw = yaw, .y = y} : Spot{.x = dv, .z = du, .yaw = yaw, .y = y});
    }
  }
}

// Small houses with front yards, and a parked car in a drive now and then.
void Houses(Context& city, const Rect& r) {
  Surface(city, r, palette::grass);
  static constexpr const char* kinds[] = {"small_house"};
  Frontage(city, r, kinds, 3.0, 10.5, true);
  const double y = kBlockTop;
  // Drives of pavement between the houses, with cars on some.
  for (int i = 0; i < 6; ++i) {
    const double x = city.random.Range(r.x0 + 3, r.x1 - 3), z = city.random.Range(r.z0 + 3, r.z1 - 3);
    city.PlaceParkedCar("car", {.x = x, .z = z, .yaw = 90.0 * city.random.Index(4), .y = y});
  }
  Scatter(city, r.Grown(-0.6), y, kYard, static_cast<int>(r.width() * r.depth() / 40));
  for (int i = 0; i < 5; ++i)
    {
      const double z = city.random.Range(r.z0 + 1, r.z1 - 1);
      const double x = city.random.Range(r.x0 + 1, r.x1 - 1);
      Litter(city, x, z, y, 3, 1.2);
    }
}

// Shops round a small square, with kiosks and a crowd.
void Shops(Context& city, const Rect& r) {
  Surface(city, r, palette::tiles);
  static constexpr const char* kinds[] = {"shop", "shop", "small_house"};
  Frontage(city, r, kinds, 0.8, 9.0, true);
  const double y = kBlockTop;
  city.PlaceThing("kiosk", {.x = r.cx(), .z = r.cz(), .y = y}, 0.4, -1, true);
  Scatter(city, r.Grown(-1.0), y, kPlazaLife, static_cast<int>(r.width() * r.depth() / 45));
  for (int i = 0; i < 6; ++i)
    {
      const double z = city.random.Range(r.z0 + 1, r.z1 - 1);
      const double x = city.random.Range(r.x0 + 1, r.x1 - 1);
      Litter(city, x, z, y, 4, 1.2);
    }
}

// A car park: bays painted on asphalt, cars and vans in rows.
void Parking(Context& city, const Rect& r) {
  Surface(city, r, palette::asphalt);
  const double y = kBlockTop;
  const double bay = 3.0, row = 6.0;
  for (double z = r.z0 + 1.0; z + row <= r.z1 - 1.0; z += row + 2.5) {
    for (double x = r.x0 + 1.0; x + bay <= r.x1 - 1.0; x += bay) {
      Slab(city.blocks, x - 0.06, y, z, x + 0.06, y + 0.01, z + row, palette::roadLine);
      if (!city.random.Chance(0.7)) continue;
      const char* kind = city.random.Chance(0.75) ? (city.random.Chance(0.8) ? "car" : "taxi") : "van";
      city.PlaceParkedCar(kind, {.x = x + bay / 2, .z = z + row / 2, .yaw = city.random.Chance(0.5) ? 0.0 : 180.0, .y = y});
    }
  }
  Scatter(city, r.Grown(-0.5), y, kPlazaLife, static_cast<int>(r.width() * r.depth() / 90));
}

// Offices and flats on a grid, trees and benches between them.
void Buildings(Context& city, const Rect& r, std::span<const char* const> kinds, double step, int ring) {
  Surface(city, r, ring >= 3 ? palette::tiles : palette::pavement);
  const double y = kBlockTop;
  const int nx = std::max(1, static_cast<int>(r.width() / step)), nz = std::max(1, static_cast<int>(r.depth() / step));
  for (int ix = 0; ix < nx; ++ix) {
    for (int iz = 0; iz < nz; ++iz) {
      const double x = r.x0 + r.width() * (ix + 0.5) / nx, z = r.z0 + r.depth() * (iz + 0.5) / nz;
      const char* kind = kinds[static_cast<std::size_t>(city.random.Index(static_cast<int>(kinds.size())))];
      city.PlaceBuilding(kind, {.x = x, .z = z, .yaw = 90.0 * city.random.Index(4), .y = y}, 0.8);
    }
  }
  Scatter(city, r.Grown(-0.5), y, kPlazaLife, static_cast<int>(r.width() * r.depth() / 80));
  for (int i = 0; i < 6; ++i) {
    city.PlaceThing("tree", {.x = city.random.Range(r.x0 + 2, r.x1 - 2), .z = city.random.Range(r.z0 + 2, r.z1 - 2), .y = y},
                    0.3, -1, true);
    const Spot parked{.x = city.random.Range(r.x0 + 3, r.x1 - 3), .z = city.random.Range(r.z0 + 3, r.z1 - 3),
                      .yaw = 90.0 * city.random.Index(4), .y = y};
    city.PlaceParkedCar(city.random.Chance(0.5) ? "car" : "van", parked);
  }
  for (int i = 0; i < 6; ++i)
    {
      const double z = city.random.Range(r.z0 + 1, r.z1 - 1);
      const double x = city.random.Range(r.x0 + 1, r.x1 - 1);
      Litter(city, x, z, y, 4, 1.4);
    }
}

// The building site round the pit: cones, signs and bollards on the rim, work vans parked.
void Site(Context& city, const Rect& r) {
  Surface(city, r, palette::wood);
  city.occupancy.Take(city.pit.Grown(1.0));
  const double y = kBlockTop;
  const Rect rim = city.pit.Grown(2.0);
  for (double x = rim.x0; x <= rim.x1; x += 2.2) {
    for (double z : {rim.z0, rim.z1}) city.PlaceThing(city.random.Chance(0.6) ? "cone" : "small_sign", {.x = x, .z = z, .y = y}, 0.05);
  }
  for (double z = rim.z0 + 2.2; z < rim.z1; z += 2.2) {
    for (double x : {rim.x0, rim.x1}) city.PlaceThing(city.random.Chance(0.5) ? "bollard" : "cone", {.x = x, .z = z, .y = y}, 0.05);
  }
}

Use UseOf(Context& city, int i, int j) {
  const int ring = std::max(std::abs(i), std::abs(j));
  if (i == 2 && j == -1) return Use::Pit;
  if (ring == 1) {
    if (i == 0 || j == 0) return Use::Park;
    return (i > 0) == (j > 0) ? Use::Houses : Use::Shops;
  }
  Random& r = city.random;
  if (ring == 2) {
    static constexpr Use uses[] = {Use::Houses, Use::Houses, Use::Shops, Use::Shops, Use::Parking, Use::Park, Use::Plaza, Use::Offices};
    return uses[r.Index(static_cast<int>(std::size(uses)))];
  }
  if (ring == 3) {
    static constexpr Use uses[] = {Use::Offices, Use::Offices, Use::Flats, Use::Flats, Use::Towers, Use::Park, Use::Parking, Use::Plaza};
    return uses[r.Index(static_cast<int>(std::size(uses)))];
  }
  return r.Chance(0.8) ? Use::Towers : Use::Flats;
}

void Block(Context& city, int i, int j) {
  const Rect r = BlockRect(i, j);
  const int ring = std::max(std::abs(i), std::abs(j));
  static constexpr const char* offices[] = {"medium_building", "medium_building", "block_of_flats"};
  static constexpr const char* flats[] = {"block_of_flats", "block_of_flats", "medium_building"};
  static constexpr const char* towers[] = {"skyscraper", "tower"};
  switch (UseOf(city, i, j)) {
    case Use::Park: Park(city, r, ring); break;
    case Use::Plaza: Plaza(city, r); break;
    case Use::Houses: Houses(city, r); break;
    case Use::Shops: Shops(city, r); break;
    case Use::Parking: Parking(city, r); break;
    case Use::Offices: Buildings(city, r, offices, 14.0, ring); break;
    case Use::Flats: Buildings(city, r, flats, 14.0, ring); break;
    case Use::Towers: Buildings(city, r, towers, 16.5, ring); break;
    case Use::Pit: Site(city, r); break;
  }
  PavementLife(city, r, ring);
}

// The garden: lawn round the house, a picket fence with a gate on every side, paths to the
// gates, and the small things of classes 1 to 3 in clusters.
void Garden(Context& city) {
  const Rect g = BlockRect(0, 0);
  city.occupancy.Take({-kHouseHalf, -kHouseHalf, kHouseHalf, kHouseHalf});
  const double f = g.x1 - 0.4, gate = 2.5;
  for (int side = 0; side < 4; ++side) {
    for (double u = -f; u < f - 0.01; u += 1.0) {
      if (std::abs(u + 0.5) < gate) continue;
      const double a = u, b = u + 1.0;
      auto box = [&](double u0, double u1, double y0, double y1, double t) {
        switch (side) {
          case 0: Slab(city.blocks, u0, y0, f - t, u1, y1, f + t, palette::snow); break;
          case 1: Slab(city.blocks, u0, y0, -f - t, u1, y1, -f + t, palette::snow); break;
          case 2: Slab(city.blocks, f - t, y0, u0, f + t, y1, u1, palette::snow); break;
          default: Slab(city.blocks, -f - t, y0, u0, -f + t, y1, u1, palette::snow); break;
        }
      };
      box(a + 0.4, a + 0.6, 0, 0.9, 0.1);  // a picket
      box(a, b, 0.55, 0.7, 0.05);          // the rail
    }
  }
  // Paths from the house's sides to the gates.
  Slab(city.blocks, -gate / 2 - 0.3, 0, kHouseHalf - 2, gate / 2 + 0.3, 0.02, f, palette::pavement);
  Slab(city.blocks, -gate / 2 - 0.3, 0, -f, gate / 2 + 0.3, 0.02, -kHouseHalf + 2, palette::pavement);
  Slab(city.blocks, kHouseHalf - 2, 0, -gate / 2 - 0.3, f, 0.02, gate / 2 + 0.3, palette::pavement);
  Slab(city.blocks, -f, 0, -gate / 2 - 0.3, -kHouseHalf + 2, 0.02, gate / 2 + 0.3, palette::pavement);
  city.occupancy.Take({-gate / 2, kHouseHalf, gate / 2, f});
  city.occupancy.Take({-gate / 2, -f, gate / 2, -kHouseHalf});
  city.occupancy.Take({kHouseHalf, -gate / 2, f, gate / 2});
  city.occupancy.Take({-f, -gate / 2, -kHouseHalf, gate / 2});
  city.surface = palette::grass;
  // Clusters all round the house, so that the way out of any wall leads to food.
  const Rect strips[] = {{-f + 0.5, kHouseHalf + 0.3, f - 0.5, f - 0.5},
                         {-f + 0.5, -f + 0.5, f - 0.5, -kHouseHalf - 0.3},
                         {kHouseHalf + 0.3, -kHouseHalf, f - 0.5, kHouseHalf},
                         {-f + 0.5, -kHouseHalf, -kHouseHalf - 0.3, kHouseHalf}};
  for (const Rect& s : strips) {
    const int clusters = static_cast<int>(s.width() * s.depth() / 7.0);
    for (int c = 0; c < clusters; ++c) {
      const double cx = city.random.Range(s.x0, s.x1), cz = city.random.Range(s.z0, s.z1);
      const char* kind = Choose(city.random, kGarden);
      for (int n = 0, placed = 0; n < 10 && placed < 4; ++n) {
        const char* what = n < 3 ? kind : Choose(city.random, kGarden);
        const things::Kind* k = things::Find(what);
        const double yaw = k && k->sizeClass >= 3 ? 90.0 * city.random.Index(4) : city.random.Range(0, 360);
        const Spot spot{.x = std::clamp(cx + city.random.Range(-2.0, 2.0), s.x0, s.x1),
                        .z = std::clamp(cz + city.random.Range(-2.0, 2.0), s.z0, s.z1), .yaw = yaw, .y = 0.0};
        if (city.PlaceThing(what, spot, 0.05)) ++placed;
      }
    }
  }
}

}  // namespace

void BuildBlocks(Context& city) {
  Garden(city);
  PavementLife(city, BlockRect(0, 0), 0);
  for (int ring = 1; ring <= kBands; ++ring) {
    for (int i = -ring; i <= ring; ++i) {
      for (int j = -ring; j <= ring; ++j) {
        if (std::max(std::abs(i), std::abs(j)) == ring) Block(city, i, j);
      }
    }
  }
}

void BuildNavigation(Context& city) {
  scenes::Json holder = scenes::Object(city.ids, "Navigation");
  auto node = [&](double x, double z, double radius) {
    int id = 0;
    scenes::Json point = scenes::Object(city.ids, "AI Node", &id);
    scenes::Place(point, scenes::V3(x, 0, z));
    scenes::Add(point, scenes::Component("AINode", scenes::Json{{"scanRadius", radius}}));
    scenes::AddChild(holder, std::move(point));
    city.outsideNodes.push_back(id);
  };
  // Every junction, and the middle of every block of the inner rings.
  std::vector<double> lines;
  for (double line : kRoadLines) {
    lines.push_back(-line);
    lines.push_back(line);
  }
  for (double x : lines) {
    for (double z : lines) node(x, z, 8.0 + 0.06 * std::max(std::abs(x), std::abs(z)));
  }
  for (int i = -2; i <= 2; ++i) {
    for (int j = -2; j <= 2; ++j) {
      if (i == 0 && j == 0) continue;
      const Rect r = BlockRect(i, j);
      node(r.cx(), r.cz(), 12.0);
    }
  }
  // Vacuums big enough to come back outside the house come back on the junctions of the inner rings.
  for (double a : {kRoadLines[1], kRoadLines[2]}) {
    for (double b : {-kRoadLines[0], kRoadLines[0], -a, a}) {
      city.distantSpawns.push_back({a, b});
      city.distantSpawns.push_back({-a, b});
    }
  }
  city.extra.push_back(std::move(holder));
}

}  // namespace mapkit::city
