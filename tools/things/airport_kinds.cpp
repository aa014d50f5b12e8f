// The airport's things: what travellers drop, the ground vehicles and the planes.

#include <cmath>
#include <glm/trigonometric.hpp>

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

// Class 1.

Model Ticket(int variant) {
  // Only the main part takes the variant's colour. It runs from z -0.13 to 0.21 and the stub from
  // -0.21 to -0.13, so the steel line at -0.13 covers the seam where they meet.
  constexpr Rgb kMain[] = {p::sunflower, p::ocean};
  Model m;
  m.Add(Box({0, 0.02f, 0.04f}, {0.3f, 0.04f, 0.34f}, Pick(kMain, variant)));
  m.Add(Box({0, 0.02f, -0.17f}, {0.3f, 0.04f, 0.08f}, p::snow));
  m.Add(Box({0, 0.045f, -0.13f}, {0.3f, 0.01f, 0.02f}, p::steel));
  // The markings span y 0.04 to 0.05, on top of the ticket. Sunk level with its face they would
  // flicker against it.
  m.Add(Box({-0.04f, 0.045f, 0.08f}, {0.16f, 0.01f, 0.14f}, p::snow));
  m.Add(Box({0.08f, 0.045f, -0.17f}, {0.1f, 0.01f, 0.05f}, p::graphite));
  return m;
}

Model PaperCup(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::teal};
  Model m;
  m.Add(Cylinder({0, 0.18f, 0}, 0.26f, 0.36f, Pick(kMain, variant)));
  // The sleeve is 0.01 wider than the cup, because two walls of equal width would coincide and
  // fight for the same pixels.
  m.Add(Cylinder({0, 0.17f, 0}, 0.27f, 0.12f, p::wood));
  m.Add(Cylinder({0, 0.38f, 0}, 0.3f, 0.04f, p::snow));
  m.Add(Box({0.07f, 0.4f, 0}, {0.05f, 0.01f, 0.03f}, p::graphite));
  return m;
}

// Class 2.

Model Bag(int variant) {
  constexpr Rgb kMain[] = {p::plum, p::teal, p::coral};
  const Rgb main = Pick(kMain, variant);
  Model m;
  // A capsule 0.45 thick centred at 0.225 just touches the floor, so thickness and centre height
  // must change together.
  m.Add(AlongX(Capsule({0, 0.225f, 0}, 0.45f, 0.75f, main)));
  m.AddPair(AlongX(Cylinder({0.2f, 0.225f, 0}, 0.46f, 0.06f, p::snow)));
  m.Add(Box({0, 0.53f, 0}, {0.34f, 0.05f, 0.07f}, p::graphite));
  // The posts start at 0.43, inside the bag, and end at 0.53, inside the grip, so no gap shows at
  // either end.
  m.AddPair(Box({0.15f, 0.48f, 0}, {0.05f, 0.1f, 0.07f}, p::graphite));
  m.Add(Box({0, 0.45f, 0}, {0.3f, 0.02f, 0.04f}, p::snow));
  return m;
}

// Class 3.

Model Suitcase(int variant) {
  constexpr Rgb kMain[] = {p::plum, p::ocean, p::coral, p::leaf};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 0.62f, 0}, {0.96f, 1.0f, 0.46f}, main));
  m.AddPair(Box({0.22f, 0.62f, 0}, {0.1f, 1.0f, 0.5f}, p::snow));
  // The posts rise from the shell's top at 1.12 to 1.28 and the grip begins at 1.24, so the two
  // overlap.
  m.AddPair(Box({0.2f, 1.2f, -0.12f}, {0.06f, 0.16f, 0.06f}, p::steel));
  m.Add(Box({0, 1.27f, -0.12f}, {0.5f, 0.06f, 0.08f}, p::graphite));
  for (float z : {-0.15f, 0.15f}) m.AddPair(Wheel(0.36f, z, 0.14f, 0.08f));
  m.Add(Box({-0.3f, 0.95f, 0.25f}, {0.14f, 0.2f, 0.03f}, p::sunflower));
  return m;
}

// A suitcase lying flat: the shell, its handle and a strap round it.
void AddFlatCase(Model& m, glm::vec3 at, glm::vec3 size, float turn, Rgb color) {
  // The case is built standing on y 0 and then placed whole, so `at.y` is the height of its
  // underside and the turn swings strap and handle along with the shell.
  Model one;
  one.Add(Box({0, size.y / 2, 0}, size, color));
  // Raising the centre by half of the extra 0.01 keeps the strap's underside at 0: on a case 0.45
  // high it spans 0 to 0.46, proud on top but not below.
  one.Add(Box({0, size.y / 2 + 0.005f, 0}, {size.x * 0.12f, size.y + 0.01f, size.z + 0.02f}, p::snow));
  one.Add(Box({0, size.y * 0.6f, size.z / 2 + 0.04f}, {size.x * 0.35f, 0.06f, 0.08f}, p::graphite));
  m.Append(one, at, turn);
}

// The heights are stacked by hand: the second case starts at 0.45 and the third at 0.45 + 0.4 =
// 0.85. A new height for one case has to be carried into what lies above it.
Model SuitcasePile(int) {
  Model m;
  AddFlatCase(m, {0, 0, 0.0f}, {1.45f, 0.45f, 1.25f}, 0, p::plum);
  AddFlatCase(m, {0.05f, 0.45f, 0.0f}, {1.15f, 0.4f, 0.85f}, 18, p::ocean);
  AddFlatCase(m, {-0.05f, 0.85f, 0.0f}, {0.9f, 0.34f, 0.65f}, -12, p::sunflower);
  // After the move the bag is centred at 1.22 and spans 1.04 to 1.4, so it lies pressed into the
  // top case, whose shell ends at 1.19.
  m.Add(AlongX(Capsule({0.05f, 1.4f, 0}, 0.36f, 0.6f, p::coral)).Moved({0, -0.18f, 0}));
  return m;
}

// Class 4.

Model Traveller(int variant) {
  constexpr Rgb kShirts[] = {p::teal, p::tangerine, p::pink, p::ocean};
  constexpr Rgb kSkins[] = {p::wood, p::peach, p::woodDark, p::peach};
  constexpr Rgb kHair[] = {p::graphite, p::tangerine, p::graphite, p::woodDark};
  // Skin and hair share one index so that they stay matched: variant 5 gives look 1, peach with
  // tangerine hair. The variant must not be negative, as the remainder would then be negative too.
  const int look = variant % 4;
  Model m = parts::Person({Pick(kShirts, variant), kSkins[look], kHair[look], p::steel});
  m.Add(Box({0, 1.5f, -0.38f}, {0.56f, 0.72f, 0.16f}, p::sunflower));
  m.AddPair(Box({0.2f, 1.6f, -0.05f}, {0.08f, 0.8f, 0.68f}, p::woodDark));
  m.Add(AlongX(Capsule({0, 1.98f, 0}, 0.22f, 0.7f, p::plum)));
  return m;
}

Model LuggageCart(int variant) {
  constexpr Rgb kMain[] = {p::sunflower, p::teal};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 0.35f, 0.1f}, {1.3f, 0.12f, 2.0f}, p::steel));
  for (float z : {-0.7f, 0.8f}) m.AddPair(Wheel(0.55f, z, 0.3f, 0.14f));
  m.AddPair(Box({0.62f, 0.95f, -0.95f}, {0.1f, 1.2f, 0.1f}, main));
  m.Add(Box({0, 1.55f, -1.0f}, {1.5f, 0.1f, 0.14f}, main));
  m.Add(Box({0, 0.85f, 1.12f}, {1.3f, 0.9f, 0.08f}, main));
  // Both cases start at 0.4, just under the deck's top at 0.41, and the bag above sinks 0.04 into
  // the taller one, so the load shows no gaps.
  m.Add(Box({0, 0.8f, 0.35f}, {1.1f, 0.8f, 0.7f}, p::ocean));
  m.Add(Box({0, 0.7f, -0.45f}, {1.0f, 0.6f, 0.6f}, p::plum));
  m.Add(AlongX(Capsule({0, 1.34f, 0.3f}, 0.36f, 0.9f, p::coral)));
  return m;
}

// Class 5.

Model Tug(int variant) {
  constexpr Rgb kMain[] = {p::sunflower, p::tangerine};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(Box({0, 0.65f, 0.1f}, {2.0f, 0.8f, 2.8f}, main));
  for (float z : {-0.9f, 1.0f}) m.AddPair(Wheel(0.95f, z, 0.8f, 0.3f));
  m.Add(Box({0, 1.2f, -0.45f}, {0.8f, 0.3f, 0.6f}, p::graphite));
  // The roof posts span 1.0 to 1.9: 0.05 of each is inside the body and the top meets the
  // underside of the roof.
  m.AddPair(Box({0.85f, 1.45f, -0.45f}, {0.1f, 0.9f, 0.1f}, p::graphite));
  m.AddPair(Box({0.85f, 1.45f, 0.55f}, {0.1f, 0.9f, 0.1f}, p::graphite));
  m.Add(Box({0, 1.95f, 0.05f}, {1.9f, 0.1f, 1.4f}, main));
  m.Add(Cylinder({0.6f, 2.07f, 0.5f}, 0.2f, 0.14f, p::tomato));
  m.Add(Box({0, 0.45f, -1.4f}, {0.4f, 0.2f, 0.2f}, p::graphite));
  m.Add(Box({0, 0.5f, 1.52f}, {1.9f, 0.3f, 0.06f}, p::graphite));
  return m;
}

Model StairTruck(int) {
  Model m;
  m.Add(Box({0, 0.6f, 0}, {2.1f, 0.5f, 3.2f}, p::snow));
  m.Add(Box({0, 1.3f, 1.15f}, {2.1f, 0.9f, 0.9f}, p::snow));
  m.Add(Box({0, 1.45f, 1.61f}, {1.9f, 0.45f, 0.04f}, p::graphite));
  for (float z : {-1.05f, 1.05f}) m.AddPair(Wheel(1.0f, z, 0.7f, 0.3f));
  // The stairs: a slab rising to the front with treads on it, a landing and two hand rails.
  constexpr float kRise = 35.0f;
  // `along` is the unit vector up the slope. The sine and cosine need radians, while the turns
  // below take the same angle in degrees.
  const glm::vec3 slab{0, 1.85f, -0.35f}, along{0, std::sin(glm::radians(kRise)), std::cos(glm::radians(kRise))};
  m.Add(Box(slab, {1.3f, 0.2f, 2.9f}, p::sunflower).Turned({-kRise, 0, 0}));
  // `t` is the distance up the slope from the slab's middle: 0.95 puts a tread at y 1.85 + 0.54 +
  // 0.15 = 2.54 and z 0.43. The treads are not turned, so they stay level.
  for (float t : {-1.0f, -0.35f, 0.3f, 0.95f}) m.Add(Box(slab + along * t + glm::vec3(0, 0.15f, 0), {1.2f, 0.1f, 0.3f}, p::snow));
  m.Add(Box({0, 2.85f, 1.0f}, {1.4f, 0.16f, 0.7f}, p::sunflower));
  // The rails share the slab's length and turn, which keeps them parallel to it when kRise
  // changes. The landing above is placed by hand and does not follow.
  m.AddPair(Box(slab + glm::vec3(0.66f, 0.3f, 0), {0.1f, 0.5f, 2.9f}, p::steel).Turned({-kRise, 0, 0}));
  return m;
}

// Class 6.

Model FuelTruck(int) {
  Model m;
  m.Add(Box({0, 0.5f, 0}, {2.4f, 0.3f, 4.6f}, p::graphite));
  m.Add(Box({0, 1.5f, 1.75f}, {2.5f, 2.0f, 1.1f}, p::snow));
  m.Add(Box({0, 2.0f, 2.31f}, {2.2f, 0.7f, 0.04f}, p::graphite));
  m.Add(AlongZ(Capsule({0, 1.65f, -0.65f}, 2.4f, 3.4f, p::sunflower)));
  m.Add(AlongZ(Cylinder({0, 1.65f, -0.65f}, 2.44f, 0.4f, p::tomato)));
  m.Add(Box({0, 2.93f, -0.65f}, {0.5f, 0.14f, 2.6f}, p::steel));
  // The two rear axles are 0.9 apart, the same as the wheel size, so larger wheels would run into
  // each other.
  for (float z : {-1.7f, -0.8f, 1.6f}) m.AddPair(Wheel(1.25f, z, 0.9f, 0.3f));
  m.AddPair(Box({0.85f, 1.0f, 2.33f}, {0.4f, 0.22f, 0.04f}, p::sunflower));
  return m;
}

Model ShuttleCar(int variant) {
  constexpr Rgb kMain[] = {p::teal, p::ocean};
  // The values are matched by position, so their order matters. The box on the roof starts at 2.34
  // - 0.06 = 2.28, the sixth value here; change both together.
  Model m = parts::Vehicle({2.4f, 4.6f, 0.3f, 1.0f, 4.2f, 2.28f, -0.1f, 0.8f, Pick(kMain, variant), p::sky});
  m.Add(Box({0, 2.34f, -0.8f}, {1.0f, 0.12f, 1.2f}, p::snow));
  m.Add(Box({0, 1.0f, 2.33f}, {1.6f, 0.16f, 0.04f}, p::snow));
  return m;
}

// Class 7 to 9: planes.

Model SmallPlane(int variant) {
  constexpr Rgb kMain[] = {p::coral, p::ocean, p::sunflower};
  const Rgb main = Pick(kMain, variant);
  Model m;
  m.Add(AlongZ(Capsule({0, 1.05f, 0}, 1.1f, 5.4f, p::snow)));
  m.Add(Box({0, 1.05f, -0.2f}, {1.13f, 0.2f, 4.0f}, main));
  m.Add(Box({0, 1.55f, 1.3f}, {0.8f, 0.35f, 0.9f}, p::sky));
  // One box makes both wings. It spans y 1.67 to 1.83, above the fuselage top at 1.6, and is held
  // by the cabin box, which reaches 1.725.
  m.Add(Box({0, 1.75f, 0.8f}, {7.0f, 0.16f, 1.2f}, main));
  m.AddPair(Box({3.2f, 1.76f, 0.8f}, {0.6f, 0.18f, 1.22f}, p::snow));
  m.Add(Box({0, 1.15f, -2.45f}, {2.4f, 0.12f, 0.7f}, main));
  m.Add(Box({0, 1.95f, -2.45f}, {0.14f, 1.2f, 0.8f}, main));
  m.Add(AlongZ(Cone({0, 1.05f, 2.85f}, 0.5f, 0.3f, p::sunflower)));
  m.Add(Box({0, 1.05f, 2.95f}, {0.2f, 1.7f, 0.08f}, p::graphite));
  // The nose wheel is on the centre line, so it is added once; a mirrored pair at x 0 would put
  // two wheels in one place.
  m.Add(Wheel(0, 1.9f, 0.45f, 0.16f));
  m.AddPair(Wheel(0.7f, 0.4f, 0.5f, 0.2f));
  return m;
}

Model Jet(int variant) {
  constexpr Rgb kMain[] = {p::ocean, p::coral};
  return parts::Plane({9.5f, 1.6f, 10.0f, 1.9f, 25.0f, 4.0f, 1, Pick(kMain, variant)});
}

Model JumboJet(int) {
  constexpr float kFuselage = 2.3f;
  Model m = parts::Plane({12.0f, kFuselage, 12.0f, 2.5f, 30.0f, 6.0f, 2, p::plum});
  // This puts the fuselage's underside 0.35 of its diameter above the ground: 0.805 + 1.15 =
  // 1.955. The upper deck then tops out at 3.505, 0.4 above the fuselage.
  const float axis = kFuselage * 0.35f + kFuselage / 2;
  m.Add(AlongZ(Capsule({0, axis + 0.75f, 2.6f}, 1.6f, 4.4f, p::snow)));
  return m;
}

}  // namespace

// Appends to the list without clearing it or looking for duplicates. Models that have no variants
// still take an int, so that all fit the one function pointer type.
void AddAirportBuilders(std::vector<Builder>& builders) {
  for (auto& [name, build] : std::initializer_list<std::pair<const char*, Model (*)(int)>>{
           {"ticket", Ticket},         {"paper_cup", PaperCup},
           {"bag", Bag},               {"suitcase", Suitcase},
           {"suitcase_pile", SuitcasePile}, {"traveller", Traveller},
           {"luggage_cart", LuggageCart}, {"tug", Tug},
           {"stair_truck", StairTruck}, {"fuel_truck", FuelTruck},
           {"shuttle_car", ShuttleCar}, {"small_plane", SmallPlane},
           {"jet", Jet},               {"jumbo_jet", JumboJet}}) {
    builders.push_back(MakeThing(name, build));
  }
}

}  // namespace things
