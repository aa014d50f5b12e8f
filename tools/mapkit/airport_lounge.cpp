#include "mapkit/airport_lounge.h"

#include <string>
#include <vector>

#include "mapkit/airport_kit.h"
#include "mapkit/authoring.h"

namespace mapkit::airport {

namespace {

using scenes::Add;
using scenes::AddChild;
using scenes::Component;
using scenes::Object;
using scenes::Place;
using scenes::V3;

constexpr int kGlassLayer = 12;
constexpr double kGlassHeight = 3.0;
constexpr double kGlassThickness = 0.4;
constexpr double kRugTop = 0.1;  // things in the lounge stand at its height
constexpr const char* kLoungeTile = "#EDEFF2";
constexpr const char* kLoungeTileDark = "#DCE2EA";

// A glass wall along the room's local x axis at z = kLoungeRoom (turned 90 degrees for the
// other one): the pane a camera sees, the panes it breaks into, and a fade for when it hides
// the vacuum.
Json GlassWall(Ids& ids, const std::string& name, double x, double z, double yaw) {
  Json wall = Object(ids, name);
  Place(wall, V3(x, kGlassHeight / 2, z), V3(0, yaw, 0));
  Add(wall, Component("BreakablePickup", Json{{"size", kLoungeWallClass},
                                              {"pieceSize", kLoungeWallClass},
                                              {"triggerCityAppear", true}}));
  Add(wall, Component("FadingWall"));
  Json solid = Object(ids, "Glass");
  solid["tag"] = "HouseSolidWall";
  solid["layer"] = kGlassLayer;
  Place(solid, V3(0, 0, 0), nullptr, V3(kLoungeRoom, kGlassHeight, kGlassThickness));
  Add(solid, scenes::Renderer("Box", "#CFE8F7"));
  AddChild(wall, solid);
  const double width = kLoungeRoom / kLoungePiecesPerWall;
  for (int i = 0; i < kLoungePiecesPerWall; ++i) {
    Json pane = Object(ids, "Pane");
    pane["layer"] = kPickupsLayer;
    Place(pane, V3(-kLoungeRoom / 2 + width * (i + 0.5), 0, 0), nullptr,
          V3(width * 0.94, kGlassHeight, kGlassThickness));
    Add(pane, scenes::Renderer("Box", i % 2 ? "#B9DCF2" : "#CFE8F7"));
    Add(pane, Component("BoxCollider"));
    Add(pane, Component("Rigidbody", Json{{"isKinematic", true}}));
    AddChild(wall, pane);
  }
  AutoFillHouse(wall);
  FindWallFromBreakable(wall);
  return wall;
}

// What a template places by hand before the scatter fills the gaps.
struct Fixed {
  const char* kind;
  double x, z, yaw;
};

struct Template {
  const char* name;
  std::uint64_t seed;
  std::vector<Fixed> fixed;
  std::vector<Mix> scatter;
  const char* rug;        // a coloured area under the seating, or nullptr
  const char* rugBorder;
};

std::vector<Template> Templates() {
  // The big things stand against the walls; the floor between them is open, with the small
  // ones in clusters, so that the smallest vacuum finds its way from cluster to cluster.
  std::vector<Template> list;
  list.push_back({"Gate Lounge",
                  101,
                  {{"bench", 4.2, 10.7, 180}, {"bench", 6.8, 10.7, 180}, {"bench", 9.4, 10.7, 180},
                   {"kiosk", 10.2, 4.2, 270}, {"traveller", 5.5, 9.3, 180}, {"small_sign", 2.8, 3.0, 45}},
                  {{"ticket", 10}, {"paper_cup", 8}, {"can", 4}, {"bag", 8}, {"cone", 2}, {"suitcase", 4},
                   {"street_bin", 1}},
                  "#C7B8EA",
                  "#8E5CF0"});
  list.push_back({"Check-in Hall",
                  202,
                  {{"kiosk", 4.0, 10.4, 180}, {"kiosk", 9.6, 10.4, 180}, {"traveller", 4.0, 8.5, 180},
                   {"traveller", 9.6, 8.5, 180}, {"luggage_cart", 10.7, 6.2, 0}, {"suitcase_pile", 10.5, 3.4, 0}},
                  {{"ticket", 8}, {"paper_cup", 5}, {"bottle", 4}, {"bag", 10}, {"cone", 2}, {"suitcase", 5}},
                  nullptr,
                  nullptr});
  list.push_back({"Food Court",
                  303,
                  {{"kiosk", 10.2, 4.0, 270}, {"kiosk", 4.0, 10.2, 180}, {"tree", 10.2, 10.2, 0}},
                  {{"paper_cup", 12}, {"can", 6}, {"bottle", 6}, {"ticket", 4}, {"bag", 4}, {"cone", 2},
                   {"street_bin", 2}},
                  "#FFD9C2",
                  "#FF9F1C"});
  return list;
}

Json Room(Ids& ids, const Template& plan, int* roomId) {
  Json room = Object(ids, plan.name, roomId);
  room["active"] = false;
  Add(room, Component("Room"));
  // Tiles in a chequer of their own two shades at the terminal floor's level, a rug above them
  // and the things on top of both.
  constexpr int kTiles = 3;
  const double tile = kLoungeRoom / kTiles;
  for (int i = 0; i < kTiles; ++i) {
    for (int j = 0; j < kTiles; ++j) {
      AddChild(room, Decor(ids, "Tile", tile * (i + 0.5), kZoneTop - 0.01, tile * (j + 0.5), tile, 0.02, tile,
                           (i + j) % 2 ? kLoungeTileDark : kLoungeTile));
    }
  }
  std::string floor = kLoungeTile;
  if (plan.rug) {
    AddChild(room, Decor(ids, "Rug Border", 7.0, kRugTop - 0.03, 7.6, 9.0, 0.02, 5.6, plan.rugBorder));
    AddChild(room, Decor(ids, "Rug", 7.0, kRugTop - 0.01, 7.6, 8.4, 0.02, 5.0, plan.rug));
    floor = plan.rug;
  }
  AddChild(room, GlassWall(ids, "Glass Top", kLoungeRoom / 2, kLoungeRoom, 0));
  AddChild(room, GlassWall(ids, "Glass Right", kLoungeRoom, kLoungeRoom / 2, 90));

  Ledger ledger;
  // The cross of aisles through the lounge's middle and the spawn spot of each quarter stay
  // clear: every player starts on open floor.
  ledger.Keep({-1, -1, 2.2, kLoungeRoom + 1});
  ledger.Keep({-1, -1, kLoungeRoom + 1, 2.2});
  ledger.Take(4.5, 4.5, 1.4);
  Dice dice(plan.seed);
  for (const Fixed& thing : plan.fixed)
    Put(ids, room, ledger, dice, thing.kind, thing.x, thing.z, floor, thing.yaw, kRugTop);
  const Area inside{0.3, 0.3, kLoungeRoom - kGlassThickness / 2 - 0.2, kLoungeRoom - kGlassThickness / 2 - 0.2};
  Scatter(ids, room, ledger, dice, inside, plan.scatter, kLoungeTile, 3, kRugTop);
  return room;
}

}  // namespace

Json LoungePivot(Ids& ids, std::vector<int>& inside) {
  Json pivot = Object(ids, "HousePivot");
  std::vector<Json> rooms;
  Json refs = Json::array();
  for (const Template& plan : Templates()) {
    int roomId = 0;
    rooms.push_back(Room(ids, plan, &roomId));
    refs.push_back(scenes::Ref(roomId, "Room"));
  }
  Add(pivot, Component("House", Json{{"roomTemplates", refs}}));
  for (Json& room : rooms) AddChild(pivot, std::move(room));
  // Rivals' way points in the lounge: its middle and each quarter's open spot.
  for (const auto& [x, z] : {std::pair{0.0, 0.0}, std::pair{4.5, 4.5}, std::pair{-4.5, 4.5},
                             std::pair{4.5, -4.5}, std::pair{-4.5, -4.5}}) {
    int id = 0;
    Json node = Object(ids, "Lounge Way Point", &id);
    Place(node, V3(x, 0, z));
    AddChild(pivot, std::move(node));
    inside.push_back(id);
  }
  return pivot;
}

}  // namespace mapkit::airport
