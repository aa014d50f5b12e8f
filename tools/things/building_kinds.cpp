// The buildings of the city and the airport: each breaks into floor bands (and its roof) when a
// vacuum of its class pulls it. Every piece is in the building's own model space.

#include "things/catalogue.h"
#include "things/parts.h"

namespace things {

namespace {

using namespace modelkit;
using parts::AlongX;
using parts::AlongZ;
using parts::FloorBand;
using parts::RoofEdge;
namespace p = palette;
using Pieces = std::vector<Model>;

// A band with a ledge along its top edge, proud of the walls all round.
Model LedgedBand(float width, float depth, float bottom, float height, Rgb wall, Rgb glass, Rgb ledge,
                 float share = 0.45f) {
  // The ledge's top is level with the band's top, so the next band can start at `bottom + height`:
  // a band from 3 to 6 has its ledge from 5.8 to 6.0, standing out 0.1 on each side.
  Model m = FloorBand(width, depth, bottom, height, wall, glass, share);
  m.Add(Box({0, bottom + height - 0.1f, 0}, {width + 0.2f, 0.2f, depth + 0.2f}, ledge));
  return m;
}

// Class 7.

Pieces SmallHouse() {
  constexpr float kWidth = 6.0f, kDepth = 5.5f, kEaves = 3.0f;
  // The vector gets its full size first because references into it are held below; a push_back
  // could move the models and leave those references dangling.
  Pieces pieces(4);
  Model& ground = pieces[0];
  ground.Add(Box({0, 0.9f, 0}, {kWidth, 1.8f, kDepth}, p::cream));
  ground.Add(Box({0, 0.8f, kDepth / 2 + 0.02f}, {1.0f, 1.6f, 0.1f}, p::woodDark));
  // One box through the whole house gives a front and a back window at once, each 0.03 proud of
  // its wall. The box below does the same for the two sides.
  ground.AddPair(Box({1.8f, 0.95f, 0}, {1.1f, 0.8f, kDepth + 0.06f}, p::sky));
  ground.Add(Box({0, 0.95f, 0}, {kWidth + 0.06f, 0.8f, 1.4f}, p::sky));
  ground.Add(Box({0, 0.05f, kDepth / 2 + 0.4f}, {1.6f, 0.1f, 0.8f}, p::steel));
  Model& upper = pieces[1];
  upper.Add(Box({0, 2.4f, 0}, {kWidth, 1.2f, kDepth}, p::cream));
  for (float x : {-1.8f, 0.0f, 1.8f}) upper.Add(Box({x, 2.4f, 0}, {0.9f, 0.7f, kDepth + 0.06f}, p::sky));
  // The gable ends: a square prism on its edge, its lower half inside the walls.
  Model& gable = pieces[2];
  // The side is the house width over the square root of two, 6 / 1.414 = 4.24, so the turned
  // square is 6 wide at the eaves and peaks at 3 + 3 = 6. A new kWidth needs a new side.
  gable.Add(Box({0, kEaves, 0}, {4.24f, 4.24f, kDepth}, p::cream).Turned({0, 0, 45}));
  gable.Add(AlongZ(Cylinder({0, 4.2f, 0}, 0.8f, kDepth + 0.06f, p::sky)));
  Model& roof = pieces[3];
  // The slab is turned before it is paired, so its mirror image slopes the other way. Each reaches
  // about 0.08 past the centre line, which closes the ridge, and 0.18 past the wall at the eaves.
  roof.AddPair(Box({1.55f, 4.5f, 0}, {4.6f, 0.3f, 6.0f}, p::tomato).Turned({0, 0, -45}));
  roof.Add(Box({1.6f, 5.2f, -1.2f}, {0.7f, 1.6f, 0.7f}, p::woodDark));
  roof.Add(Box({1.6f, 6.04f, -1.2f}, {0.9f, 0.16f, 0.9f}, p::steel));
  return pieces;
}

Pieces Shop() {
  constexpr float kWidth = 6.4f, kDepth = 5.4f, kFront = kDepth / 2;
  Pieces pieces(3);
  Model& ground = pieces[0];
  ground.Add(Box({0, 1.3f, 0}, {kWidth, 2.6f, kDepth}, p::snow));
  ground.Add(Box({-0.9f, 1.2f, kFront + 0.03f}, {3.8f, 1.6f, 0.08f}, p::sky));
  ground.Add(Box({1.95f, 1.0f, kFront + 0.04f}, {1.1f, 2.0f, 0.1f}, p::ocean));
  ground.Add(Box({0, 1.4f, 0}, {kWidth + 0.06f, 1.2f, 3.0f}, p::sky));
  // Five strips of 1.36 centred on -2.72 to 2.72 make an awning 6.8 wide, 0.2 past the shop on
  // each side. Even strips are red, so both ends match. The positive turn tips the outer edge
  // down.
  for (int i = 0; i < 5; ++i) {
    const float x = -2.72f + 1.36f * static_cast<float>(i);
    ground.Add(Box({x, 2.4f, kFront + 0.3f}, {1.36f, 0.1f, 0.9f}, i % 2 ? p::snow : p::tomato).Turned({22, 0, 0}));
  }
  // The bands must join up: the ground floor ends at 2.6, and 2.6 + 1.9 = 4.5 is where the roof
  // edge starts.
  pieces[1] = FloorBand(kWidth, kDepth, 2.6f, 1.9f, p::pink, p::sky, 0.5f);
  Model& roof = pieces[2];
  // `roof` is a reference, so this fills the slot in the vector. It has to come before the
  // additions, which the assignment would otherwise wipe out.
  roof = RoofEdge(kWidth, kDepth, 4.5f, p::tomato);
  roof.Add(Box({1.5f, 4.85f, -1.2f}, {1.2f, 0.5f, 1.0f}, p::steel));
  roof.Add(Box({-1.8f, 4.8f, -1.0f}, {0.8f, 0.4f, 0.8f}, p::snow));
  roof.Add(Box({0, 4.9f, kFront + 0.1f}, {3.2f, 0.7f, 0.15f}, p::sunflower));
  roof.Add(Box({0, 4.9f, kFront + 0.18f}, {2.4f, 0.24f, 0.02f}, p::tomato));
  return pieces;
}

// Class 8.

Pieces MediumBuilding() {
  constexpr float kWidth = 9.0f, kDepth = 8.0f, kFloor = 3.0f;
  Pieces pieces;
  // Floors are stacked from the ground up, so piece 0 is the one that gets the door afterwards.
  for (int floor = 0; floor < 4; ++floor) {
    pieces.push_back(LedgedBand(kWidth, kDepth, kFloor * static_cast<float>(floor), kFloor, p::coral, p::sky, p::snow));
  }
  pieces[0].Add(Box({0, 1.1f, kDepth / 2 + 0.04f}, {1.6f, 2.2f, 0.12f}, p::woodDark));
  Model roof = RoofEdge(kWidth, kDepth, 4 * kFloor, p::snow);
  // These roof heights are fixed numbers that assume a roof at 4 * 3 = 12. The tank spans 12.4 to
  // 13.7 and its lid starts at 13.7; changing kFloor moves the roof edge but not them.
  roof.Add(Cylinder({2.5f, 13.05f, -2.0f}, 1.6f, 1.3f, p::woodDark));
  roof.Add(Cone({2.5f, 13.85f, -2.0f}, 1.8f, 0.3f, p::woodDark));
  roof.Add(Box({-2.5f, 12.7f, 1.5f}, {2.0f, 1.2f, 1.6f}, p::steel));
  roof.Add(Box({1.5f, 12.35f, 2.2f}, {1.0f, 0.5f, 0.8f}, p::snow));
  pieces.push_back(roof);
  return pieces;
}

Pieces BlockOfFlats() {
  constexpr float kWidth = 9.4f, kDepth = 8.4f, kFloor = 3.2f;
  Pieces pieces;
  for (int floor = 0; floor < 5; ++floor) {
    const float bottom = kFloor * static_cast<float>(floor);
    Model band = FloorBand(kWidth, kDepth, bottom, kFloor, p::sunflower, p::sky);
    // The ground floor has a door and a porch where the balconies would be. The porch ends below
    // 2.6, clear of the first balconies at 3.2.
    if (floor == 0) {
      band.Add(Box({0, 1.1f, kDepth / 2 + 0.04f}, {1.8f, 2.2f, 0.12f}, p::ocean));
      band.Add(Box({0, 2.5f, kDepth / 2 + 0.3f}, {2.6f, 0.15f, 0.6f}, p::snow));
    } else {
      // Balconies front and back: one box through the block per column.
      for (float x : {-3.0f, 0.0f, 3.0f}) band.Add(Box({x, bottom + 0.45f, 0}, {2.0f, 0.9f, kDepth + 1.2f}, p::snow));
    }
    // push_back stores a copy, so the band has to be finished before this line.
    pieces.push_back(band);
  }
  Model roof = RoofEdge(kWidth, kDepth, 5 * kFloor, p::snow);
  // As on the medium building, the roof items are set by hand, here for a roof at 5 * 3.2 = 16:
  // this box spans 16.0 to 17.4.
  roof.Add(Box({-2.0f, 16.7f, 0.5f}, {2.4f, 1.4f, 2.0f}, p::steel));
  roof.Add(Cylinder({2.5f, 16.8f, -1.5f}, 1.4f, 1.4f, p::woodDark));
  roof.Add(Cone({2.5f, 17.7f, -1.5f}, 1.6f, 0.4f, p::woodDark));
  roof.Add(Box({2.5f, 16.25f, 2.2f}, {1.2f, 0.5f, 1.0f}, p::snow));
  pieces.push_back(roof);
  return pieces;
}

// Class 9.

Pieces Skyscraper() {
  // Eight pieces from the ground up, each starting where the last one ends: 0, 5, 13, 21, 28, 35,
  // 40 and 43.5. The width steps in from 11 to 9, 7 and 5. A new height for one band shifts the
  // start of those above.
  Pieces pieces;
  pieces.push_back(LedgedBand(11.0f, 11.0f, 0, 5.0f, p::snow, p::ocean, p::steel, 0.6f));
  pieces[0].Add(Box({0, 1.4f, 5.6f}, {3.0f, 2.8f, 0.3f}, p::sky));
  pieces.push_back(FloorBand(11.0f, 11.0f, 5.0f, 8.0f, p::ocean, p::sky, 0.3f));
  pieces.push_back(LedgedBand(11.0f, 11.0f, 13.0f, 8.0f, p::ocean, p::sky, p::steel, 0.3f));
  // `back()` is the band just pushed, so this must stay ahead of the next push. The slab, 20.9 to
  // 21.3, covers the step where the tower narrows from 11 to 9.
  pieces.back().Add(Box({0, 21.1f, 0}, {11.5f, 0.4f, 11.5f}, p::snow));
  pieces.push_back(FloorBand(9.0f, 9.0f, 21.0f, 7.0f, p::ocean, p::sky, 0.3f));
  pieces.push_back(LedgedBand(9.0f, 9.0f, 28.0f, 7.0f, p::ocean, p::sky, p::snow, 0.3f));
  pieces.push_back(LedgedBand(7.0f, 7.0f, 35.0f, 5.0f, p::ocean, p::sky, p::snow, 0.35f));
  pieces.push_back(FloorBand(5.0f, 5.0f, 40.0f, 3.5f, p::sky, p::ocean, 0.4f));
  Model top = RoofEdge(5.0f, 5.0f, 43.5f, p::snow);
  // The drum, mast and ball overlap a little so that they read as one spire: 43.7 to 44.7, 44.5 to
  // 47.5 and 47.4 to 48.0.
  top.Add(Cylinder({0, 44.2f, 0}, 1.6f, 1.0f, p::steel));
  top.Add(Cylinder({0, 46.0f, 0}, 0.4f, 3.0f, p::steel));
  top.Add(Ball({0, 47.7f, 0}, 0.6f, p::tomato));
  pieces.push_back(top);
  return pieces;
}

// A round glass band with two window rings.
Model RoundBand(float diameter, float bottom, float height, Rgb glass, Rgb ring) {
  Model m;
  m.Add(Cylinder({0, bottom + height / 2, 0}, diameter, height, glass));
  // The rings scale with the band but are always 0.04 proud of the glass. For a band 9 high from
  // 5.2 they sit at 7.9 and 11.5, each 1.08 high.
  for (float at : {0.3f, 0.7f}) m.Add(Cylinder({0, bottom + height * at, 0}, diameter + 0.08f, height * 0.12f, ring));
  return m;
}

Pieces Tower() {
  Pieces pieces;
  Model podium = RoundBand(11.0f, 0, 5.0f, p::snow, p::ocean);
  // The slab fills 5.0 to 5.2, which is why the first shaft starts at 5.2 and not at the podium's
  // own height.
  podium.Add(Cylinder({0, 5.1f, 0}, 11.0f, 0.2f, p::steel));
  pieces.push_back(podium);
  pieces.push_back(RoundBand(8.0f, 5.2f, 9.0f, p::sky, p::ocean));
  pieces.push_back(RoundBand(7.2f, 14.2f, 9.0f, p::sky, p::ocean));
  Model upper = RoundBand(6.4f, 23.2f, 5.0f, p::sky, p::ocean);
  upper.Add(Cylinder({0, 23.35f, 0}, 8.0f, 0.3f, p::snow));
  pieces.push_back(upper);
  Model deck;
  // The deck spans 28.2, where the shaft ends, to 30.8. The red rims are wider and straddle its
  // two edges, and the crown starts at 31.0, on top of the upper rim.
  deck.Add(Cylinder({0, 29.5f, 0}, 9.5f, 2.6f, p::sky));
  deck.Add(Cylinder({0, 28.3f, 0}, 10.2f, 0.4f, p::tomato));
  deck.Add(Cylinder({0, 30.8f, 0}, 10.2f, 0.4f, p::tomato));
  pieces.push_back(deck);
  Model crown;
  crown.Add(Cylinder({0, 31.3f, 0}, 6.0f, 0.6f, p::snow));
  crown.Add(Cone({0, 32.35f, 0}, 3.0f, 1.5f, p::tomato));
  crown.Add(Cylinder({0, 34.0f, 0}, 0.4f, 3.6f, p::steel));
  crown.Add(Ball({0, 35.7f, 0}, 0.6f, p::sunflower));
  pieces.push_back(crown);
  return pieces;
}

// The airport's buildings.

Pieces Hangar() {
  // Sized up front for the same reason as the small house: references to the slots are held while
  // they are filled.
  Pieces pieces(4);
  Model& walls = pieces[0];
  walls.Add(Box({0, 1.75f, 0}, {6.6f, 3.5f, 6.0f}, p::snow));
  walls.Add(Box({0, 2.6f, -0.3f}, {7.0f, 0.8f, 5.0f}, p::sky));
  walls.Add(Box({0, 0.1f, 0}, {6.8f, 0.2f, 6.2f}, p::steel));
  Model& doors = pieces[1];
  // One box longer than the walls shows as doors at both ends, 0.12 proud. The lines at -1.25, 0
  // and 1.25 split the 5.0 width into four leaves; the middle one is added singly since it has no
  // mirror image.
  doors.Add(Box({0, 1.65f, 0}, {5.0f, 3.3f, 6.24f}, p::sunflower));
  doors.AddPair(Box({1.25f, 1.65f, 0}, {0.12f, 3.3f, 6.3f}, p::graphite));
  doors.Add(Box({0, 1.65f, 0}, {0.12f, 3.3f, 6.3f}, p::graphite));
  // The barrel roof: a flattened cylinder lying along z, its lower half inside the walls.
  Model& roof = pieces[2];
  // The scale is applied before the turn, while the cylinder still stands upright: 6.6 is the
  // width, 6.5 the length and 4.0 the height once it lies down. Half of that height shows, so the
  // roof tops out at 3.5 + 2 = 5.5.
  roof.Add(AlongZ(Cylinder({0, 3.5f, 0}, 1, 1, p::ocean).Scaled({6.6f, 6.5f, 4.0f})));
  Model& ribs = pieces[3];
  for (float z : {-2.2f, 0.0f, 2.2f}) ribs.Add(AlongZ(Cylinder({0, 3.5f, z}, 1, 1, p::snow).Scaled({6.7f, 0.25f, 4.1f})));
  // The vent's underside at 5.2 is below the curved roof across its full width, so no gap opens on
  // the falling side.
  ribs.Add(Box({1.2f, 5.4f, 1.1f}, {0.8f, 0.4f, 0.8f}, p::steel));
  return pieces;
}

Pieces TerminalWing() {
  constexpr float kWidth = 9.6f, kDepth = 7.6f;
  Pieces pieces;
  Model ground = FloorBand(kWidth, kDepth, 0, 3.2f, p::snow, p::sky, 0.55f);
  ground.Add(Box({0, 1.2f, kDepth / 2 + 0.1f}, {2.4f, 2.4f, 0.2f}, p::ocean));
  pieces.push_back(ground);
  pieces.push_back(FloorBand(kWidth, kDepth, 3.2f, 2.6f, p::ocean, p::sky, 0.5f));
  Model canopy;
  // The canopy spans 5.8, the top of the second floor at 3.2 + 2.6, to 6.2, where the rooftop
  // boxes stand.
  canopy.Add(Box({0, 6.0f, 0}, {10.0f, 0.4f, 8.0f}, p::sunflower));
  canopy.Add(Box({0, 6.22f, 0}, {9.4f, 0.04f, 7.4f}, p::snow));
  canopy.Add(Box({0, 6.22f, 0}, {9.4f, 0.06f, 0.4f}, p::sunflower));
  pieces.push_back(canopy);
  Model clutter;
  clutter.Add(Box({3.4f, 6.5f, -2.2f}, {1.4f, 0.6f, 1.2f}, p::steel));
  clutter.Add(Box({-3.4f, 6.5f, -2.2f}, {1.4f, 0.6f, 1.2f}, p::steel));
  clutter.Add(Box({0, 6.7f, 3.8f}, {3.6f, 1.0f, 0.2f}, p::tomato));
  clutter.Add(Box({0, 6.7f, 3.92f}, {2.8f, 0.4f, 0.02f}, p::snow));
  pieces.push_back(clutter);
  Model atrium;
  // The dome is a whole ellipsoid centred at roof level, so its lower half is hidden in the
  // building and 1.8 shows above. Its 2.5 radius stays clear of the roof boxes, which start at x
  // 2.7.
  atrium.Add(Sphere({0, 6.2f, -0.5f}, {5.0f, 3.6f, 5.0f}, p::sky));
  // A flat ellipsoid lifted to y 7.0. The dome's radius there is about 2.24 against 2.53 for this
  // one, so only its rim shows, as a ring.
  atrium.Add(Sphere({0, 6.2f, -0.5f}, {5.06f, 0.3f, 5.06f}, p::ocean).Moved({0, 0.8f, 0}));
  atrium.Add(Ball({0, 7.95f, -0.5f}, 0.3f, p::snow));
  pieces.push_back(atrium);
  return pieces;
}

Pieces ControlTower() {
  Pieces pieces;
  Model base = FloorBand(9.4f, 9.4f, 0, 4.0f, p::snow, p::sky, 0.5f);
  base.Add(Box({0, 4.15f, 0}, {10.0f, 0.3f, 10.0f}, p::steel));
  pieces.push_back(base);
  for (float bottom : {4.3f, 14.0f}) {
    // The lower shaft is 9.7 high so that it ends at 14.0, where the upper one starts; the upper
    // one ends at 23.0, where the flare begins.
    const float height = bottom < 10 ? 9.7f : 9.0f;
    Model shaft;
    shaft.Add(Cylinder({0, bottom + height / 2, 0}, 3.4f, height, p::snow));
    shaft.Add(Cylinder({0, bottom + height * 0.8f, 0}, 3.48f, 0.9f, p::tangerine));
    // The window strip runs from 0.15 to 0.75 of the shaft's height, which stops it at or just
    // below the orange band.
    shaft.Add(Box({0, bottom + height * 0.45f, 0}, {0.6f, height * 0.6f, 3.48f}, p::sky));
    pieces.push_back(shaft);
  }
  Model flare;
  // Turned upside down, so the cone widens upwards to carry the cab. It spans 23 to 25.
  flare.Add(Cone({0, 24.0f, 0}, 7.0f, 2.0f, p::steel).Turned({180, 0, 0}));
  flare.Add(Cylinder({0, 25.15f, 0}, 7.6f, 0.3f, p::snow));
  pieces.push_back(flare);
  Model cab;
  cab.Add(Cylinder({0, 26.65f, 0}, 7.0f, 2.7f, p::sky));
  cab.Add(Cylinder({0, 26.9f, 0}, 7.08f, 1.4f, p::ocean));
  pieces.push_back(cab);
  Model roof;
  // The roof rests on the cab's top at 28.0, and the ball and mast both start below the roof's own
  // top at 28.4 so that they look planted.
  roof.Add(Cylinder({0, 28.2f, 0}, 7.8f, 0.4f, p::snow));
  roof.Add(Ball({-1.5f, 28.9f, 0.5f}, 1.6f, p::snow));
  roof.Add(Cylinder({1.2f, 29.1f, -0.8f}, 0.2f, 1.8f, p::steel));
  roof.Add(Ball({1.2f, 29.9f, -0.8f}, 0.3f, p::tomato));
  pieces.push_back(roof);
  return pieces;
}

}  // namespace

// The functions take no variant, so a building looks the same for each one. MakeBuilding uses the
// one function for both the intact model and the pieces, so a change to a piece shows in both.
void AddBuildingBuilders(std::vector<Builder>& builders) {
  for (auto& [name, build] : std::initializer_list<std::pair<const char*, Pieces (*)()>>{
           {"small_house", SmallHouse}, {"shop", Shop}, {"medium_building", MediumBuilding},
           {"block_of_flats", BlockOfFlats}, {"skyscraper", Skyscraper}, {"tower", Tower},
           {"hangar", Hangar}, {"terminal_wing", TerminalWing}, {"control_tower", ControlTower}}) {
    builders.push_back(MakeBuilding(name, build));
  }
}

}  // namespace things
