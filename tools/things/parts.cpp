/*
 * Assembles shared models from simple solids, with the floor at y = 0, x across and +z to the
 * front. Wheel and the two Along functions orient single parts, and the vehicle and plane models
 * place those parts by proportions of the shape they are given. Changing one measure therefore
 * moves whatever is attached to it.
 */
#include "things/parts.h"

#include <cmath>
#include <glm/trigonometric.hpp>

namespace things::parts {

using namespace modelkit;

Part Wheel(float x, float z, float diameter, float width, Rgb color) {
  // The centre sits at half the diameter so that the rim touches the floor: a 0.8 wheel is centred
  // at 0.4.
  return AlongX(Cylinder({x, diameter / 2, z}, diameter, width, color));
}

// The turn takes +y to +z and leaves the part's centre where it was.
Part AlongZ(const Part& part) { return part.Turned({90, 0, 0}); }

// Minus 90 about z takes +y to +x.
Part AlongX(const Part& part) { return part.Turned({0, 0, -90}); }

Model Person(const PersonLook& look) {
  Model m;
  m.AddPair(Capsule({0.16f, 0.5f, 0}, 0.3f, 1.0f, look.trousers));
  m.AddPair(Sphere({0.16f, 0.08f, 0.06f}, {0.3f, 0.16f, 0.42f}, palette::graphite));
  m.Add(Capsule({0, 1.45f, 0}, 0.66f, 1.2f, look.shirt));
  // Arms held a little out from the body, so the top view shows a person, not a post.
  m.AddPair(Capsule({0.53f, 1.52f, 0}, 0.22f, 0.85f, look.shirt).Turned({0, 0, 32}));
  m.AddPair(Ball({0.72f, 1.23f, 0}, 0.22f, look.skin));
  m.Add(Ball({0, 2.27f, 0}, 0.6f, look.skin));
  // Reaches 2.42 + 0.18 = 2.6, just over the head's 2.57, and sets the person's full height.
  m.Add(Sphere({0, 2.42f, -0.04f}, {0.62f, 0.36f, 0.6f}, look.hair));
  return m;
}

Model Vehicle(const VehicleShape& s) {
  Model m;
  const float bodyHeight = s.bodyTop - s.bodyBottom, cabinHeight = s.cabinTop - s.bodyTop;
  m.Add(Box({0, s.bodyBottom + bodyHeight / 2, 0}, {s.width, bodyHeight, s.length}, s.body));
  m.Add(Box({0, s.bodyTop + cabinHeight / 2, s.cabinOffset}, {s.width * 0.86f, cabinHeight, s.cabinLength}, s.body));
  // Slightly wider and longer than the cabin, so the glass shows on its four sides. It covers
  // 17.5% to 72.5% of the cabin's height, leaving body colour above as the roof.
  m.Add(Box({0, s.bodyTop + cabinHeight * 0.45f, s.cabinOffset},
            {s.width * 0.88f, cabinHeight * 0.55f, s.cabinLength + 0.06f}, s.glass));
  // Leaves a quarter of a wheel between tyre and bumper: length 4.3 and wheel 0.8 give 2.15 - 0.6
  // = 1.55.
  const float axle = s.length / 2 - s.wheel * 0.75f;
  for (float z : {-axle, axle}) m.AddPair(Wheel(s.width / 2 - 0.05f, z, s.wheel, 0.3f));
  const float lights = s.bodyBottom + bodyHeight * 0.6f;
  m.AddPair(Box({s.width * 0.32f, lights, s.length / 2 + 0.03f}, {0.38f, 0.2f, 0.06f}, palette::sunflower));
  m.AddPair(Box({s.width * 0.34f, lights, -s.length / 2 - 0.03f}, {0.3f, 0.16f, 0.06f}, palette::tomato));
  return m;
}

Model Plane(const PlaneShape& s) {
  Model m;
  const float gear = s.fuselage * 0.35f, axis = gear + s.fuselage / 2;
  m.Add(AlongZ(Capsule({0, axis, 0}, s.fuselage, s.length, palette::snow)));
  m.Add(Box({0, axis, -s.length * 0.05f}, {s.fuselage * 1.03f, s.fuselage * 0.16f, s.length * 0.72f}, s.livery));
  m.Add(Box({0, axis + s.fuselage * 0.28f, s.length / 2 - s.fuselage * 0.6f},
            {s.fuselage * 0.55f, s.fuselage * 0.22f, s.fuselage * 0.35f}, palette::graphite));
  // Wings: the root at the fuselage's middle, swept back to the tips at half the span.
  const float sweep = glm::radians(s.sweep), half = s.span / 2;
  // Solves for the wing length whose outermost corner lands at half the span. With span 10, chord
  // 2 and sweep 30 it is (5 - 0.5) / 0.866 = 5.2. The sweep must stay below 90 degrees, where the
  // cosine is zero.
  const float reach = (half - s.chord / 2 * std::sin(sweep)) / std::cos(sweep);
  const float wingY = gear + s.fuselage * 0.3f, wingZ = s.length * 0.06f;
  const float thick = s.fuselage * 0.12f;
  m.AddPair(Box({reach / 2 * std::cos(sweep), wingY, wingZ - reach / 2 * std::sin(sweep)}, {reach, thick, s.chord},
                palette::steel)
                .Turned({0, s.sweep, 0}));
  for (int e = 0; e < s.enginesPerWing; ++e) {
    // A lone engine hangs at 0.4 of the wing; several go at 0.3, 0.6 and 0.9, so a fourth would be
    // past the tip.
    const float along = reach * (s.enginesPerWing == 1 ? 0.4f : 0.3f + 0.3f * static_cast<float>(e));
    const float engine = s.fuselage * 0.42f;
    m.AddPair(AlongZ(Cylinder({along * std::cos(sweep), wingY - engine * 0.55f, wingZ - along * std::sin(sweep) + s.chord * 0.25f},
                              engine, s.chord * 0.8f, palette::steel)));
  }
  // The tail: an upright fin in the livery and two small swept stabilisers.
  const float finBottom = axis + s.fuselage * 0.3f, tailZ = -s.length / 2 + s.chord * 0.45f;
  m.Add(Box({0, (finBottom + s.tailHeight) / 2, tailZ}, {s.fuselage * 0.14f, s.tailHeight - finBottom, s.chord * 0.7f}, s.livery));
  const float stab = s.span * 0.16f;
  m.AddPair(Box({stab / 2 + s.fuselage * 0.2f, axis, tailZ - stab * 0.15f}, {stab, thick, s.chord * 0.45f}, s.livery)
                .Turned({0, s.sweep, 0}));
  // A little taller than the gap under the fuselage, so the nose wheel meets the belly.
  const float wheel = gear + s.fuselage * 0.05f;
  m.Add(Wheel(0, s.length / 2 - s.fuselage * 1.1f, wheel, s.fuselage * 0.2f));
  m.AddPair(Wheel(s.fuselage * 0.4f, wingZ - s.chord * 0.3f, wheel, s.fuselage * 0.25f));
  return m;
}

Model FloorBand(float width, float depth, float bottom, float height, Rgb wall, Rgb glass, float windowShare) {
  Model m;
  m.Add(Box({0, bottom + height / 2, 0}, {width, height, depth}, wall));
  const float y = bottom + height * 0.55f, tall = height * windowShare;
  // Half a unit of wall stays at each corner and the glass stands 0.04 proud, so width and depth
  // must exceed 1. Centred at 55% of the height, a windowShare above 0.9 would pass the band's
  // top.
  m.Add(Box({0, y, 0}, {width - 1.0f, tall, depth + 0.08f}, glass));
  m.Add(Box({0, y, 0}, {width + 0.08f, tall, depth - 1.0f}, glass));
  return m;
}

Model RoofEdge(float width, float depth, float top, Rgb edge, Rgb roof) {
  Model m;
  m.Add(Box({0, top + 0.05f, 0}, {width, 0.1f, depth}, roof));
  constexpr float kRim = 0.3f, kTall = 0.5f;
  // These two edges run through the corners; the side edges are shorter by kRim and fit between
  // them without overlap.
  for (float z : {-depth / 2, depth / 2}) m.Add(Box({0, top + kTall / 2, z}, {width + kRim, kTall, kRim}, edge));
  m.AddPair(Box({width / 2, top + kTall / 2, 0}, {kRim, kTall, depth - kRim}, edge));
  return m;
}

}  // namespace things::parts
