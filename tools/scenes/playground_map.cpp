/*
 * Builds the playground scene as one JSON tree under a single root object. Each helper finishes an
 * object, appends it to the parent it was given and draws ids from one counter shared by the whole
 * scene, so the order of the calls decides the ids. The positions of the pickups come from a
 * generator with a fixed seed, which makes repeated runs give the same layout. Floor, walls, hole
 * and the test for free ground all derive from the same few constants, so they move together when
 * one changes.
 */
#include "playground_map.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace scenes {

namespace {

constexpr double kHalf = 18.0;  // the floor spans -18..18 on both axes
constexpr double kWallHeight = 2.2;
constexpr double kWallThickness = 0.6;
// The gap spans 9.4 to 12.6 on both axes. It must stay inside the floor, or the slabs beside it
// get a negative size.
constexpr double kHoleX = 11.0, kHoleZ = 11.0, kHoleHalf = 1.6;
constexpr int kWallLayer = 12;
constexpr int kPickupsLayer = 13;
constexpr int kFallLayer = 14;

// A fixed, portable random sequence (the standard distributions differ between libraries).
class Sequence {
 public:
  // The seed must not be 0: shifts and xors of zero stay zero, and every number would be 0.
  explicit Sequence(std::uint64_t seed) : state_(seed) {}
  double Next() {  // in [0, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 7;
    state_ ^= state_ << 17;
    // Dropping 11 bits leaves 53, as many as a double holds exactly; dividing by 2^53 then keeps
    // the result below 1.
    return static_cast<double>(state_ >> 11) / 9007199254740992.0;
  }
  double Range(double lo, double hi) { return lo + (hi - lo) * Next(); }
  // Gives 0 to count - 1: with count 3, a draw of 0.5 becomes 1.5 and then 1. `count` must be
  // positive.
  int Index(int count) { return static_cast<int>(Next() * count) % count; }

 private:
  std::uint64_t state_;
};

struct Kind {
  const char* name;
  const char* mesh;
  double sx, sy, sz;  // size in world units
  // Indexes byClass in AddPickups, so it must stay within 1 to 4, and each of these classes needs
  // at least one kind to pick from.
  int sizeClass;
  std::array<const char*, 3> colors;
};

// Stand-in shapes sized on the scale ladder: a class-C thing fits the nozzle of a class-C vacuum.
const std::vector<Kind>& Kinds() {
  // Static because AddPickups keeps pointers to these entries.
  static const std::vector<Kind> kinds = {
      {"Toy Block", "Box", 0.32, 0.32, 0.32, 1, {"#FF6B6B", "#3A86FF", "#FFC93C"}},
      {"Ball", "Sphere", 0.36, 0.36, 0.36, 1, {"#FF9F1C", "#2EC4B6", "#FF7EB6"}},
      {"Cup", "Cylinder", 0.28, 0.34, 0.28, 1, {"#FFFFFF", "#8E5CF0", "#4CB944"}},
      {"Book", "Box", 0.62, 0.16, 0.46, 2, {"#3A86FF", "#F25C3B", "#4CB944"}},
      {"Pot", "Cylinder", 0.52, 0.5, 0.52, 2, {"#FF9F1C", "#FF6B6B", "#2EC4B6"}},
      {"Beach Ball", "Sphere", 0.6, 0.6, 0.6, 2, {"#FFC93C", "#FF7EB6", "#3A86FF"}},
      {"Stool", "Cylinder", 0.95, 0.8, 0.95, 3, {"#A86B3C", "#FF6B6B", "#3A86FF"}},
      {"Crate", "Box", 1.1, 0.9, 1.1, 3, {"#FFC93C", "#4CB944", "#8E5CF0"}},
      {"Table", "Box", 2.0, 0.8, 1.5, 4, {"#A86B3C", "#FFFFFF", "#2EC4B6"}},
      {"Armchair", "Box", 1.7, 1.1, 1.7, 4, {"#F25C3B", "#8E5CF0", "#4CB944"}},
  };
  return kinds;
}

Json StaticBox(Ids& ids, const std::string& name, double x, double y, double z, double sx, double sy,
               double sz, const std::string& color, int layer = 0) {
  Json box = Object(ids, name);
  // Layer 0 is the default and is left out of the file.
  if (layer != 0) box["layer"] = layer;
  Place(box, V3(x, y, z), nullptr, V3(sx, sy, sz));
  Add(box, Renderer("Box", color));
  Add(box, Component("BoxCollider"));
  return box;
}

// The floor around the hole, in four slabs whose tops lie at height 0.
void AddFloor(Ids& ids, Json& map) {
  // West and East run the full depth, while South and North fill only the hole's column. With lo =
  // 9.4, Floor West is centred at (9.4 - 18) / 2 = -4.3 and is 27.4 wide, so it covers -18 to 9.4.
  const double lo = kHoleX - kHoleHalf, hi = kHoleX + kHoleHalf;
  const double zl = kHoleZ - kHoleHalf, zh = kHoleZ + kHoleHalf;
  const char* wood = "#E9C49A";
  AddChild(map, StaticBox(ids, "Floor West", (lo - kHalf) / 2, -0.5, 0, lo + kHalf, 1, 2 * kHalf, wood));
  AddChild(map, StaticBox(ids, "Floor East", (hi + kHalf) / 2, -0.5, 0, kHalf - hi, 1, 2 * kHalf, wood));
  AddChild(map, StaticBox(ids, "Floor South", kHoleX, -0.5, (zl - kHalf) / 2, hi - lo, 1, zl + kHalf, wood));
  AddChild(map, StaticBox(ids, "Floor North", kHoleX, -0.5, (zh + kHalf) / 2, hi - lo, 1, kHalf - zh, wood));

  // Rugs and planks: the floor's pattern made of its own parts (visual only, a hair above it).
  const char* planks[] = {"#E9C49A", "#DDB487"};
  for (int i = 0; i < 12; ++i) {
    const double z = -kHalf + 1.5 + i * 3.0;
    // Planks reach from x = -17.5 to 10.5 and would cover part of the gap, which starts at 9.4.
    // The rows at z = 10.5 and 13.5 lie less than 3.1 from the hole's centre and are dropped,
    // which leaves ten.
    if (std::abs(z - kHoleZ) < kHoleHalf + 1.5) continue;
    Json plank = Object(ids, "Plank");
    Place(plank, V3(-3.5, 0.004, z), nullptr, V3(2 * kHalf - 7 - 1, 0.008, 1.5));
    Add(plank, Renderer("Box", planks[i % 2]));
    AddChild(map, plank);
  }
  Json rug = Object(ids, "Rug");
  Place(rug, V3(0, 0.012, 0), nullptr, V3(9, 0.02, 7));
  Add(rug, Renderer("Box", "#C7B8EA"));
  AddChild(map, rug);
  Json border = Object(ids, "Rug Border");
  // The border's top is at 0.016 and the rug's at 0.022, so the rug hides its middle and a strip
  // 0.4 wide shows all round.
  Place(border, V3(0, 0.008, 0), nullptr, V3(9.8, 0.016, 7.8));
  Add(border, Renderer("Box", "#8E5CF0"));
  AddChild(map, border);
}

void AddWalls(Ids& ids, Json& map) {
  // The walls stand outside the floor, with their inner faces at exactly 18. The length of 37.2
  // includes both thicknesses, so the corners close without a gap.
  const double y = kWallHeight / 2, length = 2 * kHalf + 2 * kWallThickness, at = kHalf + kWallThickness / 2;
  const char* cream = "#F6EBD9";
  AddChild(map,
           StaticBox(ids, "Wall North", 0, y, at, length, kWallHeight, kWallThickness, cream, kWallLayer));
  AddChild(map,
           StaticBox(ids, "Wall South", 0, y, -at, length, kWallHeight, kWallThickness, cream, kWallLayer));
  AddChild(map,
           StaticBox(ids, "Wall East", at, y, 0, kWallThickness, kWallHeight, length, cream, kWallLayer));
  AddChild(map,
           StaticBox(ids, "Wall West", -at, y, 0, kWallThickness, kWallHeight, length, cream, kWallLayer));
}

// The hole: a pit under the floor's gap, a rim to see it by, and the fall volume.
void AddHole(Ids& ids, Json& map) {
  // A dark shaft under the gap, so that the camera looking in sees depth and not the sky.
  Json pit = Object(ids, "Pit");
  // Wider than the shaft by 2 on each side, so no opening shows at the bottom. Pit and shaft have
  // no collider; they are only there to be seen.
  Place(pit, V3(kHoleX, -4, kHoleZ), nullptr, V3(2 * kHoleHalf + 4, 0.2, 2 * kHoleHalf + 4));
  Add(pit, Renderer("Box", "#3D4454"));
  AddChild(map, pit);
  const struct {
    double x, z, sx, sz;
  } shaft[] = {{kHoleX, kHoleZ - kHoleHalf - 0.05, 2 * kHoleHalf, 0.1},
               {kHoleX, kHoleZ + kHoleHalf + 0.05, 2 * kHoleHalf, 0.1},
               {kHoleX - kHoleHalf - 0.05, kHoleZ, 0.1, 2 * kHoleHalf},
               {kHoleX + kHoleHalf + 0.05, kHoleZ, 0.1, 2 * kHoleHalf}};
  for (const auto& side : shaft) {
    Json wall = Object(ids, "Shaft");
    // Reaches from -4 up to -1, the underside of the floor slabs, with the inner faces flush with
    // the gap's edge.
    Place(wall, V3(side.x, -2.5, side.z), nullptr, V3(side.sx, 3, side.sz));
    Add(wall, Renderer("Box", "#5A5F73"));
    AddChild(map, wall);
  }
  // The strips are 0.2 wide and lie outside the gap, so 3.2 + 2 x 0.2 = 3.6 makes them meet at the
  // corners.
  const double w = 2 * kHoleHalf + 0.4;
  const char* rim = "#F25C3B";
  const struct {
    double x, z, sx, sz;
  } sides[] = {{kHoleX, kHoleZ - kHoleHalf - 0.1, w, 0.2},
               {kHoleX, kHoleZ + kHoleHalf + 0.1, w, 0.2},
               {kHoleX - kHoleHalf - 0.1, kHoleZ, 0.2, w},
               {kHoleX + kHoleHalf + 0.1, kHoleZ, 0.2, w}};
  for (const auto& side : sides) {
    Json edge = Object(ids, "Hole Rim");
    Place(edge, V3(side.x, 0.01, side.z), nullptr, V3(side.sx, 0.02, side.sz));
    Add(edge, Renderer("Box", rim));
    AddChild(map, edge);
  }
  Json fall = Object(ids, "Fall");
  fall["layer"] = kFallLayer;
  // Inset by 0.2 on each side to keep the volume off the floor around the gap; it spans heights
  // -1.6 to 0.4.
  Place(fall, V3(kHoleX, -0.6, kHoleZ), nullptr, V3(2 * kHoleHalf - 0.4, 2, 2 * kHoleHalf - 0.4));
  Add(fall, Component("BoxCollider", Json{{"isTrigger", true}}));
  AddChild(map, fall);
}

// `margin` is the thing's larger side. A Toy Block (0.32) must stay within 17.68 of the middle on
// each axis, and is refused near the hole only when both axes are within 1.6 + 0.32 + 0.5 = 2.42.
bool Clear(double x, double z, double margin) {
  if (std::abs(x) > kHalf - margin || std::abs(z) > kHalf - margin) return false;
  if (std::abs(x - kHoleX) < kHoleHalf + margin + 0.5 && std::abs(z - kHoleZ) < kHoleHalf + margin + 0.5)
    return false;
  return std::hypot(x, z) > 1.6;  // the start spot stays free
}

// Things in clusters: the smallest close to the start, the bigger ones further out.
void AddPickups(Ids& ids, Json& map) {
  // One sequence feeds all rings, so adding, removing or reordering a draw moves everything placed
  // after it.
  Sequence random(20261224);
  const struct {
    int sizeClass, clusters, perCluster;
    // At most 154 + 96 + 50 + 20 = 320 things, less those that Clear refuses.
    double inner, outer, spread;
  } rings[] = {{1, 14, 11, 2.0, 9.0, 1.3},
               {2, 12, 8, 4.0, 13.0, 1.7},
               {3, 10, 5, 6.0, 15.5, 2.2},
               {4, 10, 2, 8.0, 15.5, 2.5}};
  // Indexed by size class directly, so slot 0 stays empty.
  std::vector<const Kind*> byClass[5];
  for (const Kind& kind : Kinds()) byClass[kind.sizeClass].push_back(&kind);

  for (const auto& ring : rings) {
    for (int c = 0; c < ring.clusters; ++c) {
      const double angle = random.Range(0, 2 * M_PI);
      const double radius = random.Range(ring.inner, ring.outer);
      const double cx = std::cos(angle) * radius, cz = std::sin(angle) * radius;
      // Picked once per cluster, so a cluster holds one kind and only its colours vary.
      const Kind& kind =
          *byClass[ring.sizeClass]
                  [static_cast<std::size_t>(random.Index(static_cast<int>(byClass[ring.sizeClass].size())))];
      for (int i = 0; i < ring.perCluster; ++i) {
        const double x = cx + random.Range(-ring.spread, ring.spread);
        const double z = cz + random.Range(-ring.spread, ring.spread);
        const double yaw = random.Range(0, 360);
        const char* color = kind.colors[static_cast<std::size_t>(random.Index(3))];
        // Tested after all the draws for this thing and before an id is taken, so a refused spot
        // neither shifts the random sequence nor leaves a gap in the ids.
        if (!Clear(x, z, std::max(kind.sx, kind.sz))) continue;
        Json thing = Object(ids, kind.name);
        thing["layer"] = kPickupsLayer;
        // Half the height plus 0.01 leaves the base just above the floor: a Ball of 0.36 is placed
        // at 0.19.
        Place(thing, V3(x, kind.sy / 2 + 0.01, z), V3(0, yaw, 0), V3(kind.sx, kind.sy, kind.sz));
        Add(thing, Renderer(kind.mesh, color));
        Add(thing, Component("Pickup", Json{{"size", kind.sizeClass}, {"startStatic", kind.sizeClass >= 3}}));
        AddChild(map, thing);
      }
    }
  }
}

void AddSpawns(Ids& ids, Json& game) {
  const struct {
    double x, z;
    // The corner at (15, 15), on the hole's side, has no distant spawn.
    bool distant;
  } spawns[] = {{0, 0, false},    {-2.5, -2.5, false}, {2.5, -2.5, false}, {-2.5, 2.5, false},
                {-15, -15, true}, {15, -15, true},     {-15, 15, true}};
  for (const auto& spawn : spawns) {
    Json point = Object(ids, spawn.distant ? "Distant Spawn" : "Spawn");
    Place(point, V3(spawn.x, 0, spawn.z));
    Add(point, Component("SpawnPoint", Json{{"distant", spawn.distant}}));
    AddChild(game, point);
  }
}

}  // namespace

Json PlaygroundMap() {
  Ids ids;
  Json game = Object(ids, "Game");
  Json map = Object(ids, "Map");
  AddFloor(ids, map);
  AddWalls(ids, map);
  AddHole(ids, map);
  AddPickups(ids, map);
  // AddChild takes its child by value, so the map must be complete here; anything added to `map`
  // later would not reach the scene.
  AddChild(game, map);
  AddSpawns(ids, game);
  AddVacuums(game, ids, 3);  // the rivals play only where the catalogue entry keeps them
  Json scene;
  scene["objects"] = Json::array({game});
  return scene;
}

}  // namespace scenes
