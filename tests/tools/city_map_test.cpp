// The city scene as the game loads it: its frame of objects, food of every class graded out
// from the house, looping traffic, enough spawn points, and the ground under everything.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mapkit/authoring.h"
#include "mapkit/city_layout.h"
#include "mapkit/city_map.h"
#include "mapkit/json_tree.h"

namespace {

using mapkit::FindComponent;
using mapkit::Json;

const Json& City() {
  static const Json scene = mapkit::CityMap();
  return scene;
}

const Json& CityGame() { return City()["objects"][0]; }

const Json* Child(const Json& object, const std::string& name) {
  if (!object.contains("children")) return nullptr;
  for (const Json& child : object["children"]) {
    if (child.value("name", "") == name) return &child;
  }
  return nullptr;
}

// Every entry with its world position (the map's objects sit under parents at the origin, so
// positions add up), skipping what starts switched off.
struct Entry {
  const Json* object;
  double x, y, z;
};
void Collect(const Json& object, double x, double y, double z, std::vector<Entry>& out) {
  double px = 0, py = 0, pz = 0;
  mapkit::PositionOf(object, px, py, pz);
  x += px, y += py, z += pz;
  if (!object.value("active", true)) return;
  out.push_back({&object, x, y, z});
  if (object.contains("children"))
    for (const Json& child : object["children"]) Collect(child, x, y, z, out);
}
const std::vector<Entry>& Active() {
  static const std::vector<Entry> entries = [] {
    std::vector<Entry> out;
    Collect(CityGame(), 0, 0, 0, out);
    return out;
  }();
  return entries;
}

double Reach(const Entry& e) { return std::max(std::abs(e.x), std::abs(e.z)); }

TEST(CityMapTest, TheSceneHasTheFrameTheLoaderExpects) {
  const Json& game = CityGame();
  EXPECT_EQ(game["name"], "Game");
  const Json* map = Child(game, "Map");
  ASSERT_NE(map, nullptr);
  ASSERT_NE(Child(game, "HousePivot"), nullptr);
  EXPECT_NE(FindComponent(*Child(game, "HousePivot"), "House"), nullptr);
  const Json* colliders = Child(*map, "ColliderSystem");
  ASSERT_NE(colliders, nullptr);

  // The ground's top is at 0 and reaches the quay; fall volumes lie only beyond it or in the pit.
  int ground = 0, falls = 0;
  for (const Json& box : (*colliders)["children"]) {
    ASSERT_NE(FindComponent(box, "BoxCollider"), nullptr) << box["name"];
    const double top = box["position"][1].get<double>() + box["scale"][1].get<double>() / 2;
    if (box.value("layer", 0) == mapkit::city::kFallLayer) {
      ++falls;
      EXPECT_TRUE(FindComponent(box, "BoxCollider")->value("isTrigger", false));
    } else if (box["name"] == "Ground") {
      ++ground;
      EXPECT_NEAR(top, 0.0, 1e-6);
    }
  }
  EXPECT_GE(ground, 1);
  EXPECT_EQ(falls, 5);  // four over the water and one in the pit

  // Scenery is drawn by the baked models that CityModels writes, and carries no bodies.
  std::set<std::string> written;
  for (const auto& file : mapkit::CityModels()) written.insert(file.path.generic_string());
  int scenery = 0;
  for (const Json& child : (*map)["children"]) {
    if (child["name"].get<std::string>().rfind("Scenery", 0) != 0) continue;
    ++scenery;
    const std::string mesh = FindComponent(child, "MeshRenderer")->at("mesh");
    EXPECT_TRUE(written.count("models/" + mesh + ".json")) << mesh;
    EXPECT_EQ(FindComponent(child, "Rigidbody"), nullptr);
    EXPECT_EQ(FindComponent(child, "BoxCollider"), nullptr);
  }
  EXPECT_EQ(scenery, static_cast<int>(written.size()));

  // The navigation lists point at AI nodes of the city.
  const Json* navigation = FindComponent(game, "MapNavigation");
  ASSERT_NE(navigation, nullptr);
  ASSERT_GE((*navigation)["aiNodesOutside"].size(), 50u);
  for (const Json& ref : (*navigation)["aiNodesOutside"]) {
    const Json* node = mapkit::FindById(*map, ref["ref"].get<int>());
    ASSERT_NE(node, nullptr);
    EXPECT_NE(FindComponent(*node, "AINode"), nullptr);
  }
}

TEST(CityMapTest, EveryClassHasFoodGradedOutwardsFromTheHouse) {
  std::map<int, std::vector<double>> reach;  // class -> distances of its things from the centre
  int total = 0;
  for (const Entry& e : Active()) {
    if (const Json* pickup = FindComponent(*e.object, "Pickup"); pickup && pickup->value("enabled", true)) {
      const int size = pickup->at("size");
      reach[size].push_back(Reach(e));
      ++total;
      EXPECT_TRUE(pickup->value("startStatic", false)) << e.object->at("name");
      EXPECT_EQ(e.object->value("layer", 0), mapkit::kPickupsLayer);
      // On the ground: inside the quay and not over the pit.
      EXPECT_LT(Reach(e), mapkit::city::kQuay);
      EXPECT_GE(e.y, -0.01);
    }
    if (const Json* breakable = FindComponent(*e.object, "BreakablePickup")) {
      reach[breakable->at("size").get<int>()].push_back(Reach(e));
      total += static_cast<int>(breakable->at("brokenWall").size());
    }
  }
  for (int c = 1; c <= 9; ++c) EXPECT_GE(reach[c].size(), 10u) << "class " << c;
  EXPECT_GE(total, 2000);
  EXPECT_LE(total, 8000);

  // The biggest class grows ring by ring: toys and litter in the garden, nothing past class 7
  // in the first ring of blocks, nothing past 8 in the second; and the nearest thing of each
  // class from 4 up lies in no ring nearer the house than the nearest of the class below.
  const double limits[][2] = {{mapkit::city::Band(0)[1], 3},
                              {mapkit::city::kRoadLines[1], 7},
                              {mapkit::city::kRoadLines[2], 8}};
  for (const auto& [size, distances] : reach) {
    for (double d : distances) {
      for (const auto& [within, biggest] : limits) {
        if (d < within) {
          EXPECT_LE(size, biggest) << "a class " << size << " thing at " << d;
        }
      }
    }
  }
  auto nearestRing = [&](int c) {
    const double d = *std::min_element(reach[c].begin(), reach[c].end());
    return std::count_if(mapkit::city::kRoadLines.begin(), mapkit::city::kRoadLines.end(),
                         [d](double line) { return line < d; });
  };
  for (int c = 4; c < 9; ++c) EXPECT_LE(nearestRing(c), nearestRing(c + 1)) << "classes " << c << " and " << c + 1;
  EXPECT_LT(nearestRing(4), nearestRing(9));
}

TEST(CityMapTest, CarPathsAreClosedLoopsOfCarTemplatesThatFillWithCars) {
  std::set<std::string> kinds;
  int paths = 0;
  for (const Entry& e : Active()) {
    const Json* path = FindComponent(*e.object, "CarPath");
    if (!path) continue;
    ++paths;
    Json copy = *e.object;
    // Following first links from the injection point comes back to it.
    const int start = path->at("injectionPoint")["ref"];
    int node = start, steps = 0;
    do {
      const Json* entry = mapkit::FindById(copy, node);
      ASSERT_NE(entry, nullptr);
      const Json* links = FindComponent(*entry, "CarNode");
      ASSERT_NE(links, nullptr);
      ASSERT_FALSE(links->at("links").empty());
      node = links->at("links")[0]["ref"];
    } while (node != start && ++steps < 100);
    EXPECT_EQ(node, start) << e.object->at("name");
    EXPECT_GE(mapkit::PlacementWalk(copy).size(), 10u) << e.object->at("name");
    ASSERT_FALSE(path->at("carTemplates").empty());
    for (const Json& ref : path->at("carTemplates")) {
      const Json* car = mapkit::FindById(CityGame(), ref["ref"].get<int>());
      ASSERT_NE(car, nullptr);
      EXPECT_FALSE(car->value("active", true));
      EXPECT_EQ(car->value("layer", 0), mapkit::city::kCarLayer);
      const Json* pickup = FindComponent(*car, "Pickup");
      ASSERT_NE(pickup, nullptr);
      EXPECT_FALSE(pickup->value("enabled", true));
      EXPECT_TRUE(pickup->value("isCar", false));
      kinds.insert(car->at("name").get<std::string>());
    }
  }
  EXPECT_EQ(paths, 8);
  for (const char* kind : {"car template", "taxi template", "van template", "bus template"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
}

TEST(CityMapTest, EveryPlayerHasAStartSpotAndTheCityHasDistantOnes) {
  int players = 0, starts = 0, distant = 0;
  for (const Json& child : CityGame()["children"]) {
    const std::string prefab = child.value("prefab", "");
    if (prefab == "Vacuum" || prefab == "RivalVacuum") ++players;
  }
  // Start spawns sit in the house (under its pivot, which the loader turns), distant ones in the city.
  Json game = CityGame();
  mapkit::ForEachDescendant(game, [&](Json& child) {
    const Json* spawn = FindComponent(child, "SpawnPoint");
    if (!spawn) return;
    const double x = child["position"][0], z = child["position"][2];
    if (spawn->value("distant", false)) {
      ++distant;
      EXPECT_GT(std::max(std::abs(x), std::abs(z)), mapkit::city::kHouseHalf);
    } else {
      ++starts;
      EXPECT_LT(std::max(std::abs(x), std::abs(z)), mapkit::city::kHouseHalf);
    }
  });
  EXPECT_EQ(players, 5);
  EXPECT_GE(starts, players);
  EXPECT_GE(distant, 8);
}

}  // namespace
