// Traffic: every ring road carries two loops, one per lane and direction (cars keep to the
// right), with the smaller cars near the house and vans and buses further out.

#include <algorithm>
#include <string>
#include <vector>

#include "mapkit/authoring.h"
#include "mapkit/city_layout.h"
#include "mapkit/json_tree.h"
#include "modelkit/color.h"
#include "modelkit/palette.h"

namespace mapkit::city {

namespace {

using scenes::Add;
using scenes::AddChild;
using scenes::Component;
using scenes::Json;
using scenes::Object;
using scenes::Place;
using scenes::Ref;
using scenes::V3;

constexpr double kLane = 2.0;  // a lane's centre from the road's centre line

struct Ring {
  double speed, gap;
  std::vector<const char*> kinds;
};

const Ring kRings[] = {{5.0, 13.0, {"car", "taxi"}},
                       {6.5, 17.0, {"car", "taxi", "van"}},
                       {8.0, 22.0, {"car", "van", "bus"}},
                       {9.0, 26.0, {"van", "bus", "taxi"}}};

// A car as a path copies it: asleep on the driving layer, its pickup off until suction
// reaches it, its painted shadow going along.
Json CarTemplate(Context& city, const things::Kind& kind, int variant, int* id) {
  Json car = ThingEntry(city.ids, kind, variant, {});
  *id = car["id"].get<int>();
  car["name"] = kind.name + " template";
  car["active"] = false;
  car["layer"] = kCarLayer;
  if (Json* pickup = FindComponent(car, "Pickup")) {
    (*pickup)["enabled"] = false;
    (*pickup)["isCar"] = true;
  }
  Add(car, Component("Rigidbody", Json{{"isKinematic", true}}));
  AddChild(car, ContactShadow(city.ids, things::Bounds(kind, variant), modelkit::ToHex(modelkit::palette::asphalt)));
  return car;
}

// A rectangular loop at distance `d` from the centre: counter-clockwise seen from above when
// `ccw`, else the other way round.
Json Loop(Context& city, const std::string& name, double d, bool ccw, const Ring& ring, const Json& templates) {
  Json path = Object(city.ids, name);
  const double corners[4][2] = {{-d, -d}, {d, -d}, {d, d}, {-d, d}};
  int nodeIds[4];
  std::vector<Json> nodes;
  for (int i = 0; i < 4; ++i) {
    const int c = ccw ? i : 3 - i;
    Json node = Object(city.ids, "Node", &nodeIds[i]);
    Place(node, V3(corners[c][0], 0.01, corners[c][1]));
    nodes.push_back(std::move(node));
  }
  for (int i = 0; i < 4; ++i) {
    Add(nodes[static_cast<std::size_t>(i)],
        Component("CarNode", Json{{"links", Json::array({Ref(nodeIds[(i + 1) % 4], "CarNode")})}}));
    AddChild(path, std::move(nodes[static_cast<std::size_t>(i)]));
  }
  AddChild(path, Object(city.ids, "Cars"));
  Add(path, Component("CarPath", Json{{"carSpeed", ring.speed},
                                      {"spawnGap", ring.gap},
                                      {"carTemplates", templates},
                                      {"injectionPoint", Ref(nodeIds[0], "CarNode")}}));
  return path;
}

}  // namespace

void BuildTraffic(Context& city) {
  Json traffic = Object(city.ids, "Traffic");
  Json holder = Object(city.ids, "Car Templates");
  // One template per kind and colour, shared by every ring that drives that kind.
  std::vector<std::pair<std::string, int>> made;
  std::vector<Json> refs(std::size(kRings), Json::array());
  for (std::size_t r = 0; r < std::size(kRings); ++r) {
    for (const char* name : kRings[r].kinds) {
      const things::Kind* kind = things::Find(name);
      if (!kind || !kind->isCar) continue;
      for (int v = 0; v < kind->variants; ++v) {
        int id = 0;
        auto found = std::find_if(made.begin(), made.end(), [&](const auto& m) {
          return m.first == kind->name + "-" + std::to_string(v);
        });
        if (found == made.end()) {
          AddChild(holder, CarTemplate(city, *kind, v, &id));
          made.emplace_back(kind->name + "-" + std::to_string(v), id);
        } else {
          id = found->second;
        }
        refs[r].push_back(Ref(id));
      }
    }
  }
  AddChild(traffic, std::move(holder));
  for (std::size_t r = 0; r < std::size(kRings); ++r) {
    const double line = kRoadLines[r];
    const std::string name = "Ring " + std::to_string(r + 1);
    AddChild(traffic, Loop(city, name + " Outer Lane", line + kLane, true, kRings[r], refs[r]));
    AddChild(traffic, Loop(city, name + " Inner Lane", line - kLane, false, kRings[r], refs[r]));
  }
  city.extra.push_back(std::move(traffic));
}

}  // namespace mapkit::city
