// The house's things, classes 1 to 5: what lies on the floors and stands against the walls.

#include "things/catalogue.h"
#include "things/parts.h"

namespace things {

namespace {

using namespace modelkit;
using parts::AlongX;
using parts::AlongZ;
using parts::Pick;
namespace p = palette;

// Class 1: small things on the floor.

Model Sock(int variant) {
  // The sock lies along z with its toe at +z. The white balls are thinner than the tube but reach
  // about 0.01 past its ends, so they show only as toe and heel.
  constexpr Rgb kMain[] = {p::coral, p::pink, p::ocean};
  Model m;
  const Rgb main = Pick(kMain, variant);
  m.Add(AlongZ(Capsule({0, 0.1f, 0.0f}, 0.2f, 0.4f, main)));
  m.Add(Ball({0, 0.095f, 0.12f}, 0.18f, p::snow));
  m.Add(Ball({0, 0.09f, -0.12f}, 0.17f, p::snow));
  // The cuff stands up from the heel, 0.09 to 0.25, with its lower part hidden in the tube.
  m.Add(Cylinder({0, 0.17f, -0.1f}, 0.19f, 0.16f, main));
  m.Add(Cylinder({0, 0.2f, -0.1f}, 0.2f, 0.04f, p::snow));
  return m;
}

Model Cup(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::ocean, p::sunflower};
  Model m;
  m.Add(Cylinder({0, 0.015f, 0}, 0.3f, 0.03f, p::snow));
  // The cup sits 0.02 off centre to balance the handle, whose inner edge at x 0.085 is inside the
  // cup wall at 0.10.
  m.Add(Cylinder({-0.02f, 0.19f, 0}, 0.24f, 0.32f, Pick(kMain, variant)));
  // The cup is solid: this disc, 0.005 above the rim, is what makes it look full.
  m.Add(Cylinder({-0.02f, 0.345f, 0}, 0.19f, 0.02f, p::woodDark));
  m.Add(Box({0.12f, 0.2f, 0}, {0.07f, 0.18f, 0.05f}, Pick(kMain, variant)));
  return m;
}

Model Apple(int variant) {
  constexpr Rgb kMain[] = {p::tomato, p::sunflower};
  Model m;
  // A height of 0.3 centred at 0.15 rests the apple on the floor; the stem starts at 0.28, inside
  // the top.
  m.Add(Sphere({0, 0.15f, 0}, {0.32f, 0.3f, 0.32f}, Pick(kMain, variant)));
  m.Add(Cylinder({0, 0.32f, 0}, 0.04f, 0.08f, p::woodDark));
  m.Add(Sphere({0.06f, 0.33f, 0}, {0.13f, 0.03f, 0.07f}, p::leaf));
  return m;
}

Model Pen(int variant) {
  constexpr Rgb kMain[] = {p::ocean, p::coral, p::leaf};
  Model m;
  // The parts meet along z: the barrel ends at 0.12, and the cone runs from there to 0.20, where
  // the ball covers its point.
  m.Add(AlongZ(Cylinder({0, 0.05f, -0.03f}, 0.1f, 0.3f, Pick(kMain, variant))));
  m.Add(AlongZ(Cone({0, 0.05f, 0.16f}, 0.1f, 0.08f, p::peach)));
  m.Add(Ball({0, 0.05f, 0.2f}, 0.03f, p::graphite));
  m.Add(AlongZ(Cylinder({0, 0.05f, -0.18f}, 0.1f, 0.04f, p::snow)));
  m.Add(Box({0.05f, 0.06f, -0.1f}, {0.03f, 0.04f, 0.14f}, p::steel));
  return m;
}

Model ToyBlock(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::ocean, p::sunflower, p::leaf};
  Model m;
  m.Add(Box({0, 0.14f, 0}, {0.34f, 0.28f, 0.34f}, Pick(kMain, variant)));
  // Four studs stand on the block's top at 0.28. At 0.17 apart and 0.11 wide they leave gaps of
  // 0.06.
  for (float x : {-0.085f, 0.085f})
    for (float z : {-0.085f, 0.085f}) m.Add(Cylinder({x, 0.31f, z}, 0.11f, 0.06f, Pick(kMain, variant)));
  // The band is 0.0025 proud of the block on each side, just enough to keep its faces from
  // flickering.
  m.Add(Box({0, 0.14f, 0}, {0.345f, 0.05f, 0.345f}, p::snow));
  return m;
}

Model Remote(int) {
  Model m;
  m.Add(Box({0, 0.04f, 0}, {0.16f, 0.08f, 0.4f}, p::graphite));
  // The buttons start at 0.07, below the case top at 0.08, so they look set in and rise 0.02 above
  // it.
  m.Add(Cylinder({0, 0.085f, 0.13f}, 0.06f, 0.03f, p::tomato));
  m.Add(Cylinder({0, 0.085f, 0.02f}, 0.1f, 0.03f, p::steel));
  // Each z gives a mirrored pair, so the two values make four small buttons.
  for (float z : {-0.08f, -0.14f}) m.AddPair(Box({0.035f, 0.09f, z}, {0.04f, 0.02f, 0.035f}, p::snow));
  return m;
}

Model RubberDuck(int) {
  Model m;
  m.Add(Sphere({0, 0.12f, -0.02f}, {0.3f, 0.24f, 0.36f}, p::sunflower));
  m.AddPair(Sphere({0.13f, 0.14f, -0.03f}, {0.1f, 0.1f, 0.2f}, p::sunflower));
  // The head starts at 0.18 and the body ends at 0.24, and that overlap stands in for a neck.
  m.Add(Ball({0, 0.28f, 0.07f}, 0.2f, p::sunflower));
  // The beak is centred just past the front of the head at z 0.17, so its back half stays buried.
  m.Add(Sphere({0, 0.26f, 0.18f}, {0.12f, 0.05f, 0.1f}, p::tangerine));
  m.AddPair(Ball({0.06f, 0.32f, 0.15f}, 0.04f, p::graphite));
  m.Add(Ball({0, 0.2f, -0.17f}, 0.1f, p::sunflower));
  return m;
}

// Class 2.

Model Book(int variant) {
  constexpr Rgb kMain[] = {p::ocean, p::coral, p::leaf, p::plum};
  const Rgb cover = Pick(kMain, variant);
  Model m;
  // The layers stack exactly: cover 0 to 0.02, pages to 0.12, cover to 0.14. The spine is 0.14
  // high to close the side, so a new page thickness changes it too.
  m.Add(Box({0, 0.01f, 0}, {0.5f, 0.02f, 0.66f}, cover));
  // The pages are smaller than the covers, 0.02 at each end, so the covers overhang as on a real
  // book.
  m.Add(Box({0.02f, 0.07f, 0}, {0.45f, 0.1f, 0.62f}, p::snow));
  m.Add(Box({0, 0.13f, 0}, {0.5f, 0.02f, 0.66f}, cover));
  m.Add(Box({-0.23f, 0.07f, 0}, {0.04f, 0.14f, 0.66f}, cover));
  // The title label is sunk 0.0005 into the cover and rises 0.0045 above it.
  m.Add(Box({0.03f, 0.142f, 0.1f}, {0.26f, 0.005f, 0.14f}, p::snow));
  return m;
}

Model Shoe(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::ocean, p::leaf};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 0.03f, 0}, {0.32f, 0.06f, 0.7f}, p::snow));
  // The upper starts at 0.01, inside the sole, whose top is at 0.06, so the capsule's round
  // underside leaves no gap.
  m.Add(AlongZ(Capsule({0, 0.14f, 0.04f}, 0.26f, 0.58f, main)));
  m.Add(Cylinder({0, 0.17f, -0.2f}, 0.28f, 0.26f, main));
  // A dark disc on the solid ankle passes for the opening of the shoe.
  m.Add(Cylinder({0, 0.3f, -0.2f}, 0.2f, 0.02f, p::graphite));
  m.Add(Box({0, 0.26f, 0.0f}, {0.15f, 0.03f, 0.05f}, p::snow));
  m.Add(Box({0, 0.25f, 0.1f}, {0.14f, 0.03f, 0.05f}, p::snow));
  return m;
}

Model Teddy(int variant) {
  constexpr Rgb kMain[] = {p::woodDark, p::pink};
  const Rgb fur = Pick(kMain, variant);
  Model m;
  m.Add(Sphere({0, 0.25f, 0}, {0.46f, 0.5f, 0.42f}, fur));
  // The belly patch lies mostly inside the body: its front is at z 0.22 and the body's at 0.21, so
  // a small lighter oval shows.
  m.Add(Sphere({0, 0.25f, 0.12f}, {0.28f, 0.3f, 0.2f}, p::wood));
  m.Add(Ball({0, 0.6f, 0.02f}, 0.36f, fur));
  m.AddPair(Ball({0.15f, 0.75f, 0}, 0.14f, fur));
  m.Add(Ball({0, 0.56f, 0.18f}, 0.14f, p::wood));
  m.AddPair(Ball({0.22f, 0.32f, 0.1f}, 0.16f, fur));
  // The feet are 0.18 balls centred at 0.09, so they touch the floor together with the body.
  m.AddPair(Ball({0.13f, 0.09f, 0.16f}, 0.18f, fur));
  m.AddPair(Ball({0.07f, 0.66f, 0.17f}, 0.05f, p::graphite));
  return m;
}

// A pot with a rim and its soil; the plant grows from `soilTop`.
void AddPot(Model& m, float diameter, float height, Rgb color) {
  // The sizes follow from the pot. At a height of 0.35 the rim spans about 0.31 to 0.39 and the
  // soil ends just above it, at 0.395, so it can be seen from above. Callers place the plant
  // themselves to suit that height.
  m.Add(Cylinder({0, height / 2, 0}, diameter, height, color));
  m.Add(Cylinder({0, height, 0}, diameter * 1.15f, height * 0.22f, color));
  m.Add(Cylinder({0, height * 1.1f, 0}, diameter * 0.95f, 0.02f, p::woodDark));
}

Model PotPlant(int variant) {
  constexpr Rgb kPot[] = {p::tangerine, p::ocean};
  Model m;
  AddPot(m, 0.4f, 0.35f, Pick(kPot, variant));
  // Each leaf is first pushed out along z and tilted 35 degrees so that its top leans outwards,
  // then swung round the pot. In the other order the leaves would not all lean away from the
  // centre. The added 45 puts them on the diagonals.
  for (float turn : {0.0f, 90.0f, 180.0f, 270.0f})
    m.Add(TurnedAboutY(Sphere({0, 0.6f, 0.12f}, {0.16f, 0.42f, 0.12f}, p::leaf).Turned({35, 0, 0}), turn + 45));
  m.Add(Sphere({0, 0.55f, 0}, {0.36f, 0.3f, 0.36f}, p::grass));
  for (float turn : {20.0f, 140.0f, 260.0f}) m.Add(TurnedAboutY(Ball({0, 0.82f, 0.1f}, 0.12f, p::pink), turn));
  return m;
}

Model Kettle(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::teal};
  const Rgb main = Pick(kMain, variant);
  Model m;
  // The body sits at x -0.04 to leave room for the spout on the other side.
  m.Add(Cylinder({-0.04f, 0.02f, 0}, 0.45f, 0.04f, p::graphite));
  m.Add(Cylinder({-0.04f, 0.21f, 0}, 0.4f, 0.34f, main));
  m.Add(Sphere({-0.04f, 0.38f, 0}, {0.34f, 0.16f, 0.34f}, main));
  m.Add(Ball({-0.04f, 0.46f, 0}, 0.08f, p::snow));
  m.Add(Box({-0.04f, 0.52f, 0}, {0.08f, 0.06f, 0.3f}, p::graphite));
  // The negative turn leans the spout's top towards +x. It runs from about x 0.09, inside the
  // body, to x 0.27 and y 0.33.
  m.Add(Cylinder({0.18f, 0.25f, 0}, 0.08f, 0.24f, main).Turned({0, 0, -50}));
  return m;
}

Model Radio(int variant) {
  constexpr Rgb kMain[] = {p::teal, p::coral};
  Model m;
  m.Add(Box({0, 0.17f, 0}, {0.75f, 0.34f, 0.32f}, Pick(kMain, variant)));
  // The speaker's front is at z 0.18, 0.02 ahead of the case.
  m.Add(AlongZ(Cylinder({-0.17f, 0.17f, 0.16f}, 0.26f, 0.04f, p::graphite)));
  m.Add(Box({0.17f, 0.22f, 0.165f}, {0.28f, 0.1f, 0.02f}, p::snow));
  // The left knob of the pair falls over the speaker, so the knobs reach z 0.185, 0.005 further
  // out than it.
  m.AddPair(AlongZ(Cylinder({0.12f, 0.1f, 0.165f}, 0.07f, 0.04f, p::sunflower)));
  m.Add(Box({0, 0.43f, 0}, {0.5f, 0.05f, 0.08f}, p::graphite));
  m.AddPair(Box({0.23f, 0.38f, 0}, {0.05f, 0.1f, 0.08f}, p::graphite));
  return m;
}

Model BeachBall(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::ocean, p::sunflower};
  // Matched by position with kMain: the sunflower ball gets a leaf stripe, as a sunflower one
  // would vanish. A new main colour needs an accent in the same place.
  constexpr Rgb kAccent[] = {p::sunflower, p::sunflower, p::leaf};
  Model m;
  m.Add(Ball({0, 0.3f, 0}, 0.6f, Pick(kMain, variant)));
  // The stripes are ellipsoids flattened along one axis and 0.005 larger in radius along the
  // others. Each breaks the surface only near its widest circle, as a band about 0.06 wide.
  m.Add(Sphere({0, 0.3f, 0}, {0.61f, 0.61f, 0.3f}, p::snow));
  m.Add(Sphere({0, 0.3f, 0}, {0.3f, 0.61f, 0.61f}, Pick(kAccent, variant)));
  m.Add(Ball({0, 0.6f, 0}, 0.09f, p::snow));
  return m;
}

Model Towel(int variant) {
  constexpr Rgb kMain[] = {p::teal, p::pink, p::sunflower};
  const Rgb main = Pick(kMain, variant);
  Model m;
  // A towel spread on the floor with two more rolled up on it.
  m.Add(Box({0, 0.02f, 0}, {0.7f, 0.04f, 0.5f}, main));
  // The stripes are slightly thicker than the towel, so they show 0.0075 above its top.
  m.AddPair(Box({0.27f, 0.025f, 0}, {0.06f, 0.045f, 0.5f}, p::snow));
  // The rolls are centred at 0.095 with a radius of 0.055, which rests them on the towel's top at
  // 0.04.
  m.Add(AlongX(Capsule({0, 0.095f, -0.1f}, 0.11f, 0.56f, p::snow)));
  m.Add(AlongX(Capsule({0, 0.095f, 0.1f}, 0.11f, 0.56f, main)));
  m.Add(AlongX(Cylinder({0, 0.095f, 0.1f}, 0.115f, 0.05f, p::snow)));
  return m;
}

// Class 3.

Model Chair(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::ocean, p::leaf};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 0.5f, 0.02f}, {0.9f, 0.14f, 0.86f}, main));
  m.Add(Box({0, 0.59f, 0.06f}, {0.7f, 0.06f, 0.66f}, p::snow));
  // The legs end at 0.44, 0.01 inside the seat. Their z values lie evenly about 0.02, where the
  // seat is centred.
  for (float x : {-0.35f, 0.35f})
    for (float z : {-0.33f, 0.37f}) m.Add(Cylinder({x, 0.22f, z}, 0.13f, 0.44f, p::woodDark));
  m.Add(Box({0, 0.95f, -0.39f}, {0.9f, 0.8f, 0.12f}, main));
  m.Add(Box({0, 1.3f, -0.39f}, {0.96f, 0.1f, 0.16f}, p::woodDark));
  return m;
}

Model FloorLamp(int variant) {
  constexpr Rgb kShade[] = {p::sunflower, p::pink};
  Model m;
  m.Add(Cylinder({0, 0.04f, 0}, 0.6f, 0.08f, p::steel));
  // The pole ends at 1.55, inside the shade, which starts at 1.44, so the joint is hidden.
  m.Add(Cylinder({0, 0.8f, 0}, 0.1f, 1.5f, p::steel));
  // A drum shade with a lit rim: from above a bright disc on a pole.
  m.Add(Cylinder({0, 1.72f, 0}, 0.9f, 0.56f, Pick(kShade, variant)));
  m.Add(Cylinder({0, 1.46f, 0}, 0.92f, 0.06f, p::snow));
  m.Add(Cylinder({0, 2.0f, 0}, 0.7f, 0.02f, p::snow));
  // The bulb reaches down to 1.31, 0.13 below the shade, so it can be seen from the side.
  m.Add(Ball({0, 1.42f, 0}, 0.22f, p::sunflower));
  return m;
}

Model Stool(int variant) {
  constexpr Rgb kMain[] = {p::tomato, p::teal};
  Model m;
  m.Add(Cylinder({0, 0.74f, 0}, 0.85f, 0.12f, Pick(kMain, variant)));
  m.Add(Cylinder({0, 0.8f, 0}, 0.6f, 0.02f, p::snow));
  // One leg is placed at the front and swung round the centre in steps of 120 degrees. The legs
  // end at 0.7, inside the seat, which starts at 0.68.
  for (float turn : {0.0f, 120.0f, 240.0f})
    m.Add(TurnedAboutY(Cylinder({0, 0.35f, 0.28f}, 0.11f, 0.7f, p::woodDark), turn));
  m.Add(AlongX(Cylinder({0, 0.28f, 0.05f}, 0.06f, 0.5f, p::woodDark)));
  return m;
}

Model Tv(int) {
  Model m;
  m.Add(Box({0, 0.75f, 0}, {1.5f, 0.9f, 0.14f}, p::graphite));
  // Each layer stands a little ahead of the one behind: case 0.07, screen 0.085, highlight 0.095.
  m.Add(Box({0, 0.77f, 0.075f}, {1.36f, 0.76f, 0.02f}, p::ocean));
  m.Add(Box({-0.3f, 0.95f, 0.09f}, {0.5f, 0.12f, 0.01f}, p::sky));
  m.Add(Box({0, 0.72f, -0.14f}, {0.9f, 0.6f, 0.16f}, p::graphite));
  // The neck spans 0.02 to 0.32, so it reaches into both the foot and the case.
  m.Add(Box({0, 0.17f, 0}, {0.18f, 0.3f, 0.1f}, p::steel));
  m.Add(Box({0, 0.025f, 0}, {0.8f, 0.05f, 0.6f}, p::steel));
  return m;
}

Model WasteBin(int variant) {
  constexpr Rgb kMain[] = {p::leaf, p::ocean};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Cylinder({0, 0.42f, 0}, 0.74f, 0.84f, main));
  m.Add(Cylinder({0, 0.85f, 0}, 0.85f, 0.08f, main));
  // The bin is solid; the dark disc 0.01 above the rim makes it look open, and the paper ball is
  // half sunk through it.
  m.Add(Cylinder({0, 0.89f, 0}, 0.68f, 0.02f, p::graphite));
  m.Add(Ball({0.12f, 0.86f, 0.05f}, 0.26f, p::snow));
  m.Add(Box({0, 0.05f, 0.38f}, {0.24f, 0.06f, 0.1f}, p::steel));
  return m;
}

Model BigPlant(int) {
  Model m;
  // With a height of 0.6 the soil ends at 0.67, so the leaves, which reach lower than that, look
  // rooted.
  AddPot(m, 0.7f, 0.6f, p::snow);
  // Long leaves fanning out from the pot, so the top view shows a star.
  for (float turn : {0.0f, 72.0f, 144.0f, 216.0f, 288.0f}) {
    // Comparing floats exactly works here because `turn` is copied from the same literals. The
    // leaves at 0 and 144 are the lighter ones and are not neighbours. As with the pot plant, each
    // is tilted before it is swung round.
    m.Add(TurnedAboutY(Sphere({0, 1.3f, 0.28f}, {0.34f, 1.1f, 0.2f}, turn == 0.0f || turn == 144.0f ? p::grass : p::leaf)
                           .Turned({28, 0, 0}),
                       turn));
  }
  m.Add(Sphere({0, 1.55f, 0}, {0.3f, 0.7f, 0.3f}, p::leaf));
  return m;
}

Model Guitar(int variant) {
  constexpr Rgb kMain[] = {p::tangerine, p::tomato};
  const Rgb main = Pick(kMain, variant);
  Model m;
  // The guitar lies on its back along z. The two flattened ellipsoids overlap between z -0.28 and
  // -0.15, which gives the waist.
  m.Add(Sphere({0, 0.1f, -0.45f}, {0.6f, 0.2f, 0.6f}, main));
  m.Add(Sphere({0, 0.1f, -0.05f}, {0.46f, 0.2f, 0.46f}, main));
  m.Add(Cylinder({0, 0.2f, -0.14f}, 0.16f, 0.02f, p::graphite));
  m.Add(Box({0, 0.21f, -0.5f}, {0.22f, 0.04f, 0.07f}, p::woodDark));
  m.Add(Box({0, 0.14f, 0.38f}, {0.1f, 0.08f, 0.5f}, p::woodDark));
  m.Add(Box({0, 0.14f, 0.68f}, {0.17f, 0.08f, 0.15f}, p::woodDark));
  // The strings run from the bridge at z -0.5 to the head at 0.7, passing 0.015 above the neck.
  m.Add(Box({0, 0.2f, 0.1f}, {0.05f, 0.01f, 1.2f}, p::snow));
  return m;
}

Model Toilet(int) {
  Model m;
  m.Add(Cylinder({0, 0.17f, 0.1f}, 0.5f, 0.34f, p::snow));
  // Bowl, seat and water are stacked ellipsoids. The water peaks at 0.51, 0.01 above the seat, so
  // it shows in the middle while the wider seat remains as a ring.
  m.Add(Sphere({0, 0.38f, 0.15f}, {0.74f, 0.2f, 0.9f}, p::snow));
  m.Add(Sphere({0, 0.47f, 0.15f}, {0.78f, 0.06f, 0.92f}, p::sky));
  m.Add(Sphere({0, 0.49f, 0.17f}, {0.5f, 0.04f, 0.6f}, p::ocean));
  m.Add(Box({0, 0.8f, -0.45f}, {0.9f, 0.55f, 0.35f}, p::snow));
  m.Add(Box({0, 1.1f, -0.45f}, {0.94f, 0.06f, 0.4f}, p::sky));
  m.Add(Cylinder({0.25f, 1.145f, -0.45f}, 0.12f, 0.04f, p::steel));
  return m;
}

// Class 4.

Model Table(int variant) {
  constexpr Rgb kMain[] = {p::woodDark, p::teal};
  Model m;
  m.Add(Box({0, 0.8f, 0}, {2.2f, 0.12f, 1.5f}, Pick(kMain, variant)));
  // The legs are 0.74 high, exactly the underside of the top at 0.8 - 0.06.
  for (float x : {-0.9f, 0.9f})
    for (float z : {-0.55f, 0.55f}) m.Add(Cylinder({x, 0.37f, z}, 0.18f, 0.74f, p::woodDark));
  m.Add(Box({0, 0.865f, 0}, {0.5f, 0.01f, 1.5f}, p::snow));
  m.Add(Cylinder({0.5f, 0.89f, 0.1f}, 0.5f, 0.06f, p::snow));
  // The fruit starts at or just above the table top, inside the solid dish, so it looks as if it
  // lies in a bowl.
  m.Add(Ball({0.45f, 0.96f, 0.1f}, 0.2f, p::tomato));
  m.Add(Ball({0.6f, 0.96f, 0.18f}, 0.18f, p::sunflower));
  return m;
}

// A box seat with a back and two arms, cushions in snow: armchairs and sofas.
Model Seat(float width, float depth, float height, int cushions, Rgb main) {
  // The parts follow from the outer size. The back takes kBack off the depth and each arm kArm off
  // the width, so the seat always fits between them. Both callers ask for at least one cushion.
  Model m;
  constexpr float kArm = 0.32f, kBack = 0.34f;
  m.Add(Box({0, 0.32f, kBack / 2}, {width - 0.1f, 0.48f, depth - kBack}, main));
  // The back spans 0.1 to `height`: for 1.3 it is centred at 0.7 and 1.2 high. Its rear face is
  // flush with the back of the arms.
  m.Add(Box({0, height / 2 + 0.05f, -depth / 2 + kBack / 2}, {width, height - 0.1f, kBack}, main));
  m.AddPair(Box({width / 2 - kArm / 2, 0.42f, 0}, {kArm, 0.84f, depth}, main));
  // The cushions share the width between the arms. A sofa 3.0 wide has 3.0 - 0.64 = 2.36 inside,
  // so two cushions get 1.18 each and sit at x -0.59 and 0.59. The 0.08 taken off below leaves a
  // gap between them.
  const float inner = width - 2 * kArm, each = inner / static_cast<float>(cushions);
  for (int i = 0; i < cushions; ++i) {
    const float x = -inner / 2 + each * (static_cast<float>(i) + 0.5f);
    m.Add(Box({x, 0.64f, kBack / 2 + 0.05f}, {each - 0.08f, 0.18f, depth - kBack - 0.1f}, p::snow));
  }
  // The feet are 0.08 high, where the seat block begins, and their 0.2 inset from the edges
  // follows the given size.
  m.AddPair(Cylinder({width / 2 - 0.2f, 0.04f, depth / 2 - 0.2f}, 0.16f, 0.08f, p::woodDark));
  m.AddPair(Cylinder({width / 2 - 0.2f, 0.04f, -depth / 2 + 0.2f}, 0.16f, 0.08f, p::woodDark));
  return m;
}

Model Armchair(int variant) {
  constexpr Rgb kMain[] = {p::ocean, p::plum, p::teal};
  Model m = Seat(1.7f, 1.6f, 1.3f, 1, Pick(kMain, variant));
  // The pillow leans on the back, whose front is at z -0.8 + 0.34 = -0.46, and stands 0.02 ahead
  // of it. This z is set by hand, so a new depth needs a new one.
  m.Add(Box({0, 1.0f, -0.52f}, {0.7f, 0.4f, 0.16f}, p::sunflower));
  return m;
}

Model Fridge(int variant) {
  constexpr Rgb kMain[] = {p::teal, p::coral};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 1.3f, -0.05f}, {1.6f, 2.6f, 1.2f}, main));
  m.Add(Box({0, 1.3f, 0.57f}, {1.5f, 2.5f, 0.04f}, main));
  // One panel serves as both doors; this strip at 1.75 makes the split. The handles end at 1.5
  // below it and start at 1.9 above it.
  m.Add(Box({0, 1.75f, 0.6f}, {1.52f, 0.06f, 0.04f}, p::snow));
  // The handles start at z 0.59, the front of the door panel, so they stand on it with their full
  // depth of 0.08.
  m.Add(Box({0.6f, 2.15f, 0.63f}, {0.1f, 0.5f, 0.08f}, p::snow));
  m.Add(Box({0.6f, 1.15f, 0.63f}, {0.1f, 0.7f, 0.08f}, p::snow));
  m.Add(Box({-0.3f, 2.0f, 0.6f}, {0.3f, 0.3f, 0.03f}, p::sunflower));
  m.Add(Box({0, 2.62f, -0.05f}, {1.3f, 0.04f, 1.0f}, p::snow));
  return m;
}

Model WashingMachine(int) {
  Model m;
  m.Add(Box({0, 0.72f, 0}, {1.6f, 1.44f, 1.3f}, p::snow));
  m.Add(Box({0, 1.52f, -0.5f}, {1.6f, 0.16f, 0.3f}, p::sky));
  m.Add(AlongZ(Cylinder({0, 0.68f, 0.66f}, 1.0f, 0.06f, p::steel)));
  // The glass is smaller than the steel ring and 0.02 further forward, so the ring stays visible
  // round it.
  m.Add(AlongZ(Cylinder({0, 0.68f, 0.68f}, 0.74f, 0.06f, p::ocean)));
  m.Add(Box({-0.45f, 1.3f, 0.66f}, {0.5f, 0.14f, 0.04f}, p::steel));
  m.Add(AlongZ(Cylinder({0.5f, 1.3f, 0.66f}, 0.18f, 0.06f, p::tangerine)));
  return m;
}

Model Bathtub(int) {
  Model m;
  m.Add(Box({0, 0.5f, 0}, {2.3f, 0.7f, 1.3f}, p::snow));
  m.Add(Box({0.05f, 0.84f, 0}, {1.95f, 0.02f, 1.0f}, p::sky));
  // The feet reach 0.2 and the tub starts at 0.15, so each ball is partly hidden inside the tub.
  for (float x : {-0.95f, 0.95f})
    for (float z : {-0.5f, 0.5f}) m.Add(Ball({x, 0.1f, z}, 0.2f, p::sunflower));
  m.Add(Cylinder({-1.05f, 0.9f, 0}, 0.12f, 0.2f, p::steel));
  // The tub is solid, so only the part of each ball above 0.85 shows, which makes them look
  // afloat.
  m.Add(Ball({0.3f, 0.87f, 0.2f}, 0.28f, p::snow));
  m.Add(Ball({0.55f, 0.86f, -0.15f}, 0.22f, p::snow));
  m.Add(Ball({-0.3f, 0.88f, -0.1f}, 0.18f, p::sunflower));
  return m;
}

Model Desk(int variant) {
  constexpr Rgb kMain[] = {p::woodDark, p::teal};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 0.72f, 0}, {2.2f, 0.1f, 1.2f}, main));
  // The drawer block is 0.68 high, ending 0.01 inside the top, which starts at 0.67. On the other
  // side a thin panel of the same height carries it.
  m.Add(Box({0.7f, 0.34f, 0}, {0.7f, 0.68f, 1.1f}, main));
  m.Add(Box({0.7f, 0.5f, 0.56f}, {0.6f, 0.2f, 0.02f}, p::snow));
  m.Add(Box({0.7f, 0.22f, 0.56f}, {0.6f, 0.2f, 0.02f}, p::snow));
  m.Add(Box({-1.0f, 0.34f, 0}, {0.12f, 0.68f, 1.1f}, main));
  m.Add(Box({-0.2f, 0.98f, -0.35f}, {0.9f, 0.44f, 0.06f}, p::graphite));
  // The screen is set 0.01 ahead of the monitor's case, leaving the case as a dark frame round it.
  m.Add(Box({-0.2f, 0.99f, -0.31f}, {0.8f, 0.34f, 0.02f}, p::sky));
  m.Add(Box({-0.2f, 0.8f, -0.42f}, {0.12f, 0.1f, 0.1f}, p::graphite));
  m.Add(Box({-0.2f, 0.785f, 0.15f}, {0.7f, 0.03f, 0.25f}, p::snow));
  return m;
}

Model Stove(int) {
  Model m;
  m.Add(Box({0, 0.5f, 0.05f}, {1.7f, 1.0f, 1.2f}, p::snow));
  m.Add(Box({0, 0.45f, 0.66f}, {1.2f, 0.55f, 0.03f}, p::graphite));
  m.Add(Box({0, 1.2f, -0.5f}, {1.7f, 0.4f, 0.2f}, p::steel));
  // The plates lie on the hob from 1.0 to 1.03.
  for (float x : {-0.4f, 0.4f})
    for (float z : {-0.12f, 0.3f}) m.Add(Cylinder({x, 1.015f, z}, 0.4f, 0.03f, p::graphite));
  // The pot has the x and z of one of the plates above, so the two need to move together.
  m.Add(Cylinder({0.4f, 1.14f, 0.3f}, 0.46f, 0.26f, p::tomato));
  for (float x : {-0.5f, 0.0f, 0.5f}) m.Add(AlongZ(Cylinder({x, 1.2f, -0.39f}, 0.13f, 0.04f, p::tomato)));
  return m;
}

// Class 5.

Model Sofa(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::ocean, p::plum};
  // Seat does the main work; only the two pillows are added. The back's front face is at -0.7 +
  // 0.34 = -0.36 here, so they sit at a different z from the armchair's.
  Model m = Seat(3.0f, 1.4f, 1.3f, 2, Pick(kMain, variant));
  m.AddPair(Box({0.9f, 0.95f, -0.42f}, {0.5f, 0.4f, 0.14f}, p::sunflower));
  return m;
}

Model Bed(int variant) {
  constexpr Rgb kMain[] = {p::ocean, p::pink, p::leaf};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 0.2f, 0}, {2.6f, 0.4f, 3.0f}, p::wood));
  m.Add(Box({0, 0.55f, -1.475f}, {2.6f, 1.1f, 0.15f}, p::woodDark));
  m.Add(Box({0, 0.3f, 1.49f}, {2.6f, 0.6f, 0.12f}, p::woodDark));
  // The mattress fills 0.4, the top of the frame, to 0.7, where the pillows start.
  m.Add(Box({0, 0.55f, -0.02f}, {2.4f, 0.3f, 2.85f}, p::snow));
  m.AddPair(Box({0.58f, 0.8f, -1.05f}, {1.0f, 0.2f, 0.55f}, p::snow));
  m.Add(Box({0, 0.76f, 0.45f}, {2.46f, 0.14f, 1.9f}, main));
  // The turned-down sheet covers the blanket's edge at z -0.5. It is slightly wider and 0.015
  // higher than the blanket, or it would be lost inside it.
  m.Add(Box({0, 0.77f, -0.45f}, {2.47f, 0.15f, 0.25f}, p::snow));
  return m;
}

Model Wardrobe(int variant) {
  constexpr Rgb kMain[] = {p::woodDark, p::teal};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 1.35f, -0.05f}, {2.5f, 2.7f, 1.1f}, main));
  // Each door spans x 0.02 to 1.20, so the pair leaves a 0.04 gap in the middle that shows the
  // wood behind.
  m.AddPair(Box({0.61f, 1.4f, 0.52f}, {1.18f, 2.3f, 0.06f}, p::snow));
  m.AddPair(Ball({0.1f, 1.4f, 0.56f}, 0.1f, p::sunflower));
  m.Add(Box({0, 2.72f, 0}, {2.6f, 0.1f, 1.2f}, main));
  // The box on top starts at 2.77, exactly where the cornice ends.
  m.Add(Box({-0.5f, 2.81f, -0.1f}, {0.9f, 0.08f, 0.6f}, p::tangerine));
  return m;
}

Model Bookcase(int variant) {
  constexpr Rgb kMain[] = {p::woodDark, p::teal};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 1.3f, -0.4f}, {2.5f, 2.6f, 0.1f}, main));
  m.AddPair(Box({1.19f, 1.3f, 0}, {0.12f, 2.6f, 0.9f}, main));
  for (float y : {0.05f, 0.9f, 1.75f, 2.55f}) m.Add(Box({0, y, 0}, {2.4f, 0.1f, 0.88f}, main));
  constexpr Rgb kBooks[] = {p::ocean, p::coral, p::sunflower, p::leaf, p::plum, p::tangerine};
  int book = 0;
  // These are the tops of the three lower shelves, each 0.05 above its centre, so they must follow
  // the shelf list. The tallest books reach 1.8 + 0.66 = 2.46, under the top board at 2.5.
  for (float y : {0.1f, 0.95f, 1.8f}) {
    // `book` runs on across the rows, so six blocks use the six colours once each; the remainder
    // starts the colours again if rows are added.
    m.Add(Box({-0.5f, y + 0.33f, -0.02f}, {1.1f, 0.66f, 0.7f}, kBooks[book++ % 6]));
    m.Add(Box({0.55f, y + 0.28f, -0.02f}, {0.85f, 0.56f, 0.7f}, kBooks[book++ % 6]));
  }
  return m;
}

Model Piano(int) {
  Model m;
  m.Add(Box({0, 0.95f, -0.4f}, {2.6f, 1.9f, 0.7f}, p::graphite));
  m.Add(Box({0, 0.85f, 0.2f}, {2.6f, 0.16f, 0.5f}, p::graphite));
  m.Add(Box({0, 0.94f, 0.2f}, {2.4f, 0.04f, 0.42f}, p::snow));
  // The black keys share the white keys' rear edge at z -0.01 but end at 0.19 instead of 0.41, and
  // rise 0.03 higher.
  for (float x : {-0.9f, -0.45f, 0.0f, 0.45f, 0.9f}) m.Add(Box({x, 0.97f, 0.09f}, {0.16f, 0.04f, 0.2f}, p::graphite));
  m.AddPair(Box({1.2f, 0.4f, 0.35f}, {0.16f, 0.8f, 0.16f}, p::graphite));
  m.Add(Box({0, 1.5f, -0.02f}, {0.8f, 0.4f, 0.05f}, p::snow));
  // The stool starts at z 0.48, just clear of the keyboard's front at 0.45, and is part of the
  // same model.
  m.Add(Box({0, 0.25f, 0.62f}, {1.3f, 0.5f, 0.28f}, p::woodDark));
  return m;
}

}  // namespace

// The text is the key and need not match the function's name: BeachBall is entered as "ball".
// Renaming a function is harmless, but changing a text breaks the link to its row.
void AddHouseBuilders(std::vector<Builder>& builders) {
  for (auto& [name, build] : std::initializer_list<std::pair<const char*, Model (*)(int)>>{
           {"sock", Sock},         {"cup", Cup},
           {"apple", Apple},       {"pen", Pen},
           {"toy_block", ToyBlock}, {"remote", Remote},
           {"rubber_duck", RubberDuck}, {"book", Book},
           {"shoe", Shoe},         {"teddy", Teddy},
           {"pot_plant", PotPlant}, {"kettle", Kettle},
           {"radio", Radio},       {"ball", BeachBall},
           {"towel", Towel},       {"chair", Chair},
           {"floor_lamp", FloorLamp}, {"stool", Stool},
           {"tv", Tv},             {"waste_bin", WasteBin},
           {"big_plant", BigPlant}, {"guitar", Guitar},
           {"toilet", Toilet},     {"table", Table},
           {"armchair", Armchair}, {"fridge", Fridge},
           {"washing_machine", WashingMachine}, {"bathtub", Bathtub},
           {"desk", Desk},         {"stove", Stove},
           {"sofa", Sofa},         {"bed", Bed},
           {"wardrobe", Wardrobe}, {"bookcase", Bookcase},
           {"piano", Piano}}) {
    builders.push_back(MakeThing(name, build));
  }
}

}  // namespace things
