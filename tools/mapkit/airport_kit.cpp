/*
 * Supplies repeatable random draws, a record of occupied ground and helpers that build scene JSON.
 * Scatter proposes spots around cluster centres; Put checks each with the ledger, builds the
 * object through Thing, then records its disc and attaches it. The draws come from the caller's
 * Dice, so one more or fewer shifts everything placed after it.
 */
#include "mapkit/airport_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "mapkit/json_tree.h"
#include "things/kind_table.h"

namespace mapkit::airport {

// The top 53 bits are divided by 2^53, which a double holds exactly, so the result stays below 1.
double Dice::Unit() {
  state_ += 0x9E3779B97F4A7C15ull;
  std::uint64_t z = state_;
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  z ^= z >> 31;
  return static_cast<double>(z >> 11) / 9007199254740992.0;
}

// Touching counts as free: radii 1 and 0.5 may stand exactly 1.5 apart. Rectangles are tested
// against the square around the disc, which is slightly stricter at their corners.
bool Ledger::Free(double x, double z, double radius) const {
  for (const Area& area : areas_) {
    if (x + radius > area.x0 && x - radius < area.x1 && z + radius > area.z0 && z - radius < area.z1) return false;
  }
  return std::none_of(discs_.begin(), discs_.end(), [&](const Disc& d) {
    const double reach = d.r + radius;
    return (d.x - x) * (d.x - x) + (d.z - z) * (d.z - z) < reach * reach;
  });
}

Json Decor(Ids& ids, const std::string& name, double x, double y, double z, double sx, double sy, double sz,
           const std::string& color) {
  Json box = scenes::Object(ids, name);
  scenes::Place(box, scenes::V3(x, y, z), nullptr, scenes::V3(sx, sy, sz));
  scenes::Add(box, scenes::Renderer("Box", color));
  return box;
}

Json Solid(Ids& ids, const std::string& name, double x, double y, double z, double sx, double sy, double sz,
           const std::string& color, int layer) {
  Json box = Decor(ids, name, x, y, z, sx, sy, sz, color);
  if (layer != 0) box["layer"] = layer;
  scenes::Add(box, scenes::Component("BoxCollider"));
  return box;
}

namespace {

const things::KindRow* Row(const std::string& kind) {
  for (const things::KindRow& row : things::KindTable()) {
    if (row.name == kind) return &row;
  }
  return nullptr;
}

}  // namespace

double Radius(const std::string& kind) {
  const things::KindRow* row = Row(kind);
  // An unknown kind gets 0.5 here; Thing is what reports and rejects it.
  return row ? 0.5 * std::max(row->width, row->depth) : 0.5;
}

Json Thing(Ids& ids, const std::string& name, int variant, const Spot& spot, const std::string& floorColor) {
  const things::Kind* kind = things::Find(name);
  if (!kind) {
    std::fprintf(stderr, "map_gen: no kind '%s' in the library; left out\n", name.c_str());
    return Json();
  }
  Json thing = ThingEntry(ids, *kind, variant, spot);
  if (kind->isCar) (*FindComponent(thing, "Pickup"))["isCar"] = true;
  if (kind->sizeClass >= 3) {
    // The variant is clamped so that an out-of-range one still has a footprint to measure.
    modelkit::Extent footprint = things::Bounds(*kind, std::clamp(variant, 0, kind->variants - 1));
    scenes::AddChild(thing, ContactShadow(ids, footprint, floorColor));
  }
  return thing;
}

bool Put(Ids& ids, Json& parent, Ledger& ledger, Dice& dice, const std::string& kind, double x, double z,
         const std::string& floorColor, double yaw, double y) {
  const double radius = Radius(kind);
  // Tested before any draw, so a refused spot leaves the dice untouched.
  if (!ledger.Free(x, z, radius)) return false;
  const things::Kind* found = things::Find(kind);
  const int variant = found ? dice.Index(found->variants) : 0;
  if (yaw < 0) yaw = std::round(dice.Range(0, 360));
  Json thing = Thing(ids, kind, variant, {.x = x, .z = z, .yaw = yaw, .y = y}, floorColor);
  // Returning before Take keeps an unknown kind from reserving ground.
  if (thing.is_null()) return false;
  ledger.Take(x, z, radius);
  scenes::AddChild(parent, std::move(thing));
  return true;
}

int Scatter(Ids& ids, Json& parent, Ledger& ledger, Dice& dice, const Area& area, const std::vector<Mix>& mix,
            const std::string& floorColor, int clusterSize, double y) {
  int placed = 0;
  for (const Mix& entry : mix) {
    const double radius = Radius(entry.kind);
    // Neighbours land 0.8 to 1.3 steps from the centre. With radius 0.25 the step is 0.75, so 0.6
    // to 0.975 away, where 0.5 would touch.
    const double step = 2.4 * radius + 0.15;
    int left = entry.count;
    // A bounded number of tries: a full area gives up rather than loop.
    for (int attempt = 0; left > 0 && attempt < entry.count * 12; ++attempt) {
      // In an area narrower than the thing the bounds cross over, and Contains then refuses every
      // spot.
      const double cx = dice.Range(area.x0 + radius, area.x1 - radius);
      const double cz = dice.Range(area.z0 + radius, area.z1 - radius);
      const int inCluster = std::min(left, 1 + dice.Index(clusterSize));
      int got = 0;
      // Allows three tries per wanted thing, the first on the centre itself.
      for (int i = 0; i < inCluster * 3 && got < inCluster && left > 0; ++i) {
        const double angle = dice.Range(0, 2 * M_PI);
        const double reach = i == 0 ? 0 : step * (0.8 + 0.5 * dice.Unit());
        const double x = cx + std::cos(angle) * reach, z = cz + std::sin(angle) * reach;
        if (!area.Contains(x, z, radius)) continue;
        if (Put(ids, parent, ledger, dice, entry.kind, x, z, floorColor, -1, y)) {
          --left;
          ++got;
          ++placed;
        }
      }
    }
  }
  return placed;
}

}  // namespace mapkit::airport
