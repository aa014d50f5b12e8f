// The street's things: litter, props, animals, people, trees and the cars of the roads.

#include "things/catalogue.h"
#include "things/parts.h"

namespace things {

namespace {

using namespace modelkit;
using parts::AlongX;
using parts::AlongZ;
using parts::Pick;
using parts::Wheel;
namespace p = palette;

// Class 1: litter.

Model Can(int variant) {
  constexpr Rgb kMain[] = {p::tomato, p::ocean, p::leaf};
  Model m;
  m.Add(Cylinder({0, 0.18f, 0}, 0.24f, 0.36f, Pick(kMain, variant)));
  // At 0.25 across against the can's 0.24, the label stands just proud. With equal diameters the
  // two surfaces would coincide and flicker when drawn.
  m.Add(Cylinder({0, 0.2f, 0}, 0.25f, 0.12f, p::snow));
  m.Add(Cylinder({0, 0.38f, 0}, 0.22f, 0.04f, p::steel));
  // Lies on the lid, whose top is 0.38 + 0.02 = 0.40.
  m.Add(Box({0.03f, 0.405f, 0}, {0.09f, 0.01f, 0.05f}, p::steel));
  return m;
}

Model Bottle(int variant) {
  constexpr Rgb kMain[] = {p::leaf, p::ocean};
  const Rgb glass = Pick(kMain, variant);
  Model m;
  m.Add(Cylinder({0, 0.12f, 0}, 0.25f, 0.24f, glass));
  m.Add(Cylinder({0, 0.12f, 0}, 0.26f, 0.1f, p::snow));
  // Centred at the body's top, 0.24, with the same width: the upper half forms the shoulder and
  // the lower half is hidden inside. The neck starts at 0.26, within the shoulder, so the parts
  // join.
  m.Add(Sphere({0, 0.24f, 0}, {0.25f, 0.14f, 0.25f}, glass));
  m.Add(Cylinder({0, 0.34f, 0}, 0.09f, 0.16f, glass));
  m.Add(Cylinder({0, 0.43f, 0}, 0.09f, 0.04f, p::tomato));
  return m;
}

Model LeafPile(int variant) {
  constexpr Rgb kMain[] = {p::tangerine, p::sunflower};
  // Read with the same index as kMain, so each variant gets a fixed pair, such as tangerine with
  // sunflower. Keep both lists equally long, and the colours of a pair different, or the layers
  // merge.
  constexpr Rgb kAccent[] = {p::sunflower, p::tomato};
  Model m;
  m.Add(Sphere({0, 0.06f, 0}, {0.4f, 0.12f, 0.34f}, Pick(kMain, variant)));
  m.Add(Sphere({0.08f, 0.1f, 0.05f}, {0.2f, 0.08f, 0.26f}, Pick(kAccent, variant)).Turned({0, 30, 0}));
  m.Add(Sphere({-0.1f, 0.11f, -0.04f}, {0.22f, 0.08f, 0.18f}, p::tomato));
  m.Add(Sphere({0.02f, 0.16f, -0.02f}, {0.16f, 0.07f, 0.2f}, Pick(kMain, variant)).Turned({0, -40, 0}));
  m.Add(Sphere({-0.12f, 0.14f, 0.1f}, {0.2f, 0.06f, 0.12f}, Pick(kAccent, variant)).Turned({0, -60, 0}));
  return m;
}

// Class 2.

Model TrafficCone(int) {
  Model m;
  m.Add(Box({0, 0.03f, 0}, {0.55f, 0.06f, 0.55f}, p::tangerine));
  // Spans 0.06 to 0.80, from the top of the base to the row's height.
  m.Add(Cone({0, 0.43f, 0}, 0.46f, 0.74f, p::tangerine));
  // The cone narrows upwards, so each stripe has its own width. At this height the cone is 0.46 *
  // 0.46 / 0.74 = 0.29 across, inside the 0.31 stripe; at 0.56 it is 0.15, inside 0.2.
  m.Add(Cylinder({0, 0.34f, 0}, 0.31f, 0.1f, p::snow));
  m.Add(Cylinder({0, 0.56f, 0}, 0.2f, 0.08f, p::snow));
  return m;
}

Model SmallSign(int variant) {
  constexpr Rgb kMain[] = {p::tomato, p::ocean};
  Model m;
  m.Add(Box({0, 0.03f, 0}, {0.4f, 0.06f, 0.3f}, p::graphite));
  m.Add(Cylinder({0, 0.4f, 0}, 0.08f, 0.7f, p::steel));
  m.Add(AlongZ(Cylinder({0, 0.7f, 0.05f}, 0.6f, 0.06f, Pick(kMain, variant))));
  // The disc's front face is at z = 0.08 and the bar spans 0.075 to 0.095, so it is sunk a little
  // and cannot float.
  m.Add(Box({0, 0.7f, 0.085f}, {0.38f, 0.1f, 0.02f}, p::snow));
  return m;
}

Model Cat(int variant) {
  constexpr Rgb kMain[] = {p::tangerine, p::steel, p::graphite};
  const Rgb fur = Pick(kMain, variant);
  Model m;
  m.Add(AlongZ(Capsule({0, 0.22f, -0.05f}, 0.32f, 0.5f, fur)));
  // Two z positions, each added as a pair, make four legs. Half of 0.12 is 0.06, which puts the
  // feet on the floor.
  for (float z : {-0.22f, 0.12f}) m.AddPair(Cylinder({0.1f, 0.06f, z}, 0.1f, 0.12f, fur));
  m.Add(Ball({0, 0.34f, 0.24f}, 0.24f, fur));
  m.AddPair(Cone({0.07f, 0.48f, 0.24f}, 0.09f, 0.1f, fur));
  // A negative turn about x leans the top towards -z, so the tail slopes away from the body.
  m.Add(Capsule({0, 0.35f, -0.34f}, 0.07f, 0.3f, fur).Turned({-25, 0, 0}));
  m.Add(Ball({0, 0.32f, 0.36f}, 0.04f, p::pink));
  // The third coat is graphite, where graphite eyes would vanish. The test takes the variant
  // unwrapped, which agrees with Pick for the row's variants 0 to 2.
  m.AddPair(Ball({0.06f, 0.37f, 0.34f}, 0.04f, variant == 2 ? p::sunflower : p::graphite));
  return m;
}

// Class 3.

Model Hydrant(int) {
  Model m;
  m.Add(Cylinder({0, 0.05f, 0}, 0.62f, 0.1f, p::tomato));
  m.Add(Cylinder({0, 0.45f, 0}, 0.5f, 0.7f, p::tomato));
  m.Add(Cylinder({0, 0.8f, 0}, 0.6f, 0.08f, p::sunflower));
  m.Add(Sphere({0, 0.85f, 0}, {0.5f, 0.36f, 0.5f}, p::tomato));
  m.Add(Cylinder({0, 1.06f, 0}, 0.14f, 0.08f, p::sunflower));
  // One cylinder passes right through the body and makes both side outlets: 0.9 long through 0.5
  // leaves 0.2 showing on each side.
  m.Add(AlongX(Cylinder({0, 0.55f, 0}, 0.22f, 0.9f, p::tomato)));
  // Spans 0.39 to 0.45, ending level with the outlet, and is wider than it, so it reads as a cap.
  m.AddPair(AlongX(Cylinder({0.42f, 0.55f, 0}, 0.26f, 0.06f, p::sunflower)));
  m.Add(AlongZ(Cylinder({0, 0.5f, 0}, 0.28f, 0.9f, p::sunflower)));
  return m;
}

Model StreetBin(int variant) {
  constexpr Rgb kMain[] = {p::leaf, p::ocean};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 0.55f, 0}, {0.86f, 1.1f, 0.86f}, main));
  m.Add(Box({0, 1.12f, 0}, {1.0f, 0.1f, 1.0f}, main));
  // Centred at the lid's top, 1.17, so the upper half is the dome; it peaks at 1.30, the row's
  // height.
  m.Add(Sphere({0, 1.17f, 0}, {0.9f, 0.26f, 0.9f}, main));
  m.Add(Box({0, 0.95f, 0.44f}, {0.5f, 0.16f, 0.04f}, p::graphite));
  m.Add(Box({0, 0.45f, 0}, {0.88f, 0.1f, 0.88f}, p::snow));
  return m;
}

Model Bollard(int) {
  Model m;
  m.Add(Cylinder({0, 0.05f, 0}, 0.85f, 0.1f, p::steel));
  m.Add(Cylinder({0, 0.55f, 0}, 0.56f, 0.9f, p::graphite));
  // The post ends at 1.0, where this sphere of the same width is centred, so the top rounds off
  // without a step.
  m.Add(Sphere({0, 1.0f, 0}, {0.56f, 0.4f, 0.56f}, p::graphite));
  m.Add(Cylinder({0, 0.8f, 0}, 0.58f, 0.14f, p::sunflower));
  return m;
}

Model Dog(int variant) {
  constexpr Rgb kMain[] = {p::woodDark, p::tangerine, p::snow};
  // One ear colour per coat, in the same order as kMain; a new coat needs an entry here as well,
  // or Pick wraps the two lists differently.
  constexpr Rgb kEars[] = {p::graphite, p::woodDark, p::woodDark};
  const Rgb fur = Pick(kMain, variant);
  Model m;
  m.Add(AlongZ(Capsule({0, 0.5f, -0.1f}, 0.5f, 0.95f, fur)));
  for (float z : {-0.4f, 0.2f}) m.AddPair(Cylinder({0.14f, 0.15f, z}, 0.14f, 0.3f, fur));
  m.Add(Ball({0, 0.7f, 0.42f}, 0.38f, fur));
  m.Add(Box({0, 0.64f, 0.64f}, {0.22f, 0.16f, 0.2f}, fur));
  // The snout ends at z = 0.74, so the ball is nearly half sunk into it.
  m.Add(Ball({0, 0.68f, 0.75f}, 0.08f, p::graphite));
  m.AddPair(Sphere({0.23f, 0.64f, 0.38f}, {0.1f, 0.3f, 0.18f}, Pick(kEars, variant)));
  m.Add(Capsule({0, 0.72f, -0.62f}, 0.1f, 0.36f, fur).Turned({-35, 0, 0}));
  m.Add(AlongZ(Cylinder({0, 0.6f, 0.28f}, 0.36f, 0.08f, p::tomato)).Turned({70, 0, 0}));
  return m;
}

Model Shrub(int variant) {
  constexpr Rgb kFlowers[] = {p::pink, p::sunflower};
  Model m;
  m.Add(Sphere({0, 0.5f, 0}, {1.3f, 1.0f, 1.3f}, p::leaf));
  m.Add(Ball({0.35f, 0.42f, 0.3f}, 0.8f, p::grass));
  m.Add(Ball({-0.35f, 0.4f, -0.35f}, 0.8f, p::leaf));
  m.Add(Ball({0.1f, 0.75f, -0.2f}, 0.66f, p::grass));
  // The points lie close to the big sphere's surface, the first at its top height of 1.0, so part
  // of each flower stays outside. Moved much further in, they would be hidden by the leaves.
  for (const glm::vec3 at : {glm::vec3{0.2f, 1.0f, 0.15f}, glm::vec3{-0.3f, 0.85f, 0.3f}, glm::vec3{0.5f, 0.75f, -0.2f}})
    m.Add(Ball(at, 0.2f, Pick(kFlowers, variant)));
  return m;
}

// Class 4.

Model Person(int variant) {
  constexpr Rgb kShirts[] = {p::ocean, p::coral, p::leaf, p::sunflower, p::plum, p::teal};
  constexpr Rgb kSkins[] = {p::peach, p::wood, p::woodDark};
  constexpr Rgb kHair[] = {p::woodDark, p::sunflower, p::graphite};
  constexpr Rgb kTrousers[] = {p::graphite, p::ocean, p::steel, p::woodDark};
  // Ties hair to skin, giving three fixed looks, while shirts and trousers cycle on their own.
  // Variant 4 wears plum and graphite with look 1. These two lists are indexed directly, without
  // Pick's clamp, so the variant must not be negative.
  const int look = variant % 3;
  // The parts:: prefix is needed, because plain Person here names this very function.
  return parts::Person({Pick(kShirts, variant), kSkins[look], kHair[look], Pick(kTrousers, variant)});
}

Model Bench(int variant) {
  constexpr Rgb kMain[] = {p::woodDark, p::leaf};
  const Rgb main = Pick(kMain, variant);
  Model m;
  // The slats cover -0.18 to 0.06 and 0.10 to 0.34, leaving a narrow gap between the boards.
  for (float z : {-0.06f, 0.22f}) m.Add(Box({0, 0.5f, z}, {2.3f, 0.08f, 0.24f}, main));
  // Tilted so that the top leans back, away from the seat.
  for (float y : {0.72f, 0.98f}) m.Add(Box({0, y, -0.36f}, {2.3f, 0.18f, 0.08f}, main).Turned({-12, 0, 0}));
  m.AddPair(Box({0.95f, 0.25f, 0.08f}, {0.12f, 0.5f, 0.7f}, p::graphite));
  m.AddPair(Box({0.95f, 0.7f, -0.42f}, {0.12f, 0.8f, 0.1f}, p::graphite));
  return m;
}

Model Bike(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::teal, p::sunflower};
  const Rgb main = Pick(kMain, variant);
  Model m;
  for (float z : {-0.7f, 0.7f}) {
    m.Add(Wheel(0, z, 0.8f, 0.16f));
    // Wheel stands its part on the floor, so a 0.3 hub would be centred at 0.15; raising it by
    // 0.25 brings it to 0.4, the tyre's centre. It is 0.02 wider than the tyre, so it shows on
    // both sides.
    m.Add(Wheel(0, z, 0.3f, 0.18f, p::steel).Moved({0, 0.25f, 0}));
  }
  m.Add(Box({0, 0.88f, 0.0f}, {0.16f, 0.16f, 1.0f}, main));
  m.Add(Box({0, 0.64f, -0.02f}, {0.16f, 0.16f, 1.0f}, main).Turned({-35, 0, 0}));
  m.Add(Box({0, 0.68f, -0.42f}, {0.16f, 0.62f, 0.16f}, main).Turned({-15, 0, 0}));
  m.Add(Box({0, 0.8f, 0.62f}, {0.14f, 0.85f, 0.14f}, main).Turned({20, 0, 0}));
  m.Add(Box({0, 1.05f, -0.48f}, {0.22f, 0.08f, 0.34f}, p::graphite));
  m.Add(Box({0, 1.28f, 0.74f}, {0.6f, 0.08f, 0.08f}, p::graphite));
  m.Add(Box({0, 1.1f, 0.92f}, {0.42f, 0.26f, 0.32f}, p::wood));
  return m;
}

Model Mailbox(int) {
  Model m;
  m.Add(Cylinder({0, 0.075f, 0}, 1.6f, 0.15f, p::graphite));
  m.Add(Cylinder({0, 0.9f, 0}, 1.2f, 1.5f, p::tomato));
  m.Add(Cylinder({0, 1.6f, 0}, 1.32f, 0.14f, p::tomato));
  // The body ends at 1.65, and the dome's lower half reaches down into it; the top comes to 2.0,
  // the row's height.
  m.Add(Sphere({0, 1.7f, 0}, {1.24f, 0.6f, 1.24f}, p::tomato));
  m.Add(Box({0, 1.38f, 0.6f}, {0.6f, 0.1f, 0.06f}, p::graphite));
  m.Add(Box({0, 1.0f, 0.6f}, {0.4f, 0.3f, 0.04f}, p::snow));
  m.Add(Cylinder({0, 0.4f, 0}, 1.22f, 0.12f, p::sunflower));
  return m;
}

Model StreetLamp(int) {
  Model m;
  m.Add(Cylinder({0, 0.2f, 0}, 0.6f, 0.4f, p::graphite));
  m.Add(Cylinder({0, 1.9f, 0}, 0.2f, 3.2f, p::graphite));
  m.Add(Box({0, 3.3f, 0}, {1.2f, 0.12f, 0.12f}, p::graphite));
  m.Add(Box({0, 3.3f, 0}, {0.12f, 0.12f, 1.2f}, p::graphite));
  // One lamp is described at z = 0.55 and carried round the post in quarter turns, landing near
  // the ends of the crossed arms, which reach 0.6. With the ball's radius of 0.25 the lamps reach
  // 0.8 each way, the row's width of 1.6.
  for (float turn : {0.0f, 90.0f, 180.0f, 270.0f}) {
    m.Add(TurnedAboutY(Ball({0, 3.15f, 0.55f}, 0.5f, p::sunflower), turn));
    m.Add(TurnedAboutY(Cone({0, 3.5f, 0.55f}, 0.5f, 0.3f, p::graphite), turn));
  }
  m.Add(Ball({0, 3.6f, 0}, 0.3f, p::sunflower));
  m.Add(Cone({0, 3.85f, 0}, 0.16f, 0.3f, p::graphite));
  return m;
}

// Class 5.

Model Tree(int variant) {
  constexpr Rgb kCrown[] = {p::leaf, p::teal, p::tangerine};
  constexpr Rgb kTop[] = {p::grass, p::leaf, p::sunflower};
  Model m;
  m.Add(Cylinder({0, 1.0f, 0}, 0.5f, 2.0f, p::woodDark));
  // Starts at 2.9 - 1.2 = 1.7, below the trunk's top at 2.0, so the crown sits on the trunk
  // without a gap.
  m.Add(Sphere({0, 2.9f, 0}, {3.0f, 2.4f, 3.0f}, Pick(kCrown, variant)));
  // The highest part: 4.1 + 0.9 = 5.0, the row's height.
  m.Add(Ball({0.3f, 4.1f, 0.2f}, 1.8f, Pick(kTop, variant)));
  m.Add(Ball({-0.7f, 3.6f, -0.5f}, 1.4f, Pick(kTop, variant)));
  m.Add(Ball({0.9f, 2.6f, -0.6f}, 1.0f, Pick(kTop, variant)));
  return m;
}

Model Kiosk(int variant) {
  constexpr Rgb kMain[] = {p::tomato, p::ocean};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 1.15f, -0.2f}, {2.8f, 2.3f, 2.2f}, main));
  // The wall's front is at z = 0.9 and the window's at 0.91, so it shows as a thin pane.
  m.Add(Box({0, 1.5f, 0.86f}, {2.2f, 0.9f, 0.1f}, p::sky));
  m.Add(Box({0, 0.95f, 1.05f}, {2.6f, 0.1f, 0.3f}, p::snow));
  for (int i = 0; i < 4; ++i) {
    // Four strips of 0.775 make 3.1, the roof's width. The first centre is half a strip in from
    // the left edge: -1.55 + 0.39 = -1.16.
    const float x = -1.16f + 0.775f * static_cast<float>(i);
    // The positive turn about x lowers the front edge, so the awning slopes towards the street.
    m.Add(Box({x, 2.25f, 1.05f}, {0.775f, 0.08f, 0.7f}, i % 2 ? p::snow : main).Turned({20, 0, 0}));
  }
  m.Add(Box({0, 2.45f, -0.2f}, {3.1f, 0.2f, 2.4f}, main));
  m.Add(Box({0, 2.8f, 0.5f}, {2.0f, 0.5f, 0.12f}, p::sunflower));
  m.Add(Box({0, 2.8f, 0.57f}, {1.4f, 0.2f, 0.02f}, main));
  return m;
}

Model PhoneBox(int) {
  Model m;
  m.Add(Box({0, 0.075f, 0}, {2.5f, 0.15f, 2.5f}, p::graphite));
  m.Add(Box({0, 1.65f, 0}, {2.3f, 3.0f, 2.3f}, p::tomato));
  // This box and the next run through the booth one way each, making windows on four sides from
  // two parts. They stand 0.02 proud, and their 1.6 width leaves 0.35 of red at each corner.
  m.Add(Box({0, 1.6f, 0}, {1.6f, 2.0f, 2.34f}, p::sky));
  m.Add(Box({0, 1.6f, 0}, {2.34f, 2.0f, 1.6f}, p::sky));
  m.Add(Box({0, 3.0f, 0}, {2.36f, 0.3f, 1.6f}, p::snow));
  m.Add(Box({0, 3.0f, 0}, {1.6f, 0.3f, 2.36f}, p::snow));
  m.Add(Box({0, 3.25f, 0}, {2.5f, 0.2f, 2.5f}, p::tomato));
  m.Add(Sphere({0, 3.35f, 0}, {2.0f, 0.5f, 2.0f}, p::tomato));
  // A hair deeper than the glass, 2.35 against 2.34, so the bar stays visible on the front and
  // back panes.
  m.Add(Box({0, 1.5f, 0}, {0.12f, 2.0f, 2.35f}, p::tomato));
  return m;
}

Model Scooter(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::teal, p::sunflower};
  const Rgb main = Pick(kMain, variant);
  Model m;
  // Centre 1.15 plus radius 0.35 is 1.5 each way, which gives the row's depth of 3.0.
  for (float z : {-1.15f, 1.15f}) m.Add(Wheel(0, z, 0.7f, 0.26f));
  m.Add(Sphere({0, 0.75f, -0.7f}, {1.0f, 0.8f, 1.4f}, main));
  m.Add(Box({0, 0.38f, 0.2f}, {0.6f, 0.16f, 1.0f}, main));
  m.Add(Box({0, 0.9f, 0.82f}, {0.8f, 1.0f, 0.22f}, main).Turned({-12, 0, 0}));
  m.Add(Sphere({0, 0.62f, 1.15f}, {0.4f, 0.3f, 0.5f}, main));
  m.Add(Box({0, 1.5f, 0.9f}, {1.2f, 0.1f, 0.12f}, p::graphite));
  m.Add(Box({0, 1.45f, 0.98f}, {0.3f, 0.2f, 0.2f}, main));
  m.Add(Ball({0, 1.38f, 1.1f}, 0.2f, p::sunflower));
  m.Add(AlongZ(Capsule({0, 1.16f, -0.55f}, 0.4f, 0.9f, p::graphite)));
  return m;
}

// Class 6.

Model Car(int variant) {
  constexpr Rgb kBodies[] = {p::tomato, p::ocean, p::leaf, p::teal, p::plum};
  // Filled in VehicleShape's field order, with glass left at its default. The body is 2.0 wide,
  // not the row's 2.2, because the wheels stand out 0.1 on each side. The negative offset puts the
  // cabin towards the back.
  return parts::Vehicle({2.0f, 4.3f, 0.25f, 1.0f, 2.0f, 1.72f, -0.3f, 0.8f, Pick(kBodies, variant)});
}

Model Taxi(int) {
  Model m = parts::Vehicle({2.0f, 4.4f, 0.25f, 1.0f, 2.3f, 1.75f, -0.2f, 0.8f, p::sunflower});
  // The sign starts at 1.745, just inside the cabin's roof at 1.75. Its z repeats the cabin offset
  // above, so change the two together.
  m.Add(Box({0, 1.87f, -0.2f}, {0.9f, 0.25f, 0.4f}, p::snow));
  m.Add(Box({0, 1.87f, -0.2f}, {0.6f, 0.1f, 0.42f}, p::graphite));
  // Only 0.01 proud on each side and shorter than the body, so it shows as a side stripe and not
  // at the ends.
  m.Add(Box({0, 0.6f, 0}, {2.02f, 0.14f, 3.2f}, p::graphite));
  return m;
}

Model Fountain(int) {
  Model m;
  m.Add(Cylinder({0, 0.3f, 0}, 4.6f, 0.6f, p::steel));
  // The basin is a solid cylinder, so the water is a thin disc at its top, showing 0.02 above it.
  m.Add(Cylinder({0, 0.6f, 0}, 4.0f, 0.04f, p::ocean));
  m.Add(Cylinder({0, 1.1f, 0}, 0.6f, 1.0f, p::steel));
  m.Add(Cylinder({0, 1.6f, 0}, 1.9f, 0.3f, p::steel));
  m.Add(Cylinder({0, 1.75f, 0}, 1.6f, 0.04f, p::sky));
  m.Add(Capsule({0, 2.15f, 0}, 0.34f, 0.9f, p::sky));
  m.Add(Cylinder({0, 0.63f, 0}, 2.6f, 0.04f, p::sky));
  // Three splashes 120 degrees apart, centred on the rim of the 2.6 disc, whose radius is 1.3.
  for (float turn : {45.0f, 165.0f, 285.0f}) m.Add(TurnedAboutY(Ball({0, 0.7f, 1.3f}, 0.3f, p::snow), turn));
  return m;
}

// Class 7.

Model Van(int variant) {
  constexpr Rgb kMain[] = {p::snow, p::sunflower, p::teal};
  const Rgb main = Pick(kMain, variant);
  // The first body is snow, on which a snow stripe would not show.
  const Rgb stripe = variant == 0 ? p::ocean : p::snow;
  Model m;
  m.Add(Box({0, 1.6f, -0.45f}, {2.7f, 2.4f, 4.7f}, main));
  // Starts at z = 1.85, inside the main box that ends at 1.9, so the bonnet joins without a seam.
  m.Add(Box({0, 1.05f, 2.3f}, {2.6f, 1.3f, 0.9f}, main));
  m.Add(Box({0, 2.15f, 1.93f}, {2.4f, 0.9f, 0.08f}, p::graphite));
  // Wider than the body, so it shows as side windows, but it stops at z = 1.85, short of the
  // front, where the windscreen is a part of its own.
  m.Add(Box({0, 2.15f, 1.35f}, {2.74f, 0.8f, 1.0f}, p::graphite));
  m.Add(Box({0, 1.3f, -0.45f}, {2.72f, 0.35f, 4.72f}, stripe));
  for (float z : {-1.8f, 1.9f}) m.AddPair(Wheel(1.3f, z, 1.0f, 0.4f));
  m.AddPair(Box({0.85f, 1.2f, 2.77f}, {0.45f, 0.25f, 0.06f}, p::sunflower));
  m.Add(Box({0, 2.9f, -1.0f}, {1.0f, 0.2f, 0.8f}, p::steel));
  return m;
}

Model Bus(int variant) {
  constexpr Rgb kMain[] = {p::sunflower, p::tomato};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 1.9f, 0}, {3.0f, 3.0f, 6.8f}, main));
  // Runs from z = -3.2 to 2.8, inside the body's 3.4 each way, so the glass shows on the sides
  // only; the windscreen is added separately.
  m.Add(Box({0, 2.5f, -0.2f}, {3.04f, 1.0f, 6.0f}, p::graphite));
  m.Add(Box({0, 2.2f, 3.42f}, {2.7f, 1.6f, 0.06f}, p::graphite));
  m.Add(Box({0, 3.5f, 0}, {2.7f, 0.2f, 6.0f}, p::snow));
  m.Add(Box({0, 3.2f, 3.43f}, {1.8f, 0.3f, 0.06f}, p::snow));
  for (float z : {-2.3f, 2.2f}) m.AddPair(Wheel(1.42f, z, 1.1f, 0.36f));
  m.AddPair(Box({1.1f, 0.95f, 3.43f}, {0.45f, 0.3f, 0.06f}, p::snow));
  // Added singly, not as a pair, so the door is on the +x side alone. It reaches x = 1.53, just
  // beyond the window band at 1.52 that it crosses.
  m.Add(Box({1.51f, 1.6f, 2.5f}, {0.04f, 2.2f, 1.0f}, p::sky));
  return m;
}

}  // namespace

void AddStreetBuilders(std::vector<Builder>& builders) {
  // The names must equal the table's, since Kinds() matches by them; the order here does not
  // matter. The list holds plain function pointers of one type, which is why kinds with a single
  // look still take an int they ignore.
  for (auto& [name, build] : std::initializer_list<std::pair<const char*, Model (*)(int)>>{
           {"can", Can},           {"bottle", Bottle},       {"leaf_pile", LeafPile},
           {"cone", TrafficCone},  {"small_sign", SmallSign}, {"cat", Cat},
           {"hydrant", Hydrant},   {"street_bin", StreetBin}, {"bollard", Bollard},
           {"dog", Dog},           {"shrub", Shrub},         {"person", Person},
           {"bench", Bench},       {"bike", Bike},           {"mailbox", Mailbox},
           {"street_lamp", StreetLamp}, {"tree", Tree},      {"kiosk", Kiosk},
           {"phone_box", PhoneBox}, {"scooter", Scooter},    {"car", Car},
           {"taxi", Taxi},         {"fountain", Fountain},   {"van", Van},
           {"bus", Bus}}) {
    // Appends, so builders already in the vector from other Add functions stay.
    builders.push_back(MakeThing(name, build));
  }
}

}  // namespace things
