// The airport map as written: the structure the map loader expects, what a round can count and
// swallow, the traffic loops and where players start.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

#include "mapkit/airport_lounge.h"
#include "mapkit/airport_map.h"
#include "mapkit/authoring.h"
#include "mapkit/json_tree.h"

namespace {

using mapkit::FindComponent;
using mapkit::Json;

// Built on the first call and then shared, so the map is generated once per test process.
const Json& Scene() {
  static const Json scene = mapkit::AirportMap();
  return scene;
}

// A changeable copy of the scene's first object, needed because Child hands out non-const
// pointers. The tests in this process share it, so an edit made by one would be seen by those that
// run later.
Json& Game() {
  static Json game = Scene()["objects"][0];
  return game;
}

// Looks at direct children only and returns the first with that name. The pointer leads into
// `object` and is good only while its children array stays unchanged.
Json* Child(Json& object, const std::string& name) {
  if (!object.contains("children")) return nullptr;
  for (Json& child : object["children"]) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

// A missing "ref" gives -1, which the callers pass on to FindById and then check for null.
int RefId(const Json& ref) { return ref.value("ref", -1); }

// Pickups and breakable pieces under `root` that are active where they stand (a room
// template's content counts per built room, elsewhere).
struct Tally {
  int pickups = 0;
  int pieces = 0;
  std::map<int, std::vector<double>> distancesByClass;  // of the Map's direct children
};

// Visits only the direct children of `root`. A disabled Pickup adds nothing, while a breakable
// adds one piece for each entry in brokenWall. Distances are horizontal, from the origin of the
// children's positions, and a child that set no size class leaves none.
Tally Count(Json& root, bool recordDistances) {
  Tally tally;
  for (Json& child : root["children"]) {
    double x = 0, y = 0, z = 0;
    mapkit::PositionOf(child, x, y, z);
    int sizeClass = 0;
    if (const Json* pickup = FindComponent(child, "Pickup"); pickup && pickup->value("enabled", true)) {
      ++tally.pickups;
      sizeClass = (*pickup)["size"].get<int>();
    }
    if (const Json* breakable = FindComponent(child, "BreakablePickup")) {
      tally.pieces += static_cast<int>((*breakable)["brokenWall"].size());
      sizeClass = (*breakable)["size"].get<int>();
    }
    if (recordDistances && sizeClass > 0) tally.distancesByClass[sizeClass].push_back(std::hypot(x, z));
  }
  return tally;
}

// Takes a copy because it sorts. For an even count it returns the upper of the two middle values:
// 1, 2, 3, 4 gives index 2, so 3.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0.0 : values[values.size() / 2];
}

TEST(AirportMapTest, TheSceneHasTheStructureTheLoaderExpects) {
  Json& game = Game();
  ASSERT_EQ(game["name"], "Game");
  Json* map = Child(game, "Map");
  ASSERT_NE(map, nullptr);
  Json* colliders = Child(*map, "ColliderSystem");
  ASSERT_NE(colliders, nullptr);
  Json* ground = Child(*colliders, "Ground");
  ASSERT_NE(ground, nullptr);
  EXPECT_NE(FindComponent(*ground, "BoxCollider"), nullptr);
  // The field's edge: fall volumes on layer 14 on all four sides, beyond the ground.
  const double half = (*ground)["scale"][0].get<double>() / 2;
  std::set<std::pair<int, int>> sides;
  for (const Json& child : (*colliders)["children"]) {
    if (child.value("layer", 0) != 14) continue;
    ASSERT_TRUE(FindComponent(child, "BoxCollider")->value("isTrigger", false));
    double x, y, z;
    mapkit::PositionOf(child, x, y, z);
    EXPECT_LT(y, 0.0);
    // Reduces each volume to the side it lies on. With half = 50, one at (60, 0) becomes {1, 0}; a
    // corner one at (60, 60) becomes {1, 1} and fails the comparison below. The ground's x scale
    // serves for both axes, so the ground is taken to be square.
    sides.insert({x > half ? 1 : x < -half ? -1 : 0, z > half ? 1 : z < -half ? -1 : 0});
  }
  EXPECT_EQ(sides, (std::set<std::pair<int, int>>{{1, 0}, {-1, 0}, {0, 1}, {0, -1}}));

  Json* pivot = Child(game, "HousePivot");
  ASSERT_NE(pivot, nullptr);
  const Json* house = FindComponent(*pivot, "House");
  ASSERT_NE(house, nullptr);
  EXPECT_FALSE(house->value("dontSpawnRooms", false));
  ASSERT_EQ((*house)["roomTemplates"].size(), static_cast<std::size_t>(mapkit::airport::kLoungeTemplates));
  for (const Json& ref : (*house)["roomTemplates"]) {
    Json* room = mapkit::FindById(*pivot, RefId(ref));
    ASSERT_NE(room, nullptr);
    // The default is true, so a template without an "active" key fails as well.
    EXPECT_FALSE(room->value("active", true));
    EXPECT_NE(FindComponent(*room, "Room"), nullptr);
    int revealing = 0;
    for (Json& child : (*room)["children"]) {
      const Json* wall = FindComponent(child, "BreakablePickup");
      if (!wall) continue;
      EXPECT_EQ((*wall)["size"], mapkit::airport::kLoungeWallClass);
      EXPECT_EQ((*wall)["brokenWall"].size(), static_cast<std::size_t>(mapkit::airport::kLoungePiecesPerWall));
      // A missing fullWall reads as null and fails here.
      EXPECT_NE(FindComponent(child, "FadingWall")->value("fullWall", Json()), Json());
      revealing += wall->value("triggerCityAppear", false) ? 1 : 0;
    }
    EXPECT_EQ(revealing, 2) << (*room)["name"];
  }
}

TEST(AirportMapTest, ARoundCountsAtLeastTwoThousandThingsOfEveryClassGradedOutward) {
  Json& game = Game();
  Json* map = Child(game, "Map");
  ASSERT_NE(map, nullptr);
  Tally field = Count(*map, true);
  // The fewest a built lounge can hold: four copies of the smallest template.
  Json* pivot = Child(game, "HousePivot");
  // Starts above any real tally, so the first room replaces it.
  int smallestRoom = 1 << 30;
  for (Json& room : (*pivot)["children"]) {
    if (!FindComponent(room, "Room")) continue;
    const Tally tally = Count(room, false);
    smallestRoom = std::min(smallestRoom, tally.pickups + tally.pieces);
  }
  int cars = 0;
  mapkit::ForEachDescendant(*Child(game, "Traffic"), [&](Json& path) {
    if (FindComponent(path, "CarPath")) cars += static_cast<int>(mapkit::PlacementWalk(path).size());
  });
  EXPECT_GT(cars, 40);
  // A lower bound for a round: a field of 1500, a smallest room of 120 and 50 cars give 1500 + 480
  // + 50 = 2030, which passes.
  EXPECT_GE(field.pickups + field.pieces + 4 * smallestRoom + cars, 2000);

  for (int sizeClass = 1; sizeClass <= 9; ++sizeClass)
    EXPECT_GT(field.distancesByClass[sizeClass].size(), 0u) << "class " << sizeClass;
  // Small things crowd round the terminal, the planes and buildings stand further out.
  std::vector<double> small, middle, big;
  for (const auto& [sizeClass, distances] : field.distancesByClass) {
    // Classes 1 and 2 are small, 3 to 5 middle, 6 and up big. Comparing medians lets single things
    // stand out of order without failing the test.
    auto& into = sizeClass <= 2 ? small : sizeClass <= 5 ? middle : big;
    into.insert(into.end(), distances.begin(), distances.end());
  }
  EXPECT_LT(Median(small), Median(middle));
  EXPECT_LT(Median(middle), Median(big));
}

TEST(AirportMapTest, EveryTrafficLoopClosesAndItsVehiclesWaitHiddenAsCars) {
  Json* traffic = Child(Game(), "Traffic");
  ASSERT_NE(traffic, nullptr);
  int paths = 0;
  for (Json& path : (*traffic)["children"]) {
    const Json* carPath = FindComponent(path, "CarPath");
    ASSERT_NE(carPath, nullptr);
    ++paths;
    // Following the first links from the injection point comes back to it.
    const int start = RefId((*carPath)["injectionPoint"]);
    int node = start, steps = 0;
    // The body must run once before the comparison, as node begins equal to start. Links 7 to 8 to
    // 9 and back to 7 end after three passes. The step limit stops a chain that circles without
    // meeting start again, and the check below then reports it; a loop of more than 100 links
    // would fail too.
    do {
      const Json* entry = mapkit::FindById(path, node);
      ASSERT_NE(entry, nullptr);
      const Json* links = &(*FindComponent(*entry, "CarNode"))["links"];
      ASSERT_FALSE(links->empty());
      node = RefId((*links)[0]);
    } while (node != start && ++steps < 100);
    EXPECT_EQ(node, start) << path["name"];
    EXPECT_NE(Child(path, "Cars"), nullptr);
    ASSERT_FALSE((*carPath)["carTemplates"].empty());
    for (const Json& ref : (*carPath)["carTemplates"]) {
      const Json* vehicle = mapkit::FindById(path, RefId(ref));
      ASSERT_NE(vehicle, nullptr);
      // In these four checks the default is the opposite of what is expected, so a missing key
      // counts as a failure.
      EXPECT_FALSE(vehicle->value("active", true));
      EXPECT_EQ(vehicle->value("layer", 0), 18);
      const Json* pickup = FindComponent(*vehicle, "Pickup");
      EXPECT_FALSE(pickup->value("enabled", true));
      EXPECT_TRUE(pickup->value("isCar", false));
    }
  }
  EXPECT_EQ(paths, 4);
}

// A point in every turn of the lounge's quarters: the template-local points it can land on
// (the House turns the quarters by 0, 90, 180 and 270 degrees about the origin).
std::vector<std::pair<double, double>> LocalPoints(double x, double z) {
  std::vector<std::pair<double, double>> points;
  for (int turn = 0; turn < 4; ++turn) {
    // Keeps the turns that land in the template's own quarter, where x and z are not negative. (3,
    // -2) turns to (2, 3), (-3, 2) and (-2, -3), so only (2, 3) is kept. The small tolerance keeps
    // a point on a seam for both neighbours: (3, 0) yields (3, 0) and (0, 3).
    if (x >= -0.01 && z >= -0.01) points.push_back({x, z});
    const double nx = -z, nz = x;
    x = nx;
    z = nz;
  }
  return points;
}

TEST(AirportMapTest, PlayersStartOnOpenLoungeFloorAndRespawnOutsideOnceItIsOpen) {
  Json& game = Game();
  std::vector<std::pair<double, double>> starts;
  int distant = 0;
  for (const Json& child : game["children"]) {
    const Json* spawn = FindComponent(child, "SpawnPoint");
    if (!spawn) continue;
    double x, y, z;
    mapkit::PositionOf(child, x, y, z);
    // The lounge is a square round the origin, so exceeding the limit on one axis is enough to be
    // outside.
    const bool inside = std::abs(x) < mapkit::airport::kLoungeRoom && std::abs(z) < mapkit::airport::kLoungeRoom;
    if (spawn->value("distant", false)) {
      EXPECT_FALSE(inside);
      ++distant;
    } else {
      EXPECT_TRUE(inside);
      starts.push_back({x, z});
    }
  }
  EXPECT_GE(starts.size(), 5u);
  EXPECT_GE(distant, 3);
  // No start spot lies in a thing of any template, whichever way its quarter is turned.
  Json* pivot = Child(game, "HousePivot");
  for (Json& room : (*pivot)["children"]) {
    if (!FindComponent(room, "Room")) continue;
    for (const Json& thing : room["children"]) {
      if (!FindComponent(thing, "Pickup")) continue;
      double tx, ty, tz;
      mapkit::PositionOf(thing, tx, ty, tz);
      for (const auto& [sx, sz] : starts) {
        // Turning the start spot back into template space tests all four placements against one
        // copy of the template. The clearance is measured between centres on the floor plane,
        // whatever the thing's own size.
        for (const auto& [lx, lz] : LocalPoints(sx, sz))
          EXPECT_GT(std::hypot(tx - lx, tz - lz), 0.9) << room["name"] << " " << thing["name"];
      }
    }
  }

  int vacuums = 0, rivals = 0;
  for (const Json& child : game["children"]) {
    vacuums += child.value("prefab", "") == "Vacuum";
    rivals += child.value("prefab", "") == "RivalVacuum";
  }
  EXPECT_EQ(vacuums, 1);
  EXPECT_EQ(rivals, 4);
  // One vacuum and four rivals need five separate starts inside. The minimum of five checked
  // earlier is the same number written out, so a change in the player count affects both.
  EXPECT_GE(starts.size(), static_cast<std::size_t>(vacuums + rivals));

  const Json* navigation = FindComponent(game, "MapNavigation");
  ASSERT_NE(navigation, nullptr);
  for (const char* list : {"aiNodesInside", "aiNodesOutside"}) {
    ASSERT_FALSE((*navigation)[list].empty()) << list;
    for (const Json& ref : (*navigation)[list]) {
      const Json* node = mapkit::FindById(game, RefId(ref));
      ASSERT_NE(node, nullptr);
      // Compares two truth values, so it checks both ways: outside nodes must carry an AINode and
      // inside nodes must not.
      EXPECT_EQ(FindComponent(*node, "AINode") != nullptr, std::string(list) == "aiNodesOutside");
    }
  }
}

}  // namespace
