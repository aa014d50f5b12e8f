// The bodies: the canister dragged behind the head, in the skin's colours with an echo of its
// theme. Its +z points away from the head: the hose plugs in at -z, the cord leaves at +z.

#include <array>

#include "modelkit/palette.h"
#include "vacuum_models/theme_table.h"
#include "vacuum_models/themes.h"

namespace vacuum_models {

using modelkit::Ball;
using modelkit::Box;
using modelkit::Capsule;
using modelkit::Cone;
using modelkit::Cylinder;
using modelkit::Rgb;
using modelkit::Sphere;
namespace palette = modelkit::palette;

namespace {

// Half the shell's height above its centre, so the crown points taken from it follow along when
// the shell's centre or size changes. Crowns given as plain numbers do not.
constexpr float kCanisterTop = kBodyShell.center.y + kBodyShell.size.y * 0.5f;

// The shared start: wheels, the lying canister, the sockets; the crown on its top.
BodyModel Canister(const Look& look, Rgb socket = palette::graphite) {
  // Bodies that start here share the lying shell. Robot, pirate, chef and ghost have another hull,
  // so they add their own sockets and must set the crown themselves.
  BodyModel body;
  AddWheels(body.model, palette::graphite);
  body.model.Add(kBodyShell.Part(look.color));
  AddBodySockets(body, socket);
  // Sunk 0.02 below the top so that what sits there overlaps the shell instead of hovering.
  // Rocket, frog, penguin and bunny keep this point; the other callers overwrite it once their
  // parts are on.
  body.crown = {0.0f, kCanisterTop - 0.02f, 0.0f};
  return body;
}

// A spike along the canister's spine at depth z, swept back (+z).
modelkit::Part BackSpike(float z, float diameter, float height, Rgb color) {
  // The cone is placed by its middle, so half the height lifts its base to the shell and the 0.05
  // sinks it in, which hides the gap that the tilt would open on a curved surface. A height of 0.2
  // puts the middle 0.05 above the shell.
  const float base = kBodyShell.TopAt(0.0f, z);
  return Cone({0.0f, base + height * 0.5f - 0.05f, z}, diameter, height, color).Turned({20.0f, 0.0f, 0.0f});
}

}  // namespace

BodyModel ClassicBody(const Look& look) {
  BodyModel body = Canister(look);
  body.model.Add(Sphere({0.0f, 0.6f, 0.0f}, {0.42f, 0.1f, 0.5f}, palette::steel));
  body.model.AddPair(Cylinder({0.0f, 0.65f, 0.14f}, 0.07f, 0.1f, palette::graphite));
  // The quarter turn about x lays the capsule along z. With a diameter of 0.1 around y = 0.71 it
  // reaches up to 0.76.
  body.model.Add(Capsule({0.0f, 0.71f, 0.0f}, 0.1f, 0.4f, palette::graphite).Turned({90.0f, 0.0f, 0.0f}));
  body.model.Add(kBodyShell.BandAt(0.22f, 0.06f, palette::snow));
  // Lifted from the shell to the handle, 0.01 below its upper side at 0.76. Move it together with
  // the handle.
  body.crown = {0.0f, 0.75f, 0.0f};
  return body;
}

BodyModel CatBody(const Look& look) {
  BodyModel body = Canister(look);
  // Tabby stripes and a tail curling up at the back.
  body.model.Add(kBodyShell.BandAt(-0.1f, 0.06f, palette::woodDark));
  body.model.Add(kBodyShell.BandAt(0.1f, 0.06f, palette::woodDark));
  // The negative turn about x tips the upper end toward the head. Half the length of 0.42 then
  // rises about 0.20 and runs 0.07 forward, ending near y = 0.80, z = 0.29.
  body.model.Add(Capsule({0.0f, 0.6f, 0.36f}, 0.13f, 0.42f, look.color).Turned({-20.0f, 0.0f, 0.0f}));
  // The white tip sits on the tail's upper end as worked out from the tail's tilt, so a new angle
  // or length there needs a new centre here.
  body.model.Add(Ball({0.0f, 0.82f, 0.29f}, 0.15f, palette::snow));
  body.model.AddPair(Cone({0.17f, 0.63f, -0.22f}, 0.16f, 0.16f, look.color).Turned({0.0f, 0.0f, -15.0f}));
  body.crown = {0.0f, kCanisterTop - 0.02f, -0.04f};
  return body;
}

// A box replaces the rounded shell, so heights here are plain numbers and shell helpers such as
// TopAt and BandAt would not fit. The box spans y = 0.08 to 0.58, and the plate on it ends at
// 0.605, just above the crown.
BodyModel RobotBody(const Look& look) {
  BodyModel body;
  AddWheels(body.model, palette::graphite);
  body.model.Add(Box({0.0f, 0.33f, 0.0f}, {0.62f, 0.5f, 0.72f}, look.color));
  body.model.Add(Box({0.0f, 0.585f, 0.0f}, {0.44f, 0.04f, 0.52f}, look.hoseColor));
  AddBodySockets(body, palette::graphite);
  // Status lights on the sides and a stub antenna at the back corner.
  for (const float z : {-0.14f, 0.0f, 0.14f}) {
    // The box side is at x = 0.31 and a light spans 0.30 to 0.33, so it is rooted by 0.01 and
    // stands out by 0.02. The exact comparison with zero works because z is taken straight from
    // the list, with no arithmetic.
    body.model.AddPair(
        Box({0.315f, 0.42f, z}, {0.03f, 0.08f, 0.08f}, z == 0.0f ? palette::sunflower : palette::tomato));
  }
  body.model.Add(Cylinder({0.2f, 0.7f, 0.24f}, 0.05f, 0.22f, palette::graphite));
  // Centred 0.01 above the rod's end at 0.81, so the ball swallows the tip.
  body.model.Add(Ball({0.2f, 0.82f, 0.24f}, 0.1f, palette::sunflower));
  body.crown = {0.0f, 0.6f, -0.04f};
  return body;
}

BodyModel DragonBody(const Look& look) {
  BodyModel body = Canister(look);
  body.model.Add(BackSpike(0.08f, 0.14f, 0.2f, look.hoseColor));
  body.model.Add(BackSpike(0.24f, 0.12f, 0.16f, look.hoseColor));
  // A cone points up by default; 90 degrees about x swings its tip to +z, away from the head. The
  // tails and stingers of other bodies use the same turn.
  body.model.Add(Cone({0.0f, 0.26f, 0.36f}, 0.16f, 0.2f, look.hoseColor).Turned({90.0f, 0.0f, 0.0f}));
  // Folded wings on the sides.
  body.model.AddPair(Cone({0.34f, 0.52f, -0.02f}, 0.3f, 0.3f, look.hoseColor)
                         .Scaled({0.06f, 0.3f, 0.3f})
                         .Turned({0.0f, 0.0f, -40.0f}));
  // Moved toward the head to stay clear of the spikes: the first stands at z = 0.08 with a radius
  // of 0.07, so its foot begins near z = 0.01.
  body.crown = {0.0f, kCanisterTop - 0.02f, -0.12f};
  return body;
}

BodyModel RocketBody(const Look& look) {
  BodyModel body = Canister(look);
  // A booster: a band of windows, fins at the back and a flame.
  body.model.Add(kBodyShell.BandAt(-0.12f, 0.08f, look.hoseColor));
  body.model.AddPair(
      Box({0.33f, 0.34f, 0.22f}, {0.12f, 0.34f, 0.24f}, look.hoseColor).Turned({0.0f, 0.0f, -15.0f}));
  body.model.Add(Box({0.0f, 0.64f, 0.3f}, {0.1f, 0.2f, 0.18f}, look.hoseColor));
  // The cone runs from z = 0.35 to 0.49 with its point to the rear, so the wide end is the one
  // that meets the hull.
  body.model.Add(Cone({0.0f, 0.34f, 0.42f}, 0.24f, 0.14f, palette::tangerine).Turned({90.0f, 0.0f, 0.0f}));
  body.model.Add(Ball({0.0f, 0.46f, -0.26f}, 0.14f, palette::ocean));
  return body;
}

BodyModel SharkBody(const Look& look) {
  BodyModel body = Canister(look);
  // The pale belly spans y = 0.05 to 0.35. It shows where it swells out past the shell, so its
  // size has to be tuned against the shell's.
  body.model.Add(Sphere({0.0f, 0.2f, 0.0f}, {0.6f, 0.3f, 0.74f}, palette::snow));
  // The small x value of the scale presses the round cone into a thin blade, and the turn of 28
  // degrees leans its tip to the rear.
  body.model.Add(Cone({0.0f, 0.7f, 0.14f}, 0.3f, 0.3f, look.color)
                     .Scaled({0.07f, 0.3f, 0.3f})
                     .Turned({28.0f, 0.0f, 0.0f}));
  // The tail fin, upright at the back.
  body.model.Add(Cone({0.0f, 0.42f, 0.36f}, 0.3f, 0.34f, look.color)
                     .Scaled({0.06f, 0.34f, 0.24f})
                     .Turned({35.0f, 0.0f, 0.0f}));
  body.crown = {0.0f, kCanisterTop - 0.02f, -0.2f};
  return body;
}

BodyModel BeeBody(const Look& look) {
  BodyModel body = Canister(look);
  body.model.Add(kBodyShell.BandAt(-0.1f, 0.13f, palette::graphite));
  // This stripe covers z = 0.11 to 0.23 and the one before it -0.165 to -0.035, which leaves 0.145
  // of the skin's colour between them.
  body.model.Add(kBodyShell.BandAt(0.17f, 0.12f, palette::graphite));
  body.model.Add(Cone({0.0f, 0.3f, 0.4f}, 0.14f, 0.18f, palette::graphite).Turned({90.0f, 0.0f, 0.0f}));
  body.model.AddPair(
      Sphere({0.28f, 0.6f, 0.06f}, {0.32f, 0.05f, 0.2f}, palette::snow).Turned({0.0f, -25.0f, -25.0f}));
  body.crown = {0.0f, 0.64f, 0.0f};
  return body;
}

BodyModel FrogBody(const Look& look) {
  BodyModel body = Canister(look);
  // Folded back legs and spots.
  body.model.AddPair(Sphere({0.32f, 0.16f, 0.14f}, {0.18f, 0.26f, 0.36f}, look.color));
  // Half the height of 0.06 equals the centre's y, so the feet touch y = 0 exactly. Changing one
  // of the two numbers makes them float or sink.
  body.model.AddPair(Sphere({0.34f, 0.03f, 0.3f}, {0.2f, 0.06f, 0.16f}, look.color));
  // The surface is looked up at the same x and z where the ball goes, so both places must change
  // together. Sunk by 0.02, a ball of radius 0.055 stands out by about 0.035.
  body.model.AddPair(Ball({0.14f, kBodyShell.TopAt(0.14f, 0.18f) - 0.02f, 0.18f}, 0.11f, palette::leaf));
  body.model.Add(Ball({-0.16f, kBodyShell.TopAt(-0.16f, -0.18f) - 0.02f, -0.18f}, 0.09f, palette::leaf));
  return body;
}

BodyModel PenguinBody(const Look& look) {
  // The socket colour is passed here in place of the graphite default.
  BodyModel body = Canister(look, palette::steel);
  body.model.Add(Sphere({0.0f, 0.3f, -0.1f}, {0.6f, 0.5f, 0.64f}, palette::snow));
  body.model.AddPair(Sphere({0.12f, 0.03f, 0.38f}, {0.14f, 0.06f, 0.18f}, look.hoseColor));
  body.model.AddPair(
      Sphere({0.33f, 0.34f, 0.02f}, {0.06f, 0.3f, 0.26f}, look.color).Turned({0.0f, 0.0f, 20.0f}));
  return body;
}

BodyModel UnicornBody(const Look& look) {
  BodyModel body = Canister(look);
  // A rainbow tail at the back.
  const std::array<Rgb, 4> tail{look.hoseColor, palette::ocean, palette::teal, palette::sunflower};
  // From first to last ball the tail drops from y = 0.56 to 0.26, moves back from z = 0.29 to 0.41
  // and thins from 0.18 to 0.135. Neighbours are about 0.11 apart, less than their radii together,
  // so the tail has no gaps.
  for (std::size_t i = 0; i < tail.size(); ++i) {
    const float step = static_cast<float>(i);
    body.model.Add(Ball({0.0f, 0.56f - 0.1f * step, 0.29f + 0.04f * step}, 0.18f - 0.015f * step, tail[i]));
  }
  body.model.Add(Cone({0.0f, 0.7f, -0.2f}, 0.1f, 0.16f, palette::sunflower));
  body.crown = {0.0f, kCanisterTop - 0.02f, 0.02f};
  return body;
}

BodyModel PirateBody(const Look& look) {
  BodyModel body;
  AddWheels(body.model, palette::graphite);
  // A barrel standing upright, with iron hoops.
  body.model.Add(Cylinder({0.0f, 0.33f, 0.0f}, 0.66f, 0.58f, look.color));
  // The sphere is 0.06 wider than the cylinder and makes the barrel bulge at mid-height. At the
  // hoops, 0.2 above and below the middle, it has shrunk to a radius of about 0.22, so there the
  // cylinder is the surface and the hoops stand out 0.015 from it.
  body.model.Add(Sphere({0.0f, 0.33f, 0.0f}, {0.72f, 0.5f, 0.72f}, look.color));
  body.model.Add(Cylinder({0.0f, 0.13f, 0.0f}, 0.69f, 0.05f, palette::graphite));
  body.model.Add(Cylinder({0.0f, 0.53f, 0.0f}, 0.69f, 0.05f, palette::graphite));
  body.model.Add(Cylinder({0.0f, 0.62f, 0.0f}, 0.56f, 0.02f, palette::wood));
  AddBodySockets(body, palette::graphite);
  body.model.Add(Box({0.2f, 0.76f, 0.2f}, {0.04f, 0.3f, 0.04f}, palette::graphite));
  // The flag shares its top, 0.91, with the pole and reaches back to z = 0.20, which overlaps the
  // pole's front at 0.18 and holds the two together.
  body.model.Add(Box({0.2f, 0.84f, 0.12f}, {0.03f, 0.14f, 0.16f}, look.hoseColor));
  body.crown = {0.0f, 0.63f, -0.04f};
  return body;
}

BodyModel ChefBody(const Look& look) {
  BodyModel body;
  AddWheels(body.model, palette::graphite);
  // A cooking pot with a lid and two handles.
  body.model.Add(Cylinder({0.0f, 0.29f, 0.0f}, 0.66f, 0.5f, look.color));
  body.model.Add(Cylinder({0.0f, 0.44f, 0.0f}, 0.68f, 0.08f, look.hoseColor));
  body.model.Add(Sphere({0.0f, 0.55f, 0.0f}, {0.64f, 0.16f, 0.64f}, palette::steel));
  body.model.Add(Ball({0.0f, 0.63f, 0.0f}, 0.1f, palette::graphite));
  // The handles begin at x = 0.32, inside the pot's radius of 0.33 and the band's 0.34, so they
  // look attached. Their height lies within the band's.
  body.model.AddPair(Box({0.37f, 0.44f, 0.0f}, {0.1f, 0.06f, 0.2f}, palette::graphite));
  AddBodySockets(body, palette::graphite);
  body.crown = {0.0f, 0.66f, 0.0f};
  return body;
}

BodyModel GhostBody(const Look& look) {
  // No wheels are added: the hem takes their place at the floor.
  BodyModel body;
  body.model.Add(Sphere({0.0f, 0.38f, 0.0f}, {0.66f, 0.66f, 0.7f}, look.color));
  const std::array<glm::vec2, 6> hem{
      {{0.26f, 0.2f}, {0.0f, 0.32f}, {-0.26f, 0.2f}, {0.3f, -0.1f}, {-0.3f, -0.1f}, {0.0f, -0.26f}}};
  // The second coordinate of a hem point is a depth, used as z. Radius and centre height are both
  // 0.1, so the balls rest on y = 0.
  for (const glm::vec2 at : hem) body.model.Add(Ball({at.x, 0.1f, at.y}, 0.2f, look.color));
  AddBodySockets(body, look.hoseColor);
  body.model.Add(Sphere({0.0f, 0.5f, 0.34f}, {0.2f, 0.12f, 0.06f}, look.hoseColor));
  body.crown = {0.0f, 0.69f, 0.0f};
  return body;
}

BodyModel DinoBody(const Look& look) {
  BodyModel body = Canister(look);
  const std::array<glm::vec2, 2> plates{{{0.1f, 0.24f}, {0.28f, 0.18f}}};
  // The first number is the depth z, the second the edge length. Turned 45 degrees, an edge of
  // 0.24 has a half diagonal of 0.17; with the centre 0.072 above the shell, the lower corner is
  // buried by about 0.10 and the upper one rises 0.24.
  for (const glm::vec2 plate : plates) {
    const float base = kBodyShell.TopAt(0.0f, plate.x);
    body.model.Add(Box({0.0f, base + plate.y * 0.3f, plate.x}, {0.06f, plate.y, plate.y}, look.hoseColor)
                       .Turned({45.0f, 0.0f, 0.0f}));
  }
  body.model.Add(Cone({0.0f, 0.22f, 0.36f}, 0.2f, 0.18f, look.color).Turned({90.0f, 0.0f, 0.0f}));
  body.model.AddPair(Ball({0.2f, kBodyShell.TopAt(0.2f, -0.16f) - 0.04f, -0.16f}, 0.1f, look.hoseColor));
  body.crown = {0.0f, kCanisterTop - 0.02f, -0.2f};
  return body;
}

BodyModel AlienBody(const Look& look) {
  BodyModel body = Canister(look);
  body.model.Add(Cylinder({0.0f, 0.32f, 0.0f}, 0.8f, 0.06f, palette::steel));
  for (const glm::vec2 at :
       std::array<glm::vec2, 4>{{{0.37f, 0.0f}, {-0.37f, 0.0f}, {0.0f, 0.37f}, {0.0f, -0.37f}}}) {
    // The lamps straddle the rim: centred at 0.37 with a radius of 0.045, they reach 0.415, just
    // past the disc's edge at 0.40.
    body.model.Add(Ball({at.x, 0.34f, at.y}, 0.09f, palette::sunflower));
  }
  body.model.Add(Sphere({0.0f, 0.62f, 0.0f}, {0.36f, 0.2f, 0.36f}, palette::sky));
  body.crown = {0.0f, 0.7f, 0.0f};
  return body;
}

BodyModel BunnyBody(const Look& look) {
  BodyModel body = Canister(look);
  body.model.Add(Ball({0.0f, 0.46f, 0.32f}, 0.28f, palette::snow));
  body.model.AddPair(Sphere({0.2f, 0.04f, 0.28f}, {0.16f, 0.08f, 0.3f}, look.color));
  body.model.Add(kBodyShell.BandAt(-0.08f, 0.06f, look.hoseColor));
  return body;
}

BodyModel KingBody(const Look& look) {
  BodyModel body = Canister(look);
  // An ermine collar and a plum cape down the back.
  body.model.Add(kBodyShell.BandAt(-0.2f, 0.1f, palette::snow));
  for (const float x : {-0.16f, 0.0f, 0.16f}) {
    // The height is looked up for each x because the shell is rounded across its width. The extra
    // 0.02 lifts the spots so the collar does not swallow them.
    body.model.Add(Ball({x, kBodyShell.TopAt(x, -0.2f) + 0.02f, -0.19f}, 0.05f, palette::graphite));
  }
  // The cape starts at z = -0.22 and is still slim at the collar, about 0.12 to either side at z =
  // -0.2, so it widens behind the collar instead of covering it.
  body.model.Add(Sphere({0.0f, 0.36f, 0.1f}, {0.7f, 0.56f, 0.64f}, palette::plum));
  body.model.Add(kBodyShell.BandAt(0.38f, 0.04f, look.hoseColor));
  body.crown = {0.0f, kCanisterTop, -0.1f};
  return body;
}

}  // namespace vacuum_models
