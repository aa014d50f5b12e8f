#include "mapkit/house_rooms.h"

#include <cmath>

#include "mapkit/house_kit.h"

namespace mapkit {

namespace {

using scenes::Json;

constexpr int kPostLayer = 12;

// A spot of template space as it lands in the quarter turned `degrees` about the vertical axis
// (the engine's turn: x' = x cos + z sin, z' = -x sin + z cos).
house::FloorSpot Turned(house::FloorSpot spot, double degrees) {
  const double a = degrees * M_PI / 180.0;
  return {spot.x * std::cos(a) + spot.z * std::sin(a), -spot.x * std::sin(a) + spot.z * std::cos(a)};
}

// The four partitions meet at the middle of the house; a post closes the joint.
Json CentrePost(scenes::Ids& ids) {
  Json post = scenes::Object(ids, "Centre Post");
  post["layer"] = kPostLayer;
  const double side = house::kWallThickness + 0.1;
  const double height = house::kPartitionHeight + 0.1;
  scenes::Place(post, scenes::V3(0, height / 2, 0), nullptr, scenes::V3(side, height, side));
  scenes::Add(post, scenes::Renderer("Box", "#F2E4CE"));
  scenes::Add(post, scenes::Component("BoxCollider"));
  return post;
}

}  // namespace

Json HousePivot(scenes::Ids& ids, std::vector<int>* insideNodeIds) {
  Json pivot = scenes::Object(ids, "HousePivot");
  Json templates = Json::array();
  std::vector<Json> rooms;
  for (auto* build : {&house::LivingRoom, &house::Kitchen, &house::Bedroom, &house::Bathroom, &house::KidsRoom}) {
    rooms.push_back(build(ids));
    templates.push_back(scenes::Ref(rooms.back()["id"].get<int>(), "Room"));
  }
  scenes::Add(pivot, scenes::Component("House", Json{{"roomTemplates", templates}}));
  for (Json& room : rooms) scenes::AddChild(pivot, std::move(room));
  scenes::AddChild(pivot, CentrePost(ids));

  // Spawns and way points sit under the pivot itself (templates are copied), repeated in every
  // quarter so each lands on the open floor its template keeps for it.
  for (double turn : {0.0, 90.0, 180.0, 270.0}) {
    for (const house::FloorSpot& spot : house::kSpawnSpots) {
      const house::FloorSpot at = Turned(spot, turn);
      Json point = scenes::Object(ids, "Spawn");
      scenes::Place(point, scenes::V3(at.x, 0, at.z));
      scenes::Add(point, scenes::Component("SpawnPoint"));
      scenes::AddChild(pivot, std::move(point));
    }
    for (const house::FloorSpot& spot : house::kNavSpots) {
      const house::FloorSpot at = Turned(spot, turn);
      int id = 0;
      Json node = scenes::Object(ids, "Inside Node", &id);
      scenes::Place(node, scenes::V3(at.x, 0, at.z));
      scenes::AddChild(pivot, std::move(node));
      if (insideNodeIds) insideNodeIds->push_back(id);
    }
  }
  return pivot;
}

}  // namespace mapkit
