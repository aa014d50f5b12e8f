#include "mapkit/menu_stage.h"

#include <cstdio>
#include <string>

#include "mapkit/place.h"
#include "modelkit/color.h"
#include "modelkit/palette.h"
#include "things/things.h"

namespace mapkit {

using modelkit::Rgb;
using modelkit::ToHex;
using scenes::Add;
using scenes::AddChild;
using scenes::Json;
using scenes::Object;
using scenes::Place;
using scenes::V3;
namespace palette = modelkit::palette;

// The stage's parts live in their own namespace: sources are compiled together in batches.
namespace menu_parts {
namespace {

// The room: a wood floor in planks, a back wall with a window and a picture, and side walls
// that close it on a wide screen. The back wall stands behind the vacuums, so they read against a
// calm light face rather than the sky.
constexpr double kFloorHalfWidth = 11.2;
constexpr double kFloorNear = -12;
constexpr double kBackWall = 5.6;
// The side walls stand beyond a portrait screen's edges and frame a landscape one.
constexpr double kLeftWall = -11;
constexpr double kRightWall = 11;
// Taller than a round's room walls: from the menu camera the back wall fills the top of a
// portrait screen, behind the title, instead of leaving a strip of sky.
constexpr double kWallHeight = 4.4;
constexpr double kWallThickness = 0.4;
constexpr double kPlankWidth = 0.8;

// The rug under the vacuums and the spot the middle one stands on are paper-thin: a vacuum's
// own shadow is held a hair above the floor (0.015) and must stay above them.
constexpr double kRugTop = 0.008;
constexpr double kSpotTop = 0.012;

Json Box(scenes::Ids& ids, const std::string& name, const Json& centre, const Json& size, Rgb color) {
  Json box = Object(ids, name);
  Place(box, centre, nullptr, size);
  Add(box, scenes::Renderer("Box", ToHex(color)));
  return box;
}

Json Floor(scenes::Ids& ids) {
  Json floor = Object(ids, "Floor");
  const Rgb light = palette::wood;
  const Rgb dark = modelkit::Darker(palette::wood, 0.06f);
  const double depth = kBackWall - kFloorNear;
  const double midZ = (kBackWall + kFloorNear) / 2;
  // A board under the planks, a hair lower, so the seams between them show wood, not sky.
  AddChild(floor, Box(ids, "Board", V3(0, -0.06, midZ), V3(kFloorHalfWidth * 2, 0.1, depth), dark));
  int index = 0;
  for (double x = -kFloorHalfWidth; x < kFloorHalfWidth - 1e-6; x += kPlankWidth, ++index) {
    AddChild(floor, Box(ids, "Plank", V3(x + kPlankWidth / 2, -0.05, midZ), V3(kPlankWidth, 0.1, depth),
                        index % 2 == 0 ? light : dark));
  }
  return floor;
}

// A wall along x (back) or along z (left), with a snow skirting board on its room side.
Json Wall(scenes::Ids& ids, const std::string& name, bool alongX, double from, double to, double at,
          double roomSide, Rgb color) {
  Json wall = Object(ids, name);
  const double length = to - from;
  const double mid = (from + to) / 2;
  const double skirt = at + roomSide * (kWallThickness / 2 + 0.04);
  auto place = [&](double across, double y, double sizeAcross, double height) {
    return alongX ? std::pair{V3(mid, y, across), V3(length, height, sizeAcross)}
                  : std::pair{V3(across, y, mid), V3(sizeAcross, height, length)};
  };
  auto [bodyAt, bodySize] = place(at, kWallHeight / 2, kWallThickness, kWallHeight);
  AddChild(wall, Box(ids, "Face", bodyAt, bodySize, color));
  auto [skirtAt, skirtSize] = place(skirt, 0.11, 0.08, 0.22);
  AddChild(wall, Box(ids, "Skirting", skirtAt, skirtSize, palette::snow));
  auto [capAt, capSize] = place(at, kWallHeight + 0.04, kWallThickness + 0.06, 0.08);
  AddChild(wall, Box(ids, "Cap", capAt, capSize, palette::snow));
  return wall;
}

// A window in the back wall: a sky pane in a snow frame with a cross bar, set a hair proud of
// the wall's room face.
Json Window(scenes::Ids& ids, double x, double y, double width, double height) {
  const double face = kBackWall - kWallThickness / 2;
  Json window = Object(ids, "Window");
  Place(window, V3(x, y, face));
  AddChild(window, Box(ids, "Frame", V3(0, 0, -0.03), V3(width + 0.24, height + 0.24, 0.06), palette::snow));
  AddChild(window, Box(ids, "Pane", V3(0, 0, -0.065), V3(width, height, 0.02), palette::sky));
  AddChild(window, Box(ids, "Bar", V3(0, 0, -0.08), V3(0.1, height, 0.02), palette::snow));
  AddChild(window, Box(ids, "Bar", V3(0, 0, -0.085), V3(width, 0.1, 0.02), palette::snow));
  AddChild(window, Box(ids, "Sill", V3(0, -height / 2 - 0.14, -0.14), V3(width + 0.5, 0.1, 0.3), palette::snow));
  return window;
}

// A framed picture on the back wall: a snow mat, a sun over green hills.
Json Picture(scenes::Ids& ids, double x, double y) {
  const double face = kBackWall - kWallThickness / 2;
  Json picture = Object(ids, "Picture");
  Place(picture, V3(x, y, face));
  AddChild(picture, Box(ids, "Frame", V3(0, 0, -0.03), V3(1.3, 1.0, 0.06), palette::woodDark));
  AddChild(picture, Box(ids, "Mat", V3(0, 0, -0.065), V3(1.1, 0.8, 0.02), palette::clearSky));
  AddChild(picture, Box(ids, "Hill", V3(0, -0.25, -0.08), V3(1.1, 0.3, 0.02), palette::grass));
  Json sun = Object(ids, "Sun");
  Place(sun, V3(0.25, 0.12, -0.08), V3(90, 0, 0), V3(0.3, 0.01, 0.3));
  Add(sun, scenes::Renderer("Cylinder", ToHex(palette::sunflower)));
  AddChild(picture, sun);
  return picture;
}

// The rug the vacuums stand on: a coloured box with a border.
Json Rug(scenes::Ids& ids) {
  Json rug = Object(ids, "Rug");
  Place(rug, V3(0, 0, 0.6));
  AddChild(rug, Box(ids, "Border", V3(0, kRugTop * 0.25, 0), V3(9.2, kRugTop * 0.5, 5.6), palette::plum));
  AddChild(rug, Box(ids, "Field", V3(0, kRugTop / 2, 0), V3(8.6, kRugTop, 5.0), palette::carpet));
  return rug;
}

// The round spot under the shown vacuum: a pale disc in a snow rim, a shade lighter than the
// rug so that it marks the place without outshining the vacuum.
Json ShowSpot(scenes::Ids& ids, double x, double z) {
  Json spot = Object(ids, "Spot");
  Place(spot, V3(x, 0, z));
  auto disc = [&](const char* name, double diameter, double top, Rgb color) {
    Json d = Object(ids, name);
    Place(d, V3(0, top / 2, 0), nullptr, V3(diameter, top, diameter));
    Add(d, scenes::Renderer("Cylinder", ToHex(color)));
    return d;
  };
  AddChild(spot, disc("Rim", 2.8, (kRugTop + kSpotTop) / 2, palette::snow));
  AddChild(spot, disc("Disc", 2.6, kSpotTop, Rgb{0xE3, 0xDC, 0xF5}));
  return spot;
}

// A library thing as decoration: its model and its painted shadow, but no Pickup and no
// collider, so nothing in the menu can be swallowed or counted among a map's pickups.
Json Decor(scenes::Ids& ids, const std::string& name, int variant, const Spot& spot, Rgb ground) {
  const things::Kind* kind = things::Find(name);
  Json thing = Object(ids, name);
  Place(thing, V3(spot.x, spot.y, spot.z), spot.yaw == 0 ? Json() : V3(0, spot.yaw, 0));
  if (!kind) {
    std::fprintf(stderr, "map_gen: the menu stage names '%s', which the library lacks; its spot stays empty\n",
                 name.c_str());
    return thing;
  }
  Add(thing, scenes::Renderer(things::MeshName(*kind, variant), "#FFFFFF"));
  AddChild(thing, ContactShadow(ids, things::Bounds(*kind, variant), ToHex(ground)));
  return thing;
}

// Where the three display vacuums stand: the shown skin in the middle, nearest the camera,
// its neighbours a step back and turned in, all facing the camera (which looks along +z).
struct Preview {
  const char* name;
  double x, z, yaw;
};
constexpr Preview kPreviews[] = {
    {"MenuPlayer", 0.0, -0.6, 170.0},
    {"MenuPlayerPrev", -2.25, 1.2, 160.0},
    {"MenuPlayerNext", 2.25, 1.2, 200.0},
};

}  // namespace

Json Stage() {
  scenes::Ids ids;
  Json stage = Object(ids, "MenuStage");

  Json room = Object(ids, "Room");
  AddChild(room, Floor(ids));
  AddChild(room, Wall(ids, "Back Wall", true, kLeftWall - kWallThickness / 2, kRightWall + kWallThickness / 2,
                      kBackWall, -1, palette::peach));
  AddChild(room, Wall(ids, "Left Wall", false, kFloorNear, kBackWall + kWallThickness / 2, kLeftWall, 1,
                      palette::cream));
  AddChild(room, Wall(ids, "Right Wall", false, kFloorNear, kBackWall + kWallThickness / 2, kRightWall, -1,
                      palette::mint));
  AddChild(room, Window(ids, 3.3, 2.3, 2.2, 1.6));
  AddChild(room, Picture(ids, -3.0, 2.5));
  AddChild(room, Rug(ids));
  AddChild(room, ShowSpot(ids, kPreviews[0].x + 0.1, kPreviews[0].z + 0.55));
  AddChild(stage, room);

  // Furniture along the back wall behind the vacuums; small things in clusters on the rug
  // beside them and on the floor that shows between the menu's buttons.
  const Rgb floor = palette::wood;
  const Rgb rug = palette::carpet;
  Json props = Object(ids, "Props");
  AddChild(props, Decor(ids, "sofa", 1, {.x = -1.3, .z = 4.55, .yaw = 180}, floor));
  AddChild(props, Decor(ids, "big_plant", 0, {.x = -4.1, .z = 4.6}, floor));
  AddChild(props, Decor(ids, "floor_lamp", 1, {.x = 1.35, .z = 4.85}, floor));
  AddChild(props, Decor(ids, "chair", 2, {.x = 3.7, .z = 3.7, .yaw = 215}, floor));
  AddChild(props, Decor(ids, "teddy", 0, {.x = -3.2, .z = -0.35, .yaw = 150, .y = kRugTop}, rug));
  AddChild(props, Decor(ids, "ball", 2, {.x = 3.2, .z = -0.3, .y = kRugTop}, rug));
  AddChild(props, Decor(ids, "sock", 0, {.x = -1.9, .z = -5.3, .yaw = 35}, floor));
  AddChild(props, Decor(ids, "sock", 1, {.x = -1.45, .z = -5.6, .yaw = -20}, floor));
  AddChild(props, Decor(ids, "toy_block", 0, {.x = 1.6, .z = -5.5, .yaw = 15}, floor));
  AddChild(props, Decor(ids, "toy_block", 2, {.x = 2.05, .z = -5.3, .yaw = -10}, floor));
  AddChild(props, Decor(ids, "toy_block", 3, {.x = 1.8, .z = -5.4, .yaw = 40, .y = 0.34}, floor));
  AddChild(props, Decor(ids, "rubber_duck", 0, {.x = 1.7, .z = -8.0, .yaw = 200}, floor));
  AddChild(props, Decor(ids, "book", 1, {.x = -1.8, .z = -7.9, .yaw = 12}, floor));
  AddChild(props, Decor(ids, "book", 3, {.x = -1.75, .z = -7.85, .yaw = -8, .y = 0.14}, floor));
  AddChild(stage, props);

  // The stand-ins the game manager replaces with display copies of the player's vacuum, each
  // wearing its skin; only their place and turn are taken.
  Json previews = Object(ids, "Previews");
  for (const Preview& preview : kPreviews) {
    Json standIn = Object(ids, preview.name);
    Place(standIn, V3(preview.x, 0, preview.z), V3(0, preview.yaw, 0));
    AddChild(previews, standIn);
  }
  AddChild(stage, previews);
  return stage;
}

}  // namespace menu_parts

Json MenuStage() {
  return menu_parts::Stage();
}

}  // namespace mapkit
