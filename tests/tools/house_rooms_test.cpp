// The house of the city map: every room template carries what the game needs (its Room, walls
// that break into money and open the city, things of every house class), stands inside its
// walls with nothing overlapping, and leaves the start spawns and doorways clear.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "mapkit/house_rooms.h"
#include "mapkit/json_tree.h"

namespace {

using mapkit::Json;

// A room template spans 0 to kSize in both x and z, with its origin at one corner.
constexpr double kSize = mapkit::kRoomSize;
constexpr double kWallFace = 0.2;  // half a wall's thickness: where the floor inside begins

// An axis-aligned rectangle on the floor. The height is that of the collider's top above the
// thing's own origin, so the thing's y is not in it.
struct Box {
  double x0, z0, x1, z1;
  std::string name;
  int sizeClass;
  double height = 0;
};

// Anything but an array of exactly three numbers gives the fallback, so a collider without a size
// counts as 1 wide and a missing centre or rotation as 0.
double Get(const Json& v, std::size_t i, double fallback) {
  return v.is_array() && v.size() == 3 ? v[i].get<double>() : fallback;
}

// The floor footprint of a thing: its box collider turned with the thing.
Box Footprint(const Json& thing) {
  double x = 0, y = 0, z = 0;
  mapkit::PositionOf(thing, x, y, z);
  const Json& box = *mapkit::FindComponent(thing, "BoxCollider");
  const Json size = box.value("size", Json()), centre = box.value("center", Json());
  // Only the turn about y matters to a floor footprint. At yaw 90 a box of 2 by 1 has c = 0 and s
  // = 1, so its half extents swap to ex = 0.5 and ez = 1, and a centre offset of (1, 0) lands at
  // (0, -1) from the thing. At a slanted yaw the result is the rectangle around the turned box,
  // which is larger than the box itself.
  const double yaw = Get(thing.value("rotation", Json()), 1, 0.0) * M_PI / 180.0;
  const double c = std::cos(yaw), s = std::sin(yaw);
  const double hx = Get(size, 0, 1) / 2, hz = Get(size, 2, 1) / 2;
  const double cx = Get(centre, 0, 0), cz = Get(centre, 2, 0);
  const double mx = x + cx * c + cz * s, mz = z - cx * s + cz * c;
  const double ex = std::abs(c) * hx + std::abs(s) * hz, ez = std::abs(s) * hx + std::abs(c) * hz;
  return {mx - ex, mz - ez, mx + ex, mz + ez, thing.value("name", ""),
          mapkit::FindComponent(thing, "Pickup")->value("size", 0), Get(centre, 1, 0) + Get(size, 1, 1) / 2};
}

// The shortest push that would part the two boxes, or 0 when they are apart or only touch. With a
// at 0..2 and b at 1.5..3 in x, and both at 0..2 in z, the candidates are 0.5, 3, 2 and 2, so the
// overlap is 0.5.
double Overlap(const Box& a, const Box& b) {
  return std::min(a.x1 - b.x0, b.x1 - a.x0) > 0 && std::min(a.z1 - b.z0, b.z1 - a.z0) > 0
             ? std::min({a.x1 - b.x0, b.x1 - a.x0, a.z1 - b.z0, b.z1 - a.z0})
             : 0.0;
}

// Zero for a point inside the box. From (4, 5) to a box at 0..1 on both axes, dx = 3 and dz = 4
// give 5.
double Distance(const Box& b, double x, double z) {
  const double dx = std::max({b.x0 - x, 0.0, x - b.x1}), dz = std::max({b.z0 - z, 0.0, z - b.z1});
  return std::hypot(dx, dz);
}

// The templates point into the children of pivot, so they last only as long as that array does.
// Moving a House keeps them valid, but a copy's pointers would still lead into the first House.
struct House {
  Json pivot;
  std::vector<int> nodeIds;
  std::vector<const Json*> templates;
  std::vector<std::pair<double, double>> spawns;  // world positions
  std::vector<std::pair<double, double>> nodes;
};

House Build() {
  House house;
  scenes::Ids ids;
  // This call also fills nodeIds, which the loop below needs to tell way points from the pivot's
  // other children.
  house.pivot = mapkit::HousePivot(ids, &house.nodeIds);
  for (const Json& child : house.pivot["children"]) {
    double x = 0, y = 0, z = 0;
    mapkit::PositionOf(child, x, y, z);
    if (mapkit::FindComponent(child, "Room")) house.templates.push_back(&child);
    if (const Json* spawn = mapkit::FindComponent(child, "SpawnPoint"); spawn && !spawn->value("distant", false))
      house.spawns.emplace_back(x, z);
    if (std::find(house.nodeIds.begin(), house.nodeIds.end(), child["id"].get<int>()) != house.nodeIds.end())
      house.nodes.emplace_back(x, z);
  }
  return house;
}

// A world point of the house in template space, for the quarter it falls in.
std::pair<double, double> InTemplate(std::pair<double, double> p) {
  // Each turn is undone until the point falls in 0..kSize on both axes. For (3, -5) quarter 0
  // fails on z, then quarter 1 has cos 0 and sin -1 and gives (5, 3).
  for (int quarter = 0; quarter < 4; ++quarter) {
    const double a = -quarter * M_PI / 2;  // undo the quarter's turn
    const double x = p.first * std::cos(a) + p.second * std::sin(a);
    const double z = -p.first * std::sin(a) + p.second * std::cos(a);
    if (x > 0 && x < kSize && z > 0 && z < kSize) return {x, z};
  }
  // A point beyond the house's square fits no quarter and gets a position off the floor.
  return {-1, -1};
}

TEST(HouseRoomsTest, EveryTemplateHasItsRoomWallsThatOpenTheCityAndThingsOfEveryHouseClass) {
  const House house = Build();
  // This must stop the test, because the last check divides by the number of templates.
  ASSERT_GE(house.templates.size(), 5u);
  // Summed over all templates, then scaled to four rooms in integer arithmetic. With five
  // templates, 314 things give 1256 / 5 = 251 and pass, while 313 give 250 and fail.
  int pickups = 0;
  for (const Json* room : house.templates) {
    SCOPED_TRACE(room->value("name", ""));
    EXPECT_FALSE(room->value("active", true));
    const Json& fields = *mapkit::FindComponent(*room, "Room");
    for (const char* wall : {"toggleWallLeft", "toggleWallBottom"})
      EXPECT_NE(mapkit::FindById(*room, fields[wall]["ref"].get<int>()), nullptr) << wall;
    for (const char* list : {"innerWallsTop", "innerWallsRight"}) {
      EXPECT_FALSE(fields[list].empty()) << list;
      for (const Json& ref : fields[list]) EXPECT_NE(mapkit::FindById(*room, ref["ref"].get<int>()), nullptr);
    }
    int revealing = 0;
    std::set<int> classes;
    // ForEachDescendant hands out mutable objects and the templates are const, so the walk runs on
    // a copy.
    Json copy = *room;
    mapkit::ForEachDescendant(copy, [&](Json& object) {
      if (object.value("active", true) && mapkit::FindComponent(object, "Pickup") &&
          mapkit::FindComponent(object, "BoxCollider") && object.value("layer", 0) == 13)
        ++pickups;
      const Json* breakable = mapkit::FindComponent(object, "BreakablePickup");
      if (!breakable || !breakable->value("triggerCityAppear", false)) return;
      const Json& pieces = (*breakable)["brokenWall"];
      EXPECT_GE(breakable->value("size", 0), 5) << "a small vacuum would break out at once";
      EXPECT_TRUE(mapkit::FindComponent(object, "FadingWall")->contains("fullWall"));
      // A wall without pieces still has to meet the size and fullWall checks above, but does not
      // count as one that reveals the city.
      if (pieces.empty()) return;
      ++revealing;
      for (const Json& ref : pieces) {
        const Json& pickup = *mapkit::FindComponent(*mapkit::FindById(copy, ref["ref"].get<int>()), "Pickup");
        EXPECT_TRUE(pickup.value("dontCountTowardSizeUp", false)) << "house wall pieces pay money only";
      }
    });
    EXPECT_GE(revealing, 1);
    // Only the room's direct children count here. The sets must be equal, so a class 6 thing fails
    // just as a missing class does.
    for (const Json& child : (*room)["children"])
      if (const Json* pickup = mapkit::FindComponent(child, "Pickup")) classes.insert(pickup->value("size", 0));
    EXPECT_EQ(classes, (std::set<int>{1, 2, 3, 4, 5}));
  }
  // Four rooms drawn from the templates hold a few hundred things.
  EXPECT_GT(pickups * 4 / static_cast<int>(house.templates.size()), 250);
}

TEST(HouseRoomsTest, ThingsStandInsideTheWallsApartFromEachOtherAndOutOfTheWayOfSpawnsAndDoorways) {
  const House house = Build();
  ASSERT_GE(house.spawns.size(), 6u);
  ASSERT_GE(house.nodes.size(), 12u);
  std::set<int> quarters;
  // The signs of x and z give a number from 0 to 3, so four distinct values mean that each quarter
  // has a spawn.
  for (const auto& [x, z] : house.spawns) quarters.insert((x > 0 ? 1 : 0) + (z > 0 ? 2 : 0));
  EXPECT_EQ(quarters.size(), 4u) << "spawns spread over the four quarters";

  for (const Json* room : house.templates) {
    SCOPED_TRACE(room->value("name", ""));
    std::vector<Box> things;
    for (const Json& child : (*room)["children"])
      if (mapkit::FindComponent(child, "Pickup")) things.push_back(Footprint(child));
    for (std::size_t i = 0; i < things.size(); ++i) {
      const Box& a = things[i];
      EXPECT_TRUE(a.x0 >= kWallFace && a.z0 >= kWallFace && a.x1 <= kSize - kWallFace && a.z1 <= kSize - kWallFace)
          << a.name << " at " << a.x0 << ", " << a.z0 << " leaves the floor or stands in a wall";
      // Starts at 0 and not at i + 1 because hiding works one way, from the taller b to the small
      // a, so both orders of a pair are needed. Overlap is symmetric and is checked once. A thing
      // paired with itself has no height difference and is skipped.
      for (std::size_t j = 0; j < things.size(); ++j) {
        const Box& b = things[j];
        if (j > i) {
          EXPECT_LT(Overlap(a, b), 0.02) << a.name << " at " << a.x0 << ", " << a.z0 << " overlaps " << b.name
                                         << " at " << b.x0 << ", " << b.z0;
        }
        // Seen at 45 degrees from any side, a taller thing hides the floor behind it for about
        // its height; a small thing in line with it keeps at least half that off.
        if (a.sizeClass > 2 || b.height - a.height <= 0.35) continue;
        // In line on both axes means the footprints overlap, which is checked above, and on
        // neither means they stand diagonally. With just one in line, gap is the free distance
        // along the other axis. A thing 0.3 high beside one 1.5 high needs 0.5 * 1.2 - 0.01 =
        // 0.59.
        const bool inLineX = a.x0 < b.x1 && b.x0 < a.x1, inLineZ = a.z0 < b.z1 && b.z0 < a.z1;
        const double gap = std::max({a.x0 - b.x1, b.x0 - a.x1, a.z0 - b.z1, b.z0 - a.z1});
        if (inLineX != inLineZ) {
          EXPECT_GE(gap, 0.5 * (b.height - a.height) - 0.01) << a.name << " at " << a.x0 << ", " << a.z0
                                                             << " hides behind " << b.name;
        }
      }
      // Furniture keeps out of both doorway zones: by the partition's doorway (x = 0, z 4..8.5)
      // and by the neighbour's (z = 0, x 4..8.5).
      if (a.sizeClass >= 3) {
        // Each zone reaches 2.6 into the room and a little past both sides of its doorway. Things
        // of class 1 and 2 may lie there.
        const Box doors[] = {{0, 3.8, 2.6, 8.6, "", 0}, {3.8, 0, 8.6, 2.6, "", 0}};
        for (const Box& door : doors) EXPECT_EQ(Overlap(a, door), 0.0) << a.name << " blocks a doorway";
      }
    }
    // Each spawn is tried against every template, so the clearance holds whichever template a
    // quarter gets.
    for (const auto& spawn : house.spawns) {
      const auto [x, z] = InTemplate(spawn);
      for (const Box& thing : things) EXPECT_GT(Distance(thing, x, z), 0.9) << thing.name << " by a spawn";
    }
    // Way points need less room than spawns, and only things of class 3 and up count against them.
    for (const auto& node : house.nodes) {
      const auto [x, z] = InTemplate(node);
      for (const Box& thing : things) {
        if (thing.sizeClass >= 3) {
          EXPECT_GT(Distance(thing, x, z), 0.5) << thing.name << " on a way point";
        }
      }
    }
  }
}

}  // namespace
