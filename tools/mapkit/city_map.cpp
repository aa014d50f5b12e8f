/*
 * Assembles the city scene from what the builders leave in a context, and writes the baked scenery
 * that the scene shows as separate model files. Both entry points run the same builders from a
 * seed, so they need the same seed for scene and models to fit together. The scene hangs map,
 * house, distant spawns and vacuums under one root object, and the navigation lists come last
 * because they refer to nodes of both city and house.
 */
#include "mapkit/city_map.h"

#include <string>

#include "mapkit/city_layout.h"
#include "mapkit/house_rooms.h"
#include "modelkit/model_json.h"

namespace mapkit {

namespace {

using scenes::Add;
using scenes::AddChild;
using scenes::Component;
using scenes::Json;
using scenes::Object;
using scenes::Place;
using scenes::Ref;
using scenes::V3;

// The position of a name here selects its model in SceneryModel, so the two must change together.
// The name also forms the renderer's model path and the file name: "roads" gives "city/roads" and
// "models/city/roads.json".
constexpr const char* kSceneryModels[] = {"roads", "blocks", "waterfront"};
constexpr int kRivals = 4;

void Build(city::Context& city) {
  city::BuildGround(city);
  city::BuildBlocks(city);
  city::BuildTraffic(city);
  city::BuildNavigation(city);
}

const modelkit::Model& SceneryModel(const city::Context& city, int index) {
  switch (index) {
    case 0: return city.roads;
    case 1: return city.blocks;
    default: return city.waterfront;
  }
}

Json Spawn(scenes::Ids& ids, double x, double z, bool distant) {
  Json point = Object(ids, distant ? "Distant Spawn" : "Spawn");
  Place(point, V3(x, 0, z));
  Add(point, Component("SpawnPoint", Json{{"distant", distant}}));
  return point;
}

}  // namespace

Json CityMap(std::uint64_t seed) {
  city::Context city(seed);
  Build(city);
  // House, spawns and vacuums go on drawing from the ids the builders used, which keeps references
  // by id unambiguous across the whole scene.
  scenes::Ids& ids = city.ids;

  Json game = Object(ids, "Game");
  Json map = Object(ids, "Map");
  Json colliders = Object(ids, "ColliderSystem");
  // The entries are moved out, so the context's lists hold nothing useful after these loops.
  for (Json& collider : city.colliders) AddChild(colliders, std::move(collider));
  AddChild(map, std::move(colliders));
  // Still scenery: plain renderers of the baked models, no bodies.
  for (const char* name : kSceneryModels) {
    Json scenery = Object(ids, std::string("Scenery ") + name);
    Add(scenery, scenes::Renderer(std::string("city/") + name, "#FFFFFF"));
    AddChild(map, std::move(scenery));
  }
  for (Json& thing : city.things) AddChild(map, std::move(thing));
  for (Json& extra : city.extra) AddChild(map, std::move(extra));
  AddChild(game, std::move(map));

  // The house holds the start spawns of the player and every rival, and the inside way points.
  std::vector<int> insideNodes;
  AddChild(game, HousePivot(ids, &insideNodes));
  for (const auto& spot : city.distantSpawns) AddChild(game, Spawn(ids, spot.x, spot.z, true));

  scenes::AddVacuums(game, ids, kRivals);

  Json inside = Json::array(), outside = Json::array();
  for (int id : insideNodes) inside.push_back(Ref(id));
  for (int id : city.outsideNodes) outside.push_back(Ref(id));
  Add(game, Component("MapNavigation", Json{{"aiNodesInside", inside}, {"aiNodesOutside", outside}}));

  Json scene;
  scene["objects"] = Json::array({game});
  return scene;
}

// Fills a whole context again but keeps only its three models; the scene entries are dropped.
std::vector<modelkit::GeneratedFile> CityModels(std::uint64_t seed) {
  city::Context city(seed);
  Build(city);
  std::vector<modelkit::GeneratedFile> files;
  for (int i = 0; i < static_cast<int>(std::size(kSceneryModels)); ++i) {
    const std::string name = kSceneryModels[i];
    files.push_back({"models/city/" + name + ".json", modelkit::ModelToJson(SceneryModel(city, i), "city " + name)});
  }
  return files;
}

}  // namespace mapkit
