#include "mapkit/airport_map.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "mapkit/airport_kit.h"
#include "mapkit/airport_lounge.h"
#include "mapkit/airport_traffic.h"
#include "mapkit/authoring.h"

namespace mapkit {

// The field's parts, in a namespace of their own (the sources are compiled in batches).
namespace airport_field {

using airport::Area;
using airport::Decor;
using airport::Dice;
using airport::Ledger;
using airport::Mix;
using airport::Solid;
using scenes::Add;
using scenes::AddChild;
using scenes::Component;
using scenes::Ids;
using scenes::Object;
using scenes::Place;
using scenes::V3;

constexpr int kWallLayer = 12;
constexpr int kFallLayer = 14;
constexpr const char* kGrass = "#8FD06F";
constexpr const char* kConcrete = "#D5D9E0";
constexpr const char* kAsphalt = "#5A5F73";
constexpr const char* kTile = "#EDEFF2";
constexpr const char* kTileDark = "#DCE2EA";
constexpr const char* kLine = "#FFFFFF";
constexpr const char* kYellow = "#FFC93C";
// The tops of the ground's paint, a few centimetres apart so that a far camera still tells
// them apart: floors and yards, then roads, then the lines painted on them.
constexpr double kZone = airport::kZoneTop;
constexpr double kRoad = airport::kRoadTop;
constexpr double kMark = 0.12;

// Everything the field is built with, passed along as one.
struct Field {
  Ids& ids;
  Json& map;
  Ledger ledger;  // every thing's ground
  Ledger bigs;    // only planes and buildings: where a way point cannot stand
  Dice dice{20261224};

  // Ground paint whose top lies at `top`: one of the levels below.
  void Paint(const std::string& name, const Area& a, double top, const std::string& color) {
    AddChild(map, Decor(ids, name, (a.x0 + a.x1) / 2, top - 0.01, (a.z0 + a.z1) / 2, a.x1 - a.x0, 0.02, a.z1 - a.z0,
                        color));
  }
  bool Put(const std::string& kind, double x, double z, const std::string& floor, double yaw = -1) {
    return airport::Put(ids, map, ledger, dice, kind, x, z, floor, yaw);
  }
  // A plane or a building: taken on both ledgers; breakables with their pieces.
  void Big(const std::string& kind, double x, double z, double yaw, const std::string& floor) {
    const double r = airport::Radius(kind);
    const things::Kind* found = things::Find(kind);
    if (!found || !ledger.Free(x, z, r)) return;
    ledger.Take(x, z, r);
    bigs.Take(x, z, r);
    if (found->breakable()) {
      Json building = BuildingEntry(ids, *found, {.x = x, .z = z, .yaw = yaw, .y = airport::kThingFloor});
      // The shadow goes with the intact model (the last child), so that it leaves with it.
      AddChild(building["children"].back(), ContactShadow(ids, things::Bounds(*found), floor));
      AddChild(map, std::move(building));
    } else {
      AddChild(map, airport::Thing(ids, kind, dice.Index(found->variants), {.x = x, .z = z, .yaw = yaw, .y = airport::kThingFloor}, floor));
    }
  }
  void Scatter(const Area& area, const std::vector<Mix>& mix, const std::string& floor, int cluster = 4) {
    airport::Scatter(ids, map, ledger, dice, area, mix, floor, cluster);
  }
};

// The ground the whole field stands on, its visible edge (a kerb, a sandy bank, the sea) and
// the fall volumes beyond it.
void Ground(Field& f, Json& colliders) {
  const double h = airport::kFieldHalf;
  Json ground = Object(f.ids, "Ground");
  Place(ground, V3(0, -1, 0), nullptr, V3(2 * h, 2, 2 * h));
  Add(ground, Component("BoxCollider"));
  AddChild(colliders, std::move(ground));
  AddChild(f.map, Decor(f.ids, "Grass", 0, -0.5, 0, 2 * h, 1, 2 * h, kGrass));
  AddChild(f.map, Decor(f.ids, "Bank", 0, -1.6, 0, 2 * h + 8, 2.4, 2 * h + 8, "#E9C49A"));
  AddChild(f.map, Decor(f.ids, "Sea", 0, -2.3, 0, 1600, 0.2, 1600, "#3A86FF"));
  const double at = h - 0.4;
  const double ring = 80;  // how far out the fall volumes reach
  for (const auto& [name, x, z, sx, sz] :
       {std::tuple{"Kerb North", 0.0, at, 2 * h, 0.8}, std::tuple{"Kerb South", 0.0, -at, 2 * h, 0.8},
        std::tuple{"Kerb East", at, 0.0, 0.8, 2 * h}, std::tuple{"Kerb West", -at, 0.0, 0.8, 2 * h}}) {
    AddChild(colliders, Solid(f.ids, name, x, 0.3, z, sx, 0.6, sz, "#AEB7C2", kWallLayer));
  }
  for (const auto& [name, x, z, sx, sz] :
       {std::tuple{"Fall North", 0.0, h + ring / 2 + 1, 2 * (h + ring), ring},
        std::tuple{"Fall South", 0.0, -h - ring / 2 - 1, 2 * (h + ring), ring},
        std::tuple{"Fall East", h + ring / 2 + 1, 0.0, ring, 2 * h},
        std::tuple{"Fall West", -h - ring / 2 - 1, 0.0, ring, 2 * h}}) {
    Json fall = Object(f.ids, name);
    fall["layer"] = kFallLayer;
    Place(fall, V3(x, -3, z), nullptr, V3(sx, 4, sz));
    Add(fall, Component("BoxCollider", Json{{"isTrigger", true}}));
    AddChild(colliders, std::move(fall));
  }
}

// The terminal hall round the lounge: a tiled floor, the terminal wings at its sides and the
// travellers' things, growing from bags by the lounge to kiosks and trees at the ends.
void Terminal(Field& f) {
  const Area hall{-60, -24, 60, 24};
  constexpr double kTileSize = 12;
  for (int i = 0; i < 10; ++i) {
    for (int j = 0; j < 4; ++j) {
      const double x = hall.x0 + kTileSize * (i + 0.5), z = hall.z0 + kTileSize * (j + 0.5);
      if (std::abs(x) < airport::kLoungeRoom && std::abs(z) < airport::kLoungeRoom) continue;  // the lounge's own floor
      f.Paint("Hall Tile", {x - kTileSize / 2, z - kTileSize / 2, x + kTileSize / 2, z + kTileSize / 2}, kZone,
              (i + j) % 2 ? kTileDark : kTile);
    }
  }
  // A blue band round the hall marks the terminal's floor from the apron and the road.
  for (const Area& band : {Area{hall.x0 - 0.8, hall.z0 - 0.8, hall.x1 + 0.8, hall.z0},
                           Area{hall.x0 - 0.8, hall.z1, hall.x1 + 0.8, hall.z1 + 0.8},
                           Area{hall.x0 - 0.8, hall.z0, hall.x0, hall.z1}, Area{hall.x1, hall.z0, hall.x1 + 0.8, hall.z1}})
    f.Paint("Hall Band", band, kRoad, "#3A86FF");
  f.ledger.Keep({-13, -13, 13, 13});  // the lounge
  for (double x : {-52.0, -28.0, 28.0, 52.0}) {
    f.Big("terminal_wing", x, 30, 0, kConcrete);
    f.Big("terminal_wing", x, -30, 180, kConcrete);
  }
  f.Scatter({-34, -24, 34, 24},
            {{"ticket", 100}, {"paper_cup", 90}, {"bag", 90}, {"cone", 16}, {"suitcase", 60},
             {"suitcase_pile", 16}, {"bollard", 16}, {"street_bin", 12}, {"shrub", 8}, {"traveller", 60},
             {"luggage_cart", 16}, {"bench", 14}},
            kTile);
  for (const Area& end : {Area{-60, -24, -34, 24}, Area{34, -24, 60, 24}}) {
    f.Scatter(end,
              {{"kiosk", 4}, {"tree", 3}, {"phone_box", 2}, {"bench", 8}, {"traveller", 20}, {"luggage_cart", 10},
               {"suitcase_pile", 8}, {"suitcase", 20}, {"bag", 20}, {"street_bin", 6}, {"paper_cup", 20}, {"ticket", 16}},
              kTile);
  }
}

void Dashes(Field& f, double x0, double x1, double z, double length, double gap, double width,
            const std::string& color) {
  for (double x = x0 + gap / 2; x + length <= x1; x += length + gap) {
    AddChild(f.map, Decor(f.ids, "Dash", x + length / 2, kMark - 0.01, z, length, 0.02, width, color));
  }
}

// A road strip under a traffic loop: asphalt, kept clear of things.
void Road(Field& f, const Area& strip) {
  f.Paint("Road", strip, kRoad, kAsphalt);
  f.ledger.Keep(strip);
}

// The apron before the terminal: a plane at every gate with its ground crew, light aircraft to
// the west, the heavy stands to the east, and the service road round it all.
void Apron(Field& f) {
  f.Paint("Apron", {-156, 34, 156, 94}, kZone, kConcrete);
  for (const Area& strip : airport::ApronRoadStrips()) Road(f, strip);
  for (double x = -90; x <= 90; x += 30) {
    f.Paint("Lead-in Line", {x - 0.2, 44, x + 0.2, 80}, kMark, kYellow);
    f.Paint("Stop Bar", {x - 3, 52, x + 3, 52.5}, kMark, kYellow);
    f.Big("jet", x, 64, 180, kConcrete);
    f.Put("stair_truck", x + 7.5, 60, kConcrete, 270);
    f.Put("tug", x, 52.5, kConcrete, 0);
    f.Put("fuel_truck", x + 8.5, 70, kConcrete, 180);
    f.Put("luggage_cart", x - 7.5, 58, kConcrete, 0);
    f.Put("luggage_cart", x - 7.5, 61.5, kConcrete, 0);
    for (double cx : {-5.5, 5.5}) f.Put("cone", x + cx, 49, kConcrete);
    f.Scatter({x - 11, 46, x - 5, 56}, {{"suitcase", 6}, {"bag", 6}}, kConcrete, 4);
  }
  for (double z : {46.0, 58.0, 70.0, 82.0}) f.Big("small_plane", -132, z, 90, kConcrete);
  for (double z : {52.0, 76.0}) f.Big("jumbo_jet", 134, z, 270, kConcrete);
  f.Scatter({-109, 44, 109, 83},
            {{"cone", 30}, {"bag", 16}, {"suitcase", 20}, {"luggage_cart", 24}, {"traveller", 14}, {"tug", 12},
             {"stair_truck", 6}, {"fuel_truck", 8}, {"shuttle_car", 6}},
            kConcrete);
  f.Scatter({-156, 36, -116, 92}, {{"tug", 6}, {"cone", 20}, {"fuel_truck", 4}, {"stair_truck", 4}, {"traveller", 6}},
            kConcrete);
  f.Scatter({116, 36, 156, 92}, {{"fuel_truck", 8}, {"stair_truck", 6}, {"shuttle_car", 4}, {"tug", 6}, {"cone", 16}},
            kConcrete);
}

// The taxiway and the runway north of the apron, with a heavy and a jet on the runway and the
// grass around them.
void Airside(Field& f) {
  Road(f, airport::TaxiwayStrip());
  f.Paint("Taxiway Line", {-152, 99.85, 152, 100.15}, kMark, kYellow);
  const Area runway{-157, 112, 157, 136};
  f.Paint("Runway", runway, kRoad, kAsphalt);
  f.Paint("Runway Edge", {-157, 112.6, 157, 113.1}, kMark, kLine);
  f.Paint("Runway Edge", {-157, 134.9, 157, 135.4}, kMark, kLine);
  Dashes(f, -140, 140, 124, 7, 6, 0.8, kLine);
  for (double x0 : {-154.0, 146.0}) {
    for (int i = 0; i < 8; ++i) f.Paint("Threshold", {x0, 114.5 + i * 2.6, x0 + 8, 115.7 + i * 2.6}, kMark, kLine);
  }
  f.Big("jumbo_jet", -128, 124, 90, kAsphalt);
  f.Big("jet", 64, 124, 90, kAsphalt);
  f.Scatter({-155, 105, 155, 111.5}, {{"small_sign", 16}, {"cone", 12}, {"leaf_pile", 8}}, kGrass, 2);
  f.Scatter({-155, 137.5, 155, 158},
            {{"tree", 40}, {"shrub", 44}, {"leaf_pile", 20}, {"small_sign", 8}, {"cone", 6}},
            kGrass);
}

// The baggage yard west of the terminal: belts, piles of cases and the tug loop.
void Baggage(Field& f) {
  f.Paint("Baggage Yard", {-140, -28, -70, 30}, kZone, kConcrete);
  for (const Area& strip : airport::BaggageRoadStrips()) Road(f, strip);
  for (double z : {-8.0, 4.0, 16.0}) {
    AddChild(f.map, Decor(f.ids, "Belt", -105, 0.25, z, 36, 0.5, 1.6, "#3D4454"));
    AddChild(f.map, Decor(f.ids, "Belt Top", -105, 0.52, z, 35, 0.04, 1.3, "#AEB7C2"));
    f.ledger.Keep({-124, z - 1, -86, z + 1});
  }
  f.Scatter({-129, -15, -81, 19},
            {{"suitcase", 80}, {"suitcase_pile", 28}, {"bag", 80}, {"ticket", 40}, {"luggage_cart", 22}, {"tug", 6},
             {"traveller", 10}, {"cone", 10}},
            kConcrete);
}

// Hangars east of the terminal with light aircraft in front and the crews' vehicles.
void Hangars(Field& f) {
  f.Paint("Hangar Apron", {70, -28, 158, 30}, kZone, kConcrete);
  for (double x : {92.0, 117.0, 142.0}) {
    f.Big("hangar", x, -16, 0, kConcrete);
    f.Big("small_plane", x, 4, 180, kConcrete);
  }
  f.Scatter({72, -27, 157, 29},
            {{"tug", 8}, {"stair_truck", 5}, {"fuel_truck", 6}, {"shuttle_car", 4}, {"luggage_cart", 10}, {"cone", 24},
             {"traveller", 12}, {"bollard", 10}, {"suitcase_pile", 10}, {"street_bin", 6}},
            kConcrete);
}

// The landside south of the terminal: the road loop, two car parks, a tree-lined walk to the
// doors, and hotels, shops and the control tower on the grass beyond.
void Landside(Field& f) {
  for (const Area& strip : airport::LandsideRoadStrips()) Road(f, strip);
  Dashes(f, -136, 136, -42, 4, 4, 0.35, kLine);
  Dashes(f, -136, 136, -112, 4, 4, 0.35, kLine);
  f.Paint("Pavement", {-157, -38, 157, -34}, kZone, kConcrete);
  for (int i = 0; i < 6; ++i) f.Paint("Crossing", {-7 + i * 2.6, -45.5, -5.8 + i * 2.6, -38.5}, kMark, kLine);

  for (const double side : {-1.0, 1.0}) {
    const double x0 = side < 0 ? -132 : 18, x1 = side < 0 ? -18 : 132;
    f.Paint("Car Park", {x0, -104, x1, -48}, kZone, kAsphalt);
    for (double row : {-56.0, -67.0, -85.0, -96.0}) {
      for (double x = x0 + 1; x + 3.6 <= x1; x += 3.6) {
        f.Paint("Bay Line", {x - 0.1, row - 2.8, x + 0.1, row + 2.8}, kRoad, kLine);
        if (!f.dice.Chance(0.62)) continue;
        const double roll = f.dice.Unit();
        const char* kind = roll < 0.82 ? "car" : roll < 0.92 ? "taxi" : "van";
        const double yaw = row == -56.0 || row == -85.0 ? 0.0 : 180.0;
        f.Put(kind, x + 1.8, row, kAsphalt, yaw);
      }
    }
    f.Scatter({x0, -104, x1, -48}, {{"person", 30}, {"street_bin", 6}, {"cone", 10}, {"can", 10}}, kAsphalt, 2);
  }

  f.Paint("Walk", {-18, -106, 18, -46}, kZone, kConcrete);
  for (double z = -54; z >= -100; z -= 11.5) {
    f.Put("tree", -13, z, kConcrete, 0);
    f.Put("tree", 13, z, kConcrete, 0);
  }
  f.Big("fountain", 0, -92, 0, kConcrete);
  for (double x : {-7.0, 7.0}) f.Put("bus", x, -51, kConcrete, 90);
  f.Scatter({-11, -104, 11, -56},
            {{"person", 40}, {"traveller", 16}, {"bench", 8}, {"street_lamp", 6}, {"street_bin", 6}, {"dog", 4},
             {"cat", 4}, {"bike", 6}, {"scooter", 3}, {"hydrant", 3}, {"mailbox", 2}, {"suitcase", 10}},
            kConcrete);

  f.Big("medium_building", -138, -136, 0, kGrass);
  f.Big("block_of_flats", -120, -138, 0, kGrass);
  f.Big("shop", -40, -134, 0, kGrass);
  f.Big("shop", -28, -134, 0, kGrass);
  f.Big("shop", 28, -134, 0, kGrass);
  f.Big("control_tower", 110, -136, 0, kGrass);
  f.Big("medium_building", 140, -136, 0, kGrass);
  f.Scatter({-157, -157, 157, -116},
            {{"tree", 44}, {"shrub", 36}, {"leaf_pile", 16}, {"person", 24}, {"bench", 8}, {"kiosk", 4},
             {"street_lamp", 10}, {"phone_box", 2}},
            kGrass);
  f.Scatter({-157, -34, -134, 34}, {{"tree", 10}, {"shrub", 14}, {"leaf_pile", 10}}, kGrass);
  f.Scatter({-70, -28, -61, 30}, {{"shrub", 6}, {"leaf_pile", 8}}, kGrass, 2);
  f.Scatter({61, -28, 70, 30}, {{"shrub", 6}, {"leaf_pile", 8}}, kGrass, 2);
}

struct SpawnSpot {
  double x, z;
  bool distant;
};

// Start spots in the lounge's open floor (the middle and its aisles) and distant ones outside.
constexpr SpawnSpot kSpawns[] = {
    {0, 0, false},    {4.5, 4.5, false},  {-4.5, 4.5, false}, {4.5, -4.5, false}, {-4.5, -4.5, false},
    {0, 7.5, false},  {0, -7.5, false},   {7.5, 0, false},    {-7.5, 0, false},   {-45, 0, true},
    {45, 0, true},    {0, -72, true},     {-105, 10, true},   {105, 18, true},    {15, 76, true},
};

}  // namespace airport_field

Json AirportMap() {
  using namespace airport_field;
  Ids ids;
  Json game = Object(ids, "Game");
  Json map = Object(ids, "Map");
  Json colliders = Object(ids, "ColliderSystem");
  Field f{ids, map, {}, {}};
  Ground(f, colliders);
  AddChild(map, std::move(colliders));
  std::rotate(map["children"].begin(), map["children"].end() - 1, map["children"].end());
  for (const SpawnSpot& spawn : kSpawns) f.ledger.Take(spawn.x, spawn.z, spawn.distant ? 3.5 : 1.2);
  Terminal(f);
  Apron(f);
  Airside(f);
  Baggage(f);
  Hangars(f);
  Landside(f);
  AddChild(game, std::move(map));

  std::vector<int> inside;
  AddChild(game, airport::LoungePivot(ids, inside));
  AddChild(game, airport::Traffic(ids));

  for (const SpawnSpot& spawn : kSpawns) {
    Json point = Object(ids, spawn.distant ? "Distant Spawn" : "Spawn");
    Place(point, V3(spawn.x, 0, spawn.z));
    Add(point, Component("SpawnPoint", Json{{"distant", spawn.distant}}));
    AddChild(game, std::move(point));
  }

  // Rivals' way points outside: a grid over the field, off planes and buildings.
  Json nodes = Object(ids, "Way Points");
  Json outside = Json::array();
  for (double x = -140; x <= 140; x += 40) {
    for (double z = -140; z <= 140; z += 40) {
      if (!f.bigs.Free(x, z, 3)) continue;
      int id = 0;
      Json node = Object(ids, "Way Point", &id);
      Place(node, V3(x, 0, z));
      Add(node, Component("AINode", Json{{"scanRadius", 24.0}}));
      AddChild(nodes, std::move(node));
      outside.push_back(scenes::Ref(id));
    }
  }
  AddChild(game, std::move(nodes));
  Json insideRefs = Json::array();
  for (int id : inside) insideRefs.push_back(scenes::Ref(id));
  Add(game, Component("MapNavigation", Json{{"aiNodesInside", insideRefs}, {"aiNodesOutside", outside}}));

  scenes::AddVacuums(game, ids, 4);
  Json scene;
  scene["objects"] = Json::array({game});
  return scene;
}

}  // namespace mapkit
