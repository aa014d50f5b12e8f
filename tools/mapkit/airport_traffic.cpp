/*
 * Keeps the airport's vehicle loops in one table and derives two things from it: the strips of
 * road under the loops and the traffic objects of the scene. Both read the same rectangles, so
 * moving a loop moves its road too. In the scene a loop becomes a path of four linked corner nodes
 * plus hidden template vehicles, which the path's component refers to by id.
 */
#include "mapkit/airport_traffic.h"

#include "mapkit/authoring.h"
#include "mapkit/json_tree.h"

namespace mapkit::airport {

namespace {

constexpr int kTrafficLayer = 18;

// Indexes into Loops(), so the order here must match the order of the rows there.
enum TrafficLoop { kApron, kTaxiway, kBaggage, kLandside };

// A vehicle the path copies: hidden, on the traffic layer, its car pickup off until a suction
// field reaches it.
Json VehicleTemplate(Ids& ids, const char* kind, int variant, int* id) {
  Json vehicle = Thing(ids, kind, variant, {}, "#5A5F73");
  *id = vehicle["id"].get<int>();
  vehicle["active"] = false;
  vehicle["layer"] = kTrafficLayer;
  // The whole component is replaced and only its size carries over, so kind must be a thing that
  // comes with a Pickup.
  Json& pickup = *FindComponent(vehicle, "Pickup");
  pickup = scenes::Component("Pickup", Json{{"enabled", false}, {"size", pickup["size"]}, {"isCar", true}});
  scenes::Add(vehicle, scenes::Component("Rigidbody", Json{{"isKinematic", true}}));
  return vehicle;
}

}  // namespace

const std::vector<Loop>& Loops() {
  static const std::vector<Loop> loops = {
      {"Apron Service Road", {-112, 40, 112, 86}, 6, {"tug", "fuel_truck", "shuttle_car", "tug"}, 7, 24},
      {"Taxiway", {-148, 98, 148, 102}, 4, {"shuttle_car", "fuel_truck"}, 10, 40},
      {"Baggage Loop", {-132, -20, -78, 24}, 5, {"tug"}, 5, 14},
      {"Landside Road", {-140, -112, 140, -42}, 7, {"car", "car", "taxi", "van", "bus"}, 10, 22},
  };
  return loops;
}

// The strips reach half a road width past the corners, so they overlap there and leave no gap. The
// apron road is 6 wide, so its first strip covers x -115 to 115 and z 37 to 43.
std::vector<Area> RoadStrips(const Loop& loop) {
  const Area& l = loop.lanes;
  const double w = loop.width / 2;
  return {{l.x0 - w, l.z0 - w, l.x1 + w, l.z0 + w},
          {l.x0 - w, l.z1 - w, l.x1 + w, l.z1 + w},
          {l.x0 - w, l.z0 - w, l.x0 + w, l.z1 + w},
          {l.x1 - w, l.z0 - w, l.x1 + w, l.z1 + w}};
}

std::vector<Area> ApronRoadStrips() { return RoadStrips(Loops()[kApron]); }
std::vector<Area> BaggageRoadStrips() { return RoadStrips(Loops()[kBaggage]); }
std::vector<Area> LandsideRoadStrips() { return RoadStrips(Loops()[kLandside]); }

// The lanes lie 4 apart and the road is 4 wide, so one strip from z 96 to 104 covers both.
Area TaxiwayStrip() {
  const Loop& loop = Loops()[kTaxiway];
  const double w = loop.width / 2;
  return {loop.lanes.x0 - w, loop.lanes.z0 - w, loop.lanes.x1 + w, loop.lanes.z1 + w};
}

Json Traffic(Ids& ids) {
  Json traffic = scenes::Object(ids, "Traffic");
  for (const Loop& loop : Loops()) {
    Json path = scenes::Object(ids, loop.name);
    const Area& l = loop.lanes;
    // Round the rectangle anticlockwise seen from above.
    const double corners[4][2] = {{l.x0, l.z0}, {l.x0, l.z1}, {l.x1, l.z1}, {l.x1, l.z0}};
    int nodeIds[4];
    std::vector<Json> nodes;
    // The four nodes exist before any is linked, because a link needs the next node's id and the
    // last node links back to the first.
    for (int i = 0; i < 4; ++i) {
      Json node = scenes::Object(ids, "Node", &nodeIds[i]);
      scenes::Place(node, scenes::V3(corners[i][0], kRoadTop, corners[i][1]));
      nodes.push_back(std::move(node));
    }
    for (int i = 0; i < 4; ++i) {
      scenes::Add(nodes[static_cast<std::size_t>(i)],
                  scenes::Component("CarNode", Json{{"links", Json::array({scenes::Ref(nodeIds[(i + 1) % 4], "CarNode")})}}));
      scenes::AddChild(path, std::move(nodes[static_cast<std::size_t>(i)]));
    }
    Json templates = Json::array();
    int variant = 0;
    for (const char* kind : loop.vehicles) {
      int id = 0;
      scenes::AddChild(path, VehicleTemplate(ids, kind, variant++, &id));
      templates.push_back(scenes::Ref(id));
    }
    scenes::AddChild(path, scenes::Object(ids, "Cars"));
    scenes::Add(path, scenes::Component("CarPath", Json{{"carSpeed", loop.speed},
                                                         {"spawnGap", loop.gap},
                                                         {"carTemplates", templates},
                                                         {"injectionPoint", scenes::Ref(nodeIds[0], "CarNode")}}));
    scenes::AddChild(traffic, std::move(path));
  }
  return traffic;
}

}  // namespace mapkit::airport
