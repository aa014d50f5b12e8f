#include "mapkit/house_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "mapkit/authoring.h"
#include "modelkit/color.h"

namespace mapkit::house {

namespace {

using scenes::Add;
using scenes::AddChild;
using scenes::Component;
using scenes::Object;
using scenes::Place;
using scenes::Ref;
using scenes::V3;

constexpr int kWallLayer = 12;
constexpr int kWallClass = 6;       // MASSIVE: the game swaps in wallSizeClassModifier at start
constexpr int kPartitionClass = 5;  // a vacuum too wide for the doorways breaks the partitions
// The floor's top stands a little above the city's ground (top at 0), which runs on under the
// house, so the two never fight over the same depth.
constexpr double kFloorTop = 0.02;
constexpr double kRugHeight = 0.02;  // above the floor
constexpr double kGoldenAngle = 2.399963;  // radians

std::string Shade(const std::string& color, float share) {
  return modelkit::ToHex(modelkit::Darker(modelkit::ParseHex(color).value_or(modelkit::Rgb{}), share));
}

Json FlatBox(scenes::Ids& ids, const std::string& name, double x0, double z0, double x1, double z1, double y0,
             double y1, const std::string& color) {
  Json box = Object(ids, name);
  Place(box, V3((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), nullptr, V3(x1 - x0, y1 - y0, z1 - z0));
  Add(box, scenes::Renderer("Box", color));
  return box;
}

// The footprint of a kind standing at (x, z) turned `yaw` degrees, as an axis-aligned box.
modelkit::Extent Footprint(const things::Kind& kind, double x, double z, double yaw) {
  const modelkit::Extent own = things::Bounds(kind);
  const double a = yaw * M_PI / 180.0;
  const double cosA = std::cos(a), sinA = std::sin(a);
  const double c = std::abs(cosA), s = std::abs(sinA);
  const double hx = (own.max.x - own.min.x) / 2, hz = (own.max.z - own.min.z) / 2;
  const double ex = c * hx + s * hz, ez = s * hx + c * hz;
  // A model need not be centred on its origin: its box's centre turns with it.
  const double cx = (own.max.x + own.min.x) / 2, cz = (own.max.z + own.min.z) / 2;
  const double mx = x + cx * cosA + cz * sinA, mz = z - cx * sinA + cz * cosA;
  modelkit::Extent box;
  box.min = glm::vec3(static_cast<float>(mx - ex), own.min.y, static_cast<float>(mz - ez));
  box.max = glm::vec3(static_cast<float>(mx + ex), own.max.y, static_cast<float>(mz + ez));
  return box;
}

struct WallPlan {
  std::string name;
  double x, z;        // centre on the floor
  double length;      // along the wall's own x axis
  double yaw;         // 0: along x, 90: along z
  double height;
  int sizeClass;
  int pieces;
  bool revealsCity;
};

// A breakable house wall: the intact model (tagged for AutoFillHouse) and its loose panels,
// which pay money but never grow the vacuum; it fades while it hides the player.
Json HouseWall(scenes::Ids& ids, const WallPlan& plan, const std::string& color, int* id) {
  Json wall = Object(ids, plan.name, id);
  Place(wall, V3(plan.x, plan.height / 2, plan.z), plan.yaw == 0 ? Json() : V3(0, plan.yaw, 0));
  Json breakable{{"size", plan.sizeClass}, {"pieceSize", plan.sizeClass}};
  if (plan.revealsCity) breakable["triggerCityAppear"] = true;
  Add(wall, Component("BreakablePickup", breakable));
  Add(wall, Component("FadingWall"));

  Json solid = Object(ids, "Solid");
  solid["tag"] = "HouseSolidWall";
  solid["layer"] = kWallLayer;
  Place(solid, V3(0, 0, 0), nullptr, V3(plan.length, plan.height, kWallThickness));
  Add(solid, scenes::Renderer("Box", color));
  AddChild(wall, solid);

  const double width = plan.length / plan.pieces;
  for (int i = 0; i < plan.pieces; ++i) {
    Json piece = Object(ids, "Wall Piece");
    piece["layer"] = kPickupsLayer;
    Place(piece, V3(-plan.length / 2 + width * (i + 0.5), 0, 0), nullptr,
          V3(width * 0.96, plan.height, kWallThickness));
    Add(piece, scenes::Renderer("Box", i % 2 ? Shade(color, 0.06f) : color));
    Add(piece, Component("BoxCollider"));
    Add(piece, Component("Rigidbody", Json{{"isKinematic", true}}));
    AddChild(wall, piece);
  }
  AutoFillHouse(wall);
  FindWallFromBreakable(wall);
  return wall;
}

// The low partition on one inner side, with its doorway: `alongZ` for the x = 0 side.
Json Partition(scenes::Ids& ids, const std::string& name, bool alongZ, const std::string& color, int* id) {
  Json partition = Object(ids, name, id);
  const double edge = kWallThickness / 2;
  const double spans[2][2] = {{edge, kDoorFrom}, {kDoorTo, kRoomSize - edge}};
  for (const auto& span : spans) {
    const double mid = (span[0] + span[1]) / 2;
    WallPlan plan{name + " Segment", alongZ ? 0 : mid, alongZ ? mid : 0, span[1] - span[0], alongZ ? 90.0 : 0.0,
                  kPartitionHeight, kPartitionClass, 2, false};
    AddChild(partition, HouseWall(ids, plan, color, nullptr));
  }
  return partition;
}

}  // namespace

RoomKit::RoomKit(scenes::Ids& ids, const std::string& name, const RoomLook& look) : ids_(ids), look_(look) {
  room_ = Object(ids_, name, &roomId_);
  room_["active"] = false;

  Json floor = Object(ids_, "Floor");
  // One collider under the pattern: loose things that fall land on the floor.
  Json ground = Object(ids_, "Floor Collider");
  Place(ground, V3(kRoomSize / 2, kFloorTop - 0.05, kRoomSize / 2), nullptr, V3(kRoomSize, 0.1, kRoomSize));
  Add(ground, Component("BoxCollider"));
  AddChild(floor, ground);
  if (look_.tile > 0) {
    const int n = static_cast<int>(std::round(kRoomSize / look_.tile));
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        AddChild(floor, FlatBox(ids_, "Tile", i * look_.tile, j * look_.tile, (i + 1) * look_.tile,
                                (j + 1) * look_.tile, kFloorTop - 0.1, kFloorTop, (i + j) % 2 ? look_.floorB : look_.floorA));
      }
    }
  } else if (look_.plank > 0) {
    // Boards of two shades with their joints staggered from row to row.
    constexpr double kBoard = 4.0;
    const int rows = static_cast<int>(std::round(kRoomSize / look_.plank));
    for (int j = 0; j < rows; ++j) {
      const double z0 = j * look_.plank, z1 = z0 + look_.plank;
      double x0 = 0, x1 = std::fmod(j * 1.7, kBoard) + 1.0;
      for (int i = 0; x0 < kRoomSize; ++i, x0 = x1, x1 = std::min(kRoomSize, x1 + kBoard)) {
        AddChild(floor, FlatBox(ids_, "Board", x0, z0, x1, z1, kFloorTop - 0.1, kFloorTop,
                                (i + j) % 2 ? look_.floorB : look_.floorA));
      }
    }
  } else {
    AddChild(floor, FlatBox(ids_, "Carpet", 0, 0, kRoomSize, kRoomSize, kFloorTop - 0.1, kFloorTop, look_.floorA));
  }
  AddChild(room_, floor);
}

const Rug* RoomKit::RugAt(double x, double z) const {
  for (const Rug& rug : rugs_) {
    if (x > rug.x0 && x < rug.x1 && z > rug.z0 && z < rug.z1) return &rug;
  }
  return nullptr;
}

void RoomKit::AddRug(const Rug& rug) {
  const double b = 0.35;
  AddChild(room_, FlatBox(ids_, "Rug", rug.x0, rug.z0, rug.x1, rug.z1, kFloorTop, kFloorTop + kRugHeight / 2, rug.border));
  AddChild(room_, FlatBox(ids_, "Rug Middle", rug.x0 + b, rug.z0 + b, rug.x1 - b, rug.z1 - b,
                          kFloorTop + kRugHeight / 2, kFloorTop + kRugHeight, rug.inner));
  rugs_.push_back(rug);
}

bool RoomKit::Fits(const modelkit::Extent& box, int sizeClass) const {
  constexpr double kGap = 0.05, kSpawnClearance = 1.0, kNodeClearance = 0.6, kSmallStep = 0.3;
  const double inside = kWallThickness / 2 + kGap;
  if (box.min.x < inside || box.min.z < inside || box.max.x > kRoomSize - inside || box.max.z > kRoomSize - inside)
    return false;
  for (const modelkit::Extent& other : taken_) {
    const bool besideX = box.min.x < other.max.x + kGap && other.min.x < box.max.x + kGap;
    const bool besideZ = box.min.z < other.max.z + kGap && other.min.z < box.max.z + kGap;
    if (besideX && besideZ) return false;
    // The round camera looks down at 45 degrees from any of four sides, so a thing of height H
    // hides the floor up to H behind it: a lower thing in line with a taller one keeps far
    // enough off to show its top, whichever of the two is placed first.
    const double step = std::abs(other.max.y - box.max.y);
    if (step <= kSmallStep) continue;
    const double hidden = 0.5 * step;
    const double gapX = std::max(box.min.x - other.max.x, other.min.x - box.max.x);
    const double gapZ = std::max(box.min.z - other.max.z, other.min.z - box.max.z);
    if ((besideX && gapZ < hidden) || (besideZ && gapX < hidden)) return false;
  }
  // Nothing a small vacuum cannot swallow stands in a doorway: the partition's (x = 0) and
  // the neighbour's (z = 0).
  constexpr double kDoorDepth = 2.6, kDoorMargin = 0.2;
  const bool inDoorL = box.min.x < kDoorDepth && box.max.z > kDoorFrom - kDoorMargin && box.min.z < kDoorTo + kDoorMargin;
  const bool inDoorB = box.min.z < kDoorDepth && box.max.x > kDoorFrom - kDoorMargin && box.min.x < kDoorTo + kDoorMargin;
  if (sizeClass >= 3 && (inDoorL || inDoorB)) return false;
  const auto distance = [&box](const FloorSpot& spot) {
    const double dx = std::max({box.min.x - spot.x, 0.0, spot.x - box.max.x});
    const double dz = std::max({box.min.z - spot.z, 0.0, spot.z - box.max.z});
    return std::hypot(dx, dz);
  };
  for (const FloorSpot& spawn : kSpawnSpots) {
    if (distance(spawn) < kSpawnClearance) return false;
  }
  // The rivals' way points stay reachable: only what a small vacuum swallows lies on them.
  for (const FloorSpot& node : kNavSpots) {
    if (sizeClass >= 3 && distance(node) < kNodeClearance) return false;
  }
  return true;
}

void RoomKit::Put(std::string_view name, int variant, double x, double z, double yaw) {
  const things::Kind* kind = things::Find(name);
  if (!kind) {
    std::fprintf(stderr, "house: no kind of thing is called '%.*s'; it is left out\n", static_cast<int>(name.size()),
                 name.data());
    return;
  }
  const Rug* rug = RugAt(x, z);
  const double y = kFloorTop + (rug ? kRugHeight : 0.0);
  if (kind->sizeClass >= 3) {
    Json shadow = ContactShadow(ids_, Footprint(*kind, x, z, yaw), rug ? rug->inner : look_.floorA);
    shadow["position"][1] = scenes::R(y + 0.006);
    AddChild(room_, std::move(shadow));
  }
  AddChild(room_, ThingEntry(ids_, *kind, variant, {.x = x, .z = z, .yaw = yaw, .y = y}));
  taken_.push_back(Footprint(*kind, x, z, yaw));
}

void RoomKit::Cluster(std::initializer_list<std::string_view> kinds, double x, double z, int count,
                      double spacing) {
  const double c = spacing / 1.6;  // a sunflower spiral's neighbours sit about 1.6 c apart
  const std::vector<std::string_view> names(kinds);
  int placed = 0;
  for (int i = 0; placed < count && i < count * 20; ++i) {
    const double r = c * std::sqrt(i + 0.5);
    const double a = i * kGoldenAngle + turn_;
    const std::string_view name = names[static_cast<std::size_t>(placed) % names.size()];
    const things::Kind* kind = things::Find(name);
    if (!kind) {
      Put(name, 0, x, z);  // logs the unknown name once
      return;
    }
    const double px = x + r * std::cos(a), pz = z + r * std::sin(a);
    const double yaw = std::fmod(turn_ * 47.0 + placed * 73.0, 360.0);
    if (!Fits(Footprint(*kind, px, pz, yaw), kind->sizeClass)) continue;
    Put(name, (placed / static_cast<int>(names.size()) + turn_) % kind->variants, px, pz, yaw);
    ++placed;
  }
  ++turn_;
}

Json RoomKit::Finish() {
  const std::string& wall = look_.wall;
  Json top = Json::array(), right = Json::array();
  // The outer walls face the city; any of them opens the house to it.
  const WallPlan outer[] = {
      {"Wall Top", 3.0, kRoomSize, 6.0, 0, kWallHeight, kWallClass, 3, true},
      {"Wall Top", 9.1, kRoomSize, 6.2, 0, kWallHeight, kWallClass, 3, true},
      {"Wall Right", kRoomSize, 3.0, 6.0, 90, kWallHeight, kWallClass, 3, true},
      {"Wall Right", kRoomSize, 8.9, 5.8, 90, kWallHeight, kWallClass, 3, true},
  };
  for (const WallPlan& plan : outer) {
    int id = 0;
    AddChild(room_, HouseWall(ids_, plan, wall, &id));
    (plan.yaw == 0 ? top : right).push_back(Ref(id));
  }
  int leftId = 0, bottomId = 0;
  AddChild(room_, Partition(ids_, "Partition Left", true, Shade(wall, 0.04f), &leftId));
  // The z = 0 line is the neighbouring quarter's partition; this one stays off so the two
  // never stand in each other.
  Json bottom = Partition(ids_, "Partition Bottom", false, Shade(wall, 0.04f), &bottomId);
  bottom["active"] = false;
  AddChild(room_, std::move(bottom));

  Add(room_, Component("Room", Json{{"toggleWallLeft", Ref(leftId)},
                                    {"toggleWallBottom", Ref(bottomId)},
                                    {"innerWallsTop", top},
                                    {"innerWallsRight", right}}));
  return std::move(room_);
}

}  // namespace mapkit::house
