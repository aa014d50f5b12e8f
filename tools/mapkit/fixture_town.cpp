/*
 * Builds a small, fixed scene by hand, with no random numbers, so each run gives the same town.
 * The parts are made separately as JSON trees and joined under one root: the surroundings, an
 * inactive room template that the house refers to by id, the street loop, the spawns and the
 * vacuums. All of them draw ids from one shared source, and an object must exist before a
 * reference to it can be written. The coordinates of the parts depend on each other: loop, spawns
 * and toys have to fit inside the rooms, and the city things outside them.
 */
#include "mapkit/fixture_town.h"

#include <cmath>
#include <string>

#include "mapkit/authoring.h"

namespace mapkit {

namespace {

using scenes::Add;
using scenes::AddChild;
using scenes::Component;
using scenes::Ids;
using scenes::Json;
using scenes::Object;
using scenes::Place;
using scenes::Ref;
using scenes::Renderer;
using scenes::V3;

// These layers repeat the values in city_layout.h, which is not included here, so a change there
// has to be made here too.
constexpr int kWallLayer = 12;
constexpr int kCarLayer = 18;
constexpr double kRoom = 10.0;  // a room spans 0..10 on both axes; four of them make the house
constexpr double kWallHeight = 2.2;
constexpr double kWallThickness = 0.4;
constexpr double kLoop = 4.0;  // the street loop's corners at +-4, close round the start spawns
constexpr double kGround = 32.0;

// The position is the box's centre, not its base. Layer 0 is not written to the entry at all.
Json StaticBox(Ids& ids, const std::string& name, double x, double y, double z, double sx, double sy,
               double sz, const std::string& color, int layer = 0) {
  Json box = Object(ids, name);
  if (layer != 0) box["layer"] = layer;
  Place(box, V3(x, y, z), nullptr, V3(sx, sy, sz));
  Add(box, Renderer("Box", color));
  Add(box, Component("BoxCollider"));
  return box;
}

Json Thing(Ids& ids, const std::string& name, double x, double z, double size, int sizeClass,
           const std::string& color) {
  Json thing = Object(ids, name);
  thing["layer"] = kPickupsLayer;
  // Lifts the cube by half its size plus 0.01, the height of the room floor's top face, so a toy
  // of size 0.32 has its centre at 0.17 and stands on the floor.
  Place(thing, V3(x, size / 2 + 0.01, z), nullptr, V3(size, size, size));
  Add(thing, Renderer("Box", color));
  Add(thing, Component("Pickup", Json{{"size", sizeClass}}));
  return thing;
}

// An outer wall along the room's local x axis at z = kRoom (turned 90 degrees for the other
// one): a solid model, its loose pieces and an authoring trigger that the command removes.
Json HouseWall(Ids& ids, const std::string& name, double x, double z, double yaw, bool fades) {
  Json wall = Object(ids, name);
  // The origin lies at half the wall's height, which is why the solid model and the pieces below
  // can stay at local y = 0.
  Place(wall, V3(x, kWallHeight / 2, z), V3(0, yaw, 0));
  Add(wall, Component("BreakablePickup", Json{{"size", 1}, {"pieceSize", 1}, {"triggerCityAppear", true}}));
  if (fades) Add(wall, Component("FadingWall"));

  Json solid = Object(ids, "Solid");
  solid["tag"] = "HouseSolidWall";
  solid["layer"] = kWallLayer;
  Place(solid, V3(0, 0, 0), nullptr, V3(kRoom, kWallHeight, kWallThickness));
  Add(solid, Renderer("Box", "#F6EBD9"));
  AddChild(wall, solid);

  // Five pieces over 10 units are 2 wide each, with centres at -4, -2, 0, 2 and 4. Drawn at 95
  // percent, each is 1.9 wide, which leaves gaps of 0.1 between them.
  const double width = kRoom / FixtureTownCounts::kPiecesPerWall;
  for (int i = 0; i < FixtureTownCounts::kPiecesPerWall; ++i) {
    Json piece = Object(ids, "Piece");
    piece["layer"] = kPickupsLayer;
    Place(piece, V3(-kRoom / 2 + width * (i + 0.5), 0, 0), nullptr,
          V3(width * 0.95, kWallHeight, kWallThickness));
    Add(piece, Renderer("Box", i % 2 ? "#EADCC4" : "#F2E4CE"));
    Add(piece, Component("BoxCollider"));
    Add(piece, Component("Rigidbody", Json{{"isKinematic", true}}));
    AddChild(wall, piece);
  }
  Json trigger = Object(ids, "Fade Trigger");
  Add(trigger, Component("BoxCollider", Json{{"isTrigger", true}}));
  AddChild(wall, trigger);

  // Runs after the solid model, the pieces and the trigger are attached, since it is handed only
  // the wall and can work on nothing else.
  AutoFillHouse(wall);
  if (fades) FindWallFromBreakable(wall);
  return wall;
}

// Makes one quarter of the house, with its local origin at the corner where the rooms meet. Only
// the sides at x = 10 and z = 10 get walls, because the other two face neighbouring rooms. The id
// goes out through `roomId` for the house's list of templates.
Json RoomTemplate(Ids& ids, int* roomId) {
  Json room = Object(ids, "Room Template", roomId);
  room["active"] = false;
  Add(room, Component("Room"));
  Json floor = Object(ids, "Room Floor");
  // A centre at 0.005 and a thickness of 0.01 put the top face at 0.01, just above the ground at
  // 0, so the two surfaces don't coincide.
  Place(floor, V3(kRoom / 2, 0.005, kRoom / 2), nullptr, V3(kRoom, 0.01, kRoom));
  Add(floor, Renderer("Box", "#E9C49A"));
  AddChild(room, floor);
  AddChild(room, HouseWall(ids, "Wall Top", kRoom / 2, kRoom, 0, true));
  AddChild(room, HouseWall(ids, "Wall Right", kRoom, kRoom / 2, 90, false));
  // Things along the walls lead a vacuum to them; the loop's corner stays clear.
  const struct {
    double x, z;
  } spots[] = {{2.5, 9.0}, {5.0, 9.0}, {8.0, 9.2}, {9.0, 2.5}, {9.0, 4.5}, {3.0, 3.0}};
  // Adding or removing a spot without changing the public count stops the build. The count feeds
  // kTotal, which is 4 * (6 + 2 * 5) + 8 + 3 = 75.
  static_assert(std::size(spots) == FixtureTownCounts::kRoomPickups);
  const char* colors[] = {"#FF6B6B", "#3A86FF", "#FFC93C"};
  int i = 0;
  for (const auto& spot : spots)
    AddChild(room, Thing(ids, "Toy Block", spot.x, spot.z, 0.32, 1, colors[i++ % 3]));
  return room;
}

// A closed loop of four nodes around the origin, passing through all four rooms, with one inactive
// car as the template for its path.
Json Street(Ids& ids) {
  Json street = Object(ids, "Street");
  int nodeIds[4];
  const double corners[4][2] = {{-kLoop, -kLoop}, {kLoop, -kLoop}, {kLoop, kLoop}, {-kLoop, kLoop}};
  std::vector<Json> nodes;
  // Nodes come first and links second, because a node's link needs the id of the next one; the
  // last node links back to the first.
  for (int i = 0; i < 4; ++i) {
    Json node = Object(ids, "Node", &nodeIds[i]);
    Place(node, V3(corners[i][0], 0.3, corners[i][1]));
    nodes.push_back(std::move(node));
  }
  for (int i = 0; i < 4; ++i) {
    Add(nodes[static_cast<std::size_t>(i)],
        Component("CarNode", Json{{"links", Json::array({Ref(nodeIds[(i + 1) % 4], "CarNode")})}}));
    AddChild(street, nodes[static_cast<std::size_t>(i)]);
  }
  int templateId = 0;
  Json car = Object(ids, "Toy Car", &templateId);
  car["active"] = false;
  car["layer"] = kCarLayer;
  Place(car, V3(0, 0, 0), nullptr, V3(0.5, 0.3, 0.8));
  Add(car, Renderer("Box", "#F25C3B"));
  Add(car, Component("BoxCollider"));
  Add(car, Component("Rigidbody", Json{{"isKinematic", true}}));
  // The pickup starts disabled, as on the city's car templates.
  Add(car, Component("Pickup", Json{{"enabled", false}, {"size", 1}, {"isCar", true}}));
  AddChild(street, car);
  AddChild(street, Object(ids, "Cars"));
  Add(street, Component("CarPath", Json{{"carSpeed", 5.0},
                                        {"spawnGap", 8.0},
                                        {"carTemplates", Json::array({Ref(templateId)})},
                                        {"injectionPoint", Ref(nodeIds[0], "CarNode")}}));
  LimitPaths(street);  // one way round: each node keeps its forward link
  return street;
}

Json City(Ids& ids) {
  Json city = Object(ids, "Map");
  Json colliders = Object(ids, "ColliderSystem");
  // Centred at -0.5 and 1 thick, so the top face lies at y = 0, the height the rest of the town is
  // measured from.
  AddChild(colliders, StaticBox(ids, "Ground", 0, -0.5, 0, 2 * kGround, 1, 2 * kGround, "#9BC53D"));
  // Half the fence's thickness of 0.6 beyond the ground's edge, so its inner face stands exactly
  // at 32.
  const double at = kGround + 0.3;
  for (const auto& [name, x, z, sx, sz] : {std::tuple{"Fence North", 0.0, at, 2 * kGround, 0.6},
                                           std::tuple{"Fence South", 0.0, -at, 2 * kGround, 0.6},
                                           std::tuple{"Fence East", at, 0.0, 0.6, 2 * kGround},
                                           std::tuple{"Fence West", -at, 0.0, 0.6, 2 * kGround}}) {
    AddChild(colliders, StaticBox(ids, name, x, 1.1, z, sx, 2.2, sz, "#3D4454", kWallLayer));
  }
  AddChild(city, colliders);
  for (int i = 0; i < FixtureTownCounts::kCityPickups; ++i) {
    // Eight things 45 degrees apart on a circle of radius 16. The circle has to clear the house's
    // corners, about 14.1 from the origin: the thing at 45 degrees stands near (11.3, 11.3),
    // outside both walls.
    const double angle = i * 2 * M_PI / FixtureTownCounts::kCityPickups;
    AddChild(city, Thing(ids, i % 2 ? "Bin" : "Crate", std::cos(angle) * 16, std::sin(angle) * 16, 0.6, 2,
                         "#4CB944"));
  }
  return city;
}

}  // namespace

Json FixtureTown() {
  Ids ids;
  Json game = Object(ids, "Game");
  AddChild(game, City(ids));

  Json pivot = Object(ids, "HousePivot");
  int roomId = 0;
  // Must come before the reference below, since `roomId` is 0 until the template has been made.
  Json room = RoomTemplate(ids, &roomId);
  Add(pivot, Component("House", Json{{"roomTemplates", Json::array({Ref(roomId, "Room")})}}));
  AddChild(pivot, room);
  AddChild(game, pivot);
  AddChild(game, Street(ids));

  // The start spawns lie inside the street loop, whose sides are at 4. The distant ones lie
  // outside the house and beyond the circle of city things, but still on the ground, which ends at
  // 32.
  const struct {
    double x, z;
    bool distant;
  } spawns[] = {{0, 0, false}, {-2.5, 2.5, false}, {2.5, -2.5, false}, {-20, -20, true}, {20, 20, true}};
  for (const auto& spawn : spawns) {
    Json point = Object(ids, spawn.distant ? "Distant Spawn" : "Spawn");
    Place(point, V3(spawn.x, 0, spawn.z));
    Add(point, Component("SpawnPoint", Json{{"distant", spawn.distant}}));
    AddChild(game, point);
  }
  scenes::AddVacuums(game, ids, 0);

  Json scene;
  // The array takes a copy of the tree, so anything added to `game` after this would not reach the
  // scene.
  scene["objects"] = Json::array({game});
  return scene;
}

}  // namespace mapkit
