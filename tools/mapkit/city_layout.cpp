/*
 * Turns requests to put a library thing or building at a spot into scene entries that don't
 * overlap. A request goes from kind and spot to a footprint on the ground, then to the grid of
 * taken cells, and only a free area is marked and gets an entry in the context's list of things. A
 * refused request leaves the grid, the ids and the random sequence untouched, so a caller can
 * simply try another spot.
 */
#include "mapkit/city_layout.h"

#include <algorithm>
#include <cstdio>
#include <map>

#include "mapkit/json_tree.h"
#include "modelkit/color.h"
#include "modelkit/palette.h"

namespace mapkit::city {

namespace {

// Bounds of every kind and variant, built once: the models are the same on every call.
const modelkit::Extent& CachedBounds(const things::Kind& kind, int variant) {
  static std::map<std::pair<std::string, int>, modelkit::Extent> cache;
  const auto key = std::make_pair(kind.name, variant);
  auto it = cache.find(key);
  if (it == cache.end()) it = cache.emplace(key, things::Bounds(kind, variant)).first;
  return it->second;
}

const things::Kind* Known(const std::string& name) {
  const things::Kind* kind = things::Find(name);
  if (!kind) std::fprintf(stderr, "city: no kind called %s in the library\n", name.c_str());
  return kind;
}

}  // namespace

Occupancy::Occupancy() : taken_(static_cast<std::size_t>(kSide) * kSide, 0) {}

bool Occupancy::Free(const Rect& r) const {
  const int x0 = Cell(r.x0), x1 = Cell(r.x1), z0 = Cell(r.z0), z1 = Cell(r.z1);
  if (x0 < 0 || z0 < 0 || x1 >= kSide || z1 >= kSide) return false;
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      if (taken_[static_cast<std::size_t>(z) * kSide + x]) return false;
    }
  }
  return true;
}

// Clamps to the grid instead of refusing, so only the part on the map is marked; a rectangle
// wholly outside marks nothing.
void Occupancy::Take(const Rect& r) {
  const int x0 = std::max(Cell(r.x0), 0), x1 = std::min(Cell(r.x1), kSide - 1);
  const int z0 = std::max(Cell(r.z0), 0), z1 = std::min(Cell(r.z1), kSide - 1);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) taken_[static_cast<std::size_t>(z) * kSide + x] = 1;
  }
}

Rect Footprint(const std::string& name, const Spot& spot) {
  const things::Kind* kind = things::Find(name);
  // An unknown kind shrinks to a point at the spot, without a message.
  if (!kind) return {spot.x, spot.z, spot.x, spot.z};
  const modelkit::Extent& box = CachedBounds(*kind, 0);
  // The farther side counts for both, which keeps the rectangle centred on the spot: a model from
  // -1 to 2 takes 2 each way.
  double hx = std::max(std::abs(box.min.x), std::abs(box.max.x));
  double hz = std::max(std::abs(box.min.z), std::abs(box.max.z));
  // Yaws of -90 and 270 both come out as 90 and swap the sides, while 180 becomes 0 and changes
  // nothing.
  const double turn = std::fmod(std::abs(spot.yaw), 180.0);
  if (std::abs(turn - 90.0) < 1.0) std::swap(hx, hz);
  else if (turn > 1.0 && turn < 179.0) hx = hz = std::hypot(hx, hz);  // any other turn: the circle round it
  return {spot.x - hx, spot.z - hz, spot.x + hx, spot.z + hz};
}

bool Context::PlaceThing(const std::string& name, const Spot& spot, double margin, int variant, bool shadow) {
  const things::Kind* kind = Known(name);
  if (!kind) return false;
  const Rect area = Footprint(name, spot).Grown(margin);
  if (!occupancy.Free(area)) return false;
  occupancy.Take(area);
  // Drawn only once the spot is granted. The footprint above was measured on variant 0, whichever
  // variant comes out here.
  if (variant < 0) variant = random.Index(kind->variants);
  Json thing = ThingEntry(ids, *kind, variant, spot);
  if (shadow) scenes::AddChild(thing, ContactShadow(ids, CachedBounds(*kind, variant), modelkit::ToHex(surface)));
  things.push_back(std::move(thing));
  return true;
}

bool Context::PlaceParkedCar(const std::string& name, const Spot& spot) {
  // The index the new entry will get if the placement succeeds.
  const std::size_t before = things.size();
  if (!PlaceThing(name, spot, 0.3, -1, true)) return false;
  if (Json* pickup = FindComponent(things[before], "Pickup")) (*pickup)["isCar"] = true;
  return true;
}

bool Context::PlaceBuilding(const std::string& name, const Spot& spot, double margin) {
  const things::Kind* kind = Known(name);
  if (!kind || !kind->breakable()) return false;
  const Rect area = Footprint(name, spot).Grown(margin);
  if (!occupancy.Free(area)) return false;
  occupancy.Take(area);
  Json building = BuildingEntry(ids, *kind, spot);
  // The painted shadow goes with the intact model, so it leaves when the building breaks.
  for (Json& child : building["children"]) {
    if (child.value("name", "") != kind->name + " whole") continue;
    scenes::AddChild(child, ContactShadow(ids, CachedBounds(*kind, 0), modelkit::ToHex(surface)));
  }
  things.push_back(std::move(building));
  return true;
}

}  // namespace mapkit::city
