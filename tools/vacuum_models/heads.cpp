// The heads: a nozzle unit with a face, shaped by its theme.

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

// The shared start: bumper, round shell, nozzle, hose socket.
HeadModel RoundHead(const Look& look, Rgb nozzle = palette::graphite, Rgb bumper = palette::steel) {
  // Heads with their own hull skip this function and must add a nozzle and a socket themselves. A
  // caller that wants another bumper colour has to name the nozzle colour too, as it comes first.
  HeadModel head;
  AddBumper(head.model, bumper);
  head.model.Add(kHeadShell.Part(look.color));
  AddNozzle(head.model, nozzle, palette::steel);
  // The socket helper returns the point for the hose. A head that adds the socket but drops this
  // result would leave hoseAttach unset by its builder.
  head.hoseAttach = AddHeadSocket(head.model, palette::graphite);
  return head;
}

// A spike along the spine at depth z, swept back.
modelkit::Part SpineSpike(float z, float diameter, float height, Rgb color) {
  // The same placing as the body's spike, but turned the other way, because the back of a head is
  // at -z. A height of 0.28 puts the middle 0.09 above the shell.
  const float base = kHeadShell.TopAt(0.0f, z);
  return Cone({0.0f, base + height * 0.5f - 0.05f, z}, diameter, height, color).Turned({-20.0f, 0.0f, 0.0f});
}

}  // namespace

HeadModel ClassicHead(const Look& look) {
  HeadModel head = RoundHead(look);
  AddShellEyes(head.model, 0.17f, 0.46f, 0.24f, palette::graphite);
  // The carrying handle across the top: the canister vacuum's own sign.
  head.model.AddPair(Cylinder({0.16f, 0.66f, -0.12f}, 0.07f, 0.12f, palette::graphite));
  // Turned about z, the bar lies across the head and reaches 0.22 to either side, past the posts
  // at 0.16. Its underside at 0.68 is below the posts' tops at 0.72, so they join.
  head.model.Add(Capsule({0.0f, 0.73f, -0.12f}, 0.1f, 0.44f, palette::graphite).Turned({0.0f, 0.0f, 90.0f}));
  return head;
}

HeadModel CatHead(const Look& look) {
  HeadModel head = RoundHead(look);
  head.model.AddPair(Cone({0.22f, 0.7f, -0.1f}, 0.26f, 0.3f, look.color).Turned({0.0f, 0.0f, -18.0f}));
  // The pink cone has the same tilt as the ear and sits 0.07 further forward. Though smaller, it
  // therefore breaks through the ear's front, by about 0.04 at its foot, and stays hidden from
  // behind.
  head.model.AddPair(Cone({0.21f, 0.7f, -0.03f}, 0.14f, 0.18f, palette::pink).Turned({0.0f, 0.0f, -18.0f}));
  // Slit pupils.
  const glm::vec3 eye = kHeadShell.FrontAt(0.17f, 0.45f) - glm::vec3(0.0f, 0.0f, 0.05f);
  // The eye centre was taken 0.05 behind the shell's front, so the balls are set into the face.
  // The pupil size is narrow in x and tall in y, which makes the slit.
  AddEyes(head.model, eye, 0.24f, palette::sunflower, palette::graphite, {0.06f, 0.16f, 0.06f});
  head.model.Add(Ball(kHeadShell.FrontAt(0.0f, 0.34f), 0.11f, palette::pink));
  return head;
}

// The box hull has no curved front to query, so the face is placed by hand against its front at z
// = 0.27.
HeadModel RobotHead(const Look& look) {
  HeadModel head;
  AddBumper(head.model, palette::graphite);
  head.model.Add(Box({0.0f, 0.31f, -0.08f}, {0.8f, 0.5f, 0.7f}, look.color));
  head.model.Add(Box({0.0f, 0.565f, -0.08f}, {0.6f, 0.04f, 0.5f}, look.hoseColor));
  AddNozzle(head.model, palette::graphite, palette::steel);
  head.hoseAttach = AddHeadSocket(head.model, palette::graphite);
  // A visor with two square lights.
  head.model.Add(Box({0.0f, 0.4f, 0.28f}, {0.66f, 0.2f, 0.06f}, palette::graphite));
  // The layers step forward: box to 0.27, visor to 0.31, lights to 0.33. Keep this order of
  // depths, or a layer vanishes inside the one before it.
  head.model.AddPair(Box({0.15f, 0.4f, 0.31f}, {0.13f, 0.11f, 0.04f}, palette::sunflower));
  head.model.Add(Cylinder({0.0f, 0.68f, -0.1f}, 0.06f, 0.24f, palette::graphite));
  head.model.Add(Ball({0.0f, 0.81f, -0.1f}, 0.16f, palette::tomato));
  head.model.AddPair(
      Cylinder({0.42f, 0.33f, -0.08f}, 0.2f, 0.06f, look.hoseColor).Turned({0.0f, 0.0f, 90.0f}));
  return head;
}

HeadModel DragonHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::graphite, palette::sunflower);
  const glm::vec3 eye = kHeadShell.FrontAt(0.17f, 0.45f) - glm::vec3(0.0f, 0.0f, 0.05f);
  AddEyes(head.model, eye, 0.22f, palette::sunflower, palette::graphite, {0.05f, 0.15f, 0.06f});
  // The three spikes stand 0.2 apart with the largest in the middle. Their radii add up to 0.17
  // and 0.16 for the two neighbouring pairs, so their feet stay separate.
  head.model.Add(SpineSpike(0.06f, 0.16f, 0.22f, look.hoseColor));
  head.model.Add(SpineSpike(-0.14f, 0.18f, 0.28f, look.hoseColor));
  head.model.Add(SpineSpike(-0.34f, 0.14f, 0.2f, look.hoseColor));
  // Horns swept back and out.
  head.model.AddPair(Cone({0.24f, 0.66f, -0.02f}, 0.1f, 0.26f, palette::snow).Turned({-35.0f, 0.0f, -25.0f}));
  // Little wings at the sides.
  head.model.AddPair(Cone({0.38f, 0.46f, -0.16f}, 0.2f, 0.2f, look.hoseColor).Turned({-20.0f, 0.0f, -65.0f}));
  return head;
}

HeadModel RocketHead(const Look& look) {
  HeadModel head;
  AddNozzle(head.model, palette::graphite, palette::steel);
  head.hoseAttach = AddHeadSocket(head.model, palette::graphite);
  head.model.Add(Cylinder({0.0f, 0.3f, -0.08f}, 0.62f, 0.56f, look.color));
  // The nose begins at y = 0.58, exactly where the hull ends, and has the same diameter of 0.62.
  // Change height or width on both, or a step or gap appears.
  head.model.Add(Cone({0.0f, 0.73f, -0.08f}, 0.62f, 0.3f, look.hoseColor));
  // Three fins: left, right and back.
  head.model.AddPair(
      Box({0.36f, 0.2f, -0.1f}, {0.12f, 0.34f, 0.28f}, look.hoseColor).Turned({0.0f, 0.0f, 12.0f}));
  head.model.Add(Box({0.0f, 0.36f, -0.4f}, {0.08f, 0.26f, 0.1f}, look.hoseColor));
  // The porthole is the face: a window with the pilot's eyes.
  head.model.Add(Cylinder({0.0f, 0.4f, 0.21f}, 0.34f, 0.06f, palette::steel).Turned({80.0f, 0.0f, 0.0f}));
  // The glass is narrower than the frame, which leaves a steel rim of 0.04, and its front at about
  // z = 0.255 lies ahead of the frame's at 0.24. With equal fronts the two discs would flicker.
  head.model.Add(Cylinder({0.0f, 0.405f, 0.235f}, 0.26f, 0.04f, palette::ocean).Turned({80.0f, 0.0f, 0.0f}));
  head.model.AddPair(Ball({0.06f, 0.42f, 0.25f}, 0.08f, palette::snow));
  return head;
}

HeadModel SharkHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::graphite, palette::snow);
  AddShellEyes(head.model, 0.22f, 0.42f, 0.17f, palette::graphite);
  // The dorsal fin: a flattened cone swept back.
  head.model.Add(Cone({0.0f, 0.74f, -0.18f}, 1.0f, 0.42f, look.color)
                     .Scaled({0.1f, 0.42f, 0.56f})
                     .Turned({-30.0f, 0.0f, 0.0f}));
  // A grin of teeth on the nozzle's front.
  for (const float x : {0.26f, 0.09f}) {
    // Two positions, mirrored, make four teeth. The half turn about x points them down, with tips
    // at y = 0.025, still above the floor.
    head.model.AddPair(Cone({x, 0.09f, 0.47f}, 0.13f, 0.13f, palette::snow)
                           .Scaled({0.13f, 0.13f, 0.06f})
                           .Turned({180.0f, 0.0f, 0.0f}));
  }
  head.model.AddPair(
      Sphere({0.38f, 0.22f, -0.1f}, {0.24f, 0.05f, 0.18f}, look.color).Turned({0.0f, 0.0f, -25.0f}));
  return head;
}

HeadModel BeeHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::graphite, palette::graphite);
  AddShellEyes(head.model, 0.17f, 0.44f, 0.24f, palette::graphite);
  head.model.Add(kHeadShell.BandAt(-0.12f, 0.14f, palette::graphite));
  head.model.Add(kHeadShell.BandAt(-0.34f, 0.12f, palette::graphite));
  head.model.AddPair(
      Cylinder({0.15f, 0.72f, 0.08f}, 0.06f, 0.24f, palette::graphite).Turned({25.0f, 0.0f, -20.0f}));
  // The knob belongs to the stalk's end: half of 0.24 along the tilted stalk leads to about (0.19,
  // 0.82, 0.13). A change of the stalk's angles or length must move the knob too.
  head.model.AddPair(Ball({0.2f, 0.84f, 0.14f}, 0.15f, palette::graphite));
  head.model.AddPair(
      Sphere({0.3f, 0.7f, -0.22f}, {0.34f, 0.05f, 0.22f}, palette::snow).Turned({0.0f, 25.0f, -30.0f}));
  return head;
}

HeadModel FrogHead(const Look& look) {
  HeadModel head;
  AddBumper(head.model, palette::leaf);
  // A flatter, wider dome than the shared shell, from y = 0 to 0.52. The shell's surface helpers
  // do not describe it, so the face uses fixed coordinates.
  head.model.Add(Sphere({0.0f, 0.26f, -0.06f}, {0.92f, 0.52f, 0.8f}, look.color));
  AddNozzle(head.model, palette::graphite, palette::steel);
  head.hoseAttach = AddHeadSocket(head.model, palette::graphite);
  // Bulging eyes on top: the frog's outline.
  head.model.AddPair(Ball({0.21f, 0.5f, 0.02f}, 0.3f, look.color));
  // The white ball reaches z = 0.19, ahead of the green bulge at 0.17, while the bulge still
  // surrounds it from behind like a lid.
  AddEyes(head.model, {0.21f, 0.56f, 0.08f}, 0.22f, palette::snow, palette::graphite, {0.11f, 0.11f, 0.07f});
  head.model.Add(Sphere({0.0f, 0.2f, 0.38f}, {0.2f, 0.05f, 0.22f}, look.hoseColor));
  head.model.AddPair(Ball({0.3f, 0.3f, 0.2f}, 0.12f, palette::pink));
  return head;
}

HeadModel PenguinHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::steel, palette::graphite);
  // A snow face with a beak.
  head.model.Add(Sphere({0.0f, 0.38f, 0.14f}, {0.72f, 0.52f, 0.46f}, palette::snow));
  // The eyes sit on the white face, not on the shell, so they are placed by hand. At this spot the
  // face's surface is near z = 0.33, and a ball of radius 0.06 around 0.32 stands out by almost
  // 0.05.
  head.model.AddPair(Ball({0.14f, 0.48f, 0.32f}, 0.12f, palette::graphite));
  head.model.Add(Cone({0.0f, 0.38f, 0.4f}, 0.18f, 0.2f, look.hoseColor).Turned({90.0f, 0.0f, 0.0f}));
  // Flippers and a tuft.
  head.model.AddPair(
      Sphere({0.41f, 0.28f, -0.08f}, {0.08f, 0.3f, 0.24f}, look.color).Turned({0.0f, 0.0f, 25.0f}));
  head.model.Add(Cone({0.0f, 0.68f, -0.08f}, 0.12f, 0.14f, look.color).Turned({-20.0f, 0.0f, 0.0f}));
  return head;
}

HeadModel UnicornHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::graphite, palette::snow);
  AddShellEyes(head.model, 0.17f, 0.45f, 0.23f, palette::graphite);
  head.model.Add(Cone({0.0f, 0.74f, 0.08f}, 0.19f, 0.34f, palette::sunflower).Turned({18.0f, 0.0f, 0.0f}));
  head.model.AddPair(Cone({0.22f, 0.67f, -0.08f}, 0.12f, 0.16f, look.color).Turned({0.0f, 0.0f, -20.0f}));
  // A mane of colours down the back.
  const std::array<Rgb, 3> mane{look.hoseColor, palette::teal, palette::sunflower};
  // The balls go to z = -0.14, -0.27 and -0.40. A step of 0.13 is less than the diameter of 0.18,
  // so they overlap into one mane, and the lookup keeps them on the shell as it falls away.
  for (std::size_t i = 0; i < mane.size(); ++i) {
    const float z = -0.14f - 0.13f * static_cast<float>(i);
    head.model.Add(Ball({0.0f, kHeadShell.TopAt(0.0f, z) + 0.02f, z}, 0.18f, mane[i]));
  }
  return head;
}

HeadModel PirateHead(const Look& look) {
  HeadModel head = RoundHead(look);
  // One eye and a patch.
  const glm::vec3 eye = kHeadShell.FrontAt(0.17f, 0.44f) - glm::vec3(0.0f, 0.0f, 0.05f);
  head.model.Add(Ball(eye, 0.24f, palette::snow));
  // The pupil is moved 0.09 forward and 0.04 up, about 0.10 from the eye's centre. With its radius
  // of 0.06 it pokes out of the eyeball, whose radius is 0.12.
  head.model.Add(Ball(eye + glm::vec3(0.0f, 0.04f, 0.09f), 0.12f, palette::graphite));
  // Multiplying by (-1, 1, 1) mirrors the eye's position, so the patch follows when the eye moves.
  // The pair helper does not fit here because the two sides differ.
  head.model.Add(
      Sphere(eye * glm::vec3(-1, 1, 1) + glm::vec3(0, 0, 0.04f), {0.22f, 0.2f, 0.08f}, palette::graphite));
  head.model.Add(kHeadShell.RingAt(0.5f, 0.1f, look.hoseColor));
  // A bicorne hat standing crosswise, with a skull on its front.
  head.model.Add(Sphere({0.0f, 0.6f, -0.08f}, {0.8f, 0.06f, 0.66f}, palette::graphite));
  head.model.Add(Sphere({0.0f, 0.68f, -0.08f}, {0.98f, 0.4f, 0.28f}, palette::graphite));
  // The hat's front at this height is at about z = 0.054, so roughly half of the skull's thickness
  // stands out of it.
  head.model.Add(Sphere({0.0f, 0.74f, 0.06f}, {0.14f, 0.14f, 0.06f}, palette::snow));
  return head;
}

HeadModel ChefHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::graphite, look.hoseColor);
  AddShellEyes(head.model, 0.16f, 0.46f, 0.22f, palette::graphite);
  // Each half is turned so its outer end rises, and its inner end reaches almost to x = 0, where
  // it meets its mirror image without a gap.
  head.model.AddPair(
      Sphere({0.1f, 0.35f, 0.34f}, {0.2f, 0.08f, 0.1f}, palette::woodDark).Turned({0.0f, 0.0f, 20.0f}));
  // The tall hat.
  head.model.Add(Cylinder({0.0f, 0.6f, -0.08f}, 0.46f, 0.06f, look.hoseColor));
  head.model.Add(Cylinder({0.0f, 0.68f, -0.08f}, 0.42f, 0.14f, palette::snow));
  // The parts of the hat overlap so that no seam opens: the band ends at 0.63 and the tube starts
  // at 0.61, the tube ends at 0.75 and the puff starts at 0.69.
  head.model.Add(Sphere({0.0f, 0.8f, -0.08f}, {0.58f, 0.22f, 0.52f}, palette::snow));
  return head;
}

HeadModel GhostHead(const Look& look) {
  HeadModel head;
  AddNozzle(head.model, look.hoseColor, palette::snow);
  head.hoseAttach = AddHeadSocket(head.model, look.hoseColor);
  head.model.Add(Sphere({0.0f, 0.42f, -0.08f}, {0.8f, 0.78f, 0.74f}, look.color));
  // A scalloped hem around the foot.
  const std::array<glm::vec2, 5> hem{
      {{0.33f, -0.2f}, {0.18f, -0.34f}, {0.0f, -0.38f}, {-0.18f, -0.34f}, {-0.33f, -0.2f}}};
  // The hem points run round the back and leave the front free for the nozzle. Radius and centre
  // height are both 0.11, so the balls just reach y = 0.
  for (const glm::vec2 at : hem) head.model.Add(Ball({at.x, 0.11f, at.y}, 0.22f, look.color));
  head.model.AddPair(Ball({0.37f, 0.13f, 0.02f}, 0.22f, look.color));
  // Big dark eyes and an open mouth.
  head.model.AddPair(Sphere({0.14f, 0.54f, 0.24f}, {0.13f, 0.2f, 0.1f}, palette::graphite));
  head.model.Add(Sphere({0.0f, 0.36f, 0.27f}, {0.14f, 0.12f, 0.08f}, look.hoseColor));
  // The wisp on top.
  head.model.Add(Cone({0.0f, 0.8f, -0.14f}, 0.26f, 0.2f, look.color).Turned({-30.0f, 0.0f, 0.0f}));
  return head;
}

HeadModel DinoHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::graphite, look.hoseColor);
  AddShellEyes(head.model, 0.17f, 0.45f, 0.23f, palette::graphite);
  // Back plates: big diamonds in two staggered rows along the spine, leaning out.
  const std::array<glm::vec3, 4> plates{
      {{0.07f, 0.1f, 0.22f}, {-0.07f, -0.06f, 0.28f}, {0.07f, -0.22f, 0.28f}, {-0.07f, -0.36f, 0.2f}}};
  // The fields of a plate are x, depth z and edge length, in that order, so plate.y is a depth and
  // plate.z a size. The lean takes its sign from x: a plate at +0.07 turns by -15 degrees and its
  // mirror row by +15, so both rows tip outward.
  for (const glm::vec3 plate : plates) {
    const float base = kHeadShell.TopAt(plate.x, plate.y);
    head.model.Add(Box({plate.x, base + plate.z * 0.3f, plate.y}, {0.06f, plate.z, plate.z}, look.hoseColor)
                       .Turned({45.0f, 0.0f, plate.x > 0.0f ? -15.0f : 15.0f}));
  }
  head.model.AddPair(Ball({0.07f, 0.36f, 0.35f}, 0.06f, palette::graphite));
  return head;
}

HeadModel AlienHead(const Look& look) {
  HeadModel head;
  AddNozzle(head.model, palette::graphite, palette::steel);
  head.hoseAttach = AddHeadSocket(head.model, palette::graphite);
  // A saucer rim around a domed head.
  head.model.Add(Cylinder({0.0f, 0.26f, 0.0f}, 0.98f, 0.07f, palette::steel));
  head.model.Add(Sphere({0.0f, 0.32f, -0.06f}, {0.68f, 0.62f, 0.66f}, look.color));
  for (const float x : {-0.38f, 0.38f}) {
    // The lamps are about 0.44 from the centre, inside the rim's radius of 0.49, and rise 0.035
    // above the disc's top.
    head.model.Add(Ball({x, 0.28f, 0.22f}, 0.1f, palette::sunflower));
  }
  // One big eye and two antennae.
  head.model.Add(Ball({0.0f, 0.42f, 0.2f}, 0.3f, palette::snow));
  head.model.Add(Ball({0.0f, 0.45f, 0.33f}, 0.14f, palette::graphite));
  head.model.AddPair(
      Cylinder({0.16f, 0.72f, -0.08f}, 0.05f, 0.3f, palette::graphite).Turned({0.0f, 0.0f, -25.0f}));
  // Half the stalk of 0.3, tilted by 25 degrees, ends near x = 0.22, y = 0.86, where the ball
  // covers it.
  head.model.AddPair(Ball({0.23f, 0.86f, -0.08f}, 0.14f, look.hoseColor));
  return head;
}

HeadModel BunnyHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::graphite, palette::snow);
  AddShellEyes(head.model, 0.17f, 0.45f, 0.23f, palette::graphite);
  // Tall ears with pink insides.
  head.model.AddPair(
      Capsule({0.14f, 0.68f, -0.12f}, 0.17f, 0.44f, look.color).Turned({-12.0f, 0.0f, -12.0f}));
  // The tilt must equal the outer ear's, or the lining would sink in at one end. Shifted forward
  // by 0.06, it stands out of the ear by about 0.02.
  head.model.AddPair(
      Capsule({0.145f, 0.69f, -0.06f}, 0.09f, 0.32f, look.hoseColor).Turned({-12.0f, 0.0f, -12.0f}));
  head.model.Add(Ball(kHeadShell.FrontAt(0.0f, 0.33f), 0.1f, look.hoseColor));
  head.model.Add(Box({0.0f, 0.23f, 0.34f}, {0.12f, 0.08f, 0.04f}, palette::snow));
  return head;
}

HeadModel KingHead(const Look& look) {
  HeadModel head = RoundHead(look, palette::graphite, palette::snow);
  AddShellEyes(head.model, 0.17f, 0.44f, 0.23f, palette::graphite);
  head.model.AddPair(
      Sphere({0.1f, 0.33f, 0.34f}, {0.2f, 0.08f, 0.1f}, palette::snow).Turned({0.0f, 0.0f, 20.0f}));
  // A tall crown with a velvet cap and an orb.
  head.model.Add(Cylinder({0.0f, 0.64f, -0.08f}, 0.48f, 0.12f, look.hoseColor));
  head.model.Add(Sphere({0.0f, 0.7f, -0.08f}, {0.4f, 0.22f, 0.4f}, palette::plum));
  for (const glm::vec2 at :
       std::array<glm::vec2, 4>{{{0.19f, 0.0f}, {-0.19f, 0.0f}, {0.0f, 0.19f}, {0.0f, -0.19f}}}) {
    // Subtracting 0.08 from the depth centres the ring of points on the crown's axis at z = -0.08.
    // The cones start at y = 0.69, 0.01 below the band's upper edge, so they grow out of it.
    head.model.Add(Cone({at.x, 0.77f, at.y - 0.08f}, 0.12f, 0.16f, look.hoseColor));
  }
  // The orb starts at 0.79, inside the velvet cap that ends at 0.81, and tops the points, which
  // end at 0.85.
  head.model.Add(Ball({0.0f, 0.84f, -0.08f}, 0.1f, look.hoseColor));
  return head;
}

}  // namespace vacuum_models
