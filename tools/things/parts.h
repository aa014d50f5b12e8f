#pragma once
// Pieces several kinds share: colour picks for variants, wheels, people, road vehicles, planes
// and the floor bands buildings are stacked from. Sizes are in model units, like the rows.

#include <cstddef>
#include <vector>

#include "modelkit/model.h"
#include "modelkit/palette.h"

namespace things::parts {

/// The colour of `variant` from a kind's list of main colours (wrapping round).
template <std::size_t N>
modelkit::Rgb Pick(const modelkit::Rgb (&colors)[N], int variant) {
  return colors[static_cast<std::size_t>(variant < 0 ? 0 : variant) % N];
}

/// A wheel turning about x, standing on the floor at (x, z).
modelkit::Part Wheel(float x, float z, float diameter, float width, modelkit::Rgb color = modelkit::palette::graphite);
/// A part's length laid along z: a cylinder, cone (apex to +z) or capsule turned a quarter about x.
modelkit::Part AlongZ(const modelkit::Part& part);
/// A part's length laid along x.
modelkit::Part AlongX(const modelkit::Part& part);

/// How a person looks: shirt, skin, hair and trousers.
struct PersonLook {
  modelkit::Rgb shirt;
  modelkit::Rgb skin;
  modelkit::Rgb hair;
  modelkit::Rgb trousers;
};
/// A person 2.6 tall (head exaggerated), arms a little out: about 1.7 across and 0.66 deep.
modelkit::Model Person(const PersonLook& look);

/// A road vehicle's body: a rounded box, a cabin with windows, wheels and lights.
struct VehicleShape {
  float width, length;        ///< the body's footprint (wheels stick out to `width` + 0.2)
  float bodyBottom, bodyTop;  ///< the body box's height band
  float cabinLength, cabinTop, cabinOffset;  ///< the cabin on the body, centred at z = cabinOffset
  float wheel;                ///< wheel diameter
  modelkit::Rgb body;
  modelkit::Rgb glass = modelkit::palette::graphite;
};
/// The body, cabin (windows as a band around it, roof in the body colour), four wheels, two
/// headlights at the front (+z) and two tail lights.
modelkit::Model Vehicle(const VehicleShape& shape);

/// An aeroplane: fuselage along z, swept wings, tail fins, engines under the wings.
struct PlaneShape {
  float length, fuselage;  ///< fuselage length and diameter
  float span, chord;       ///< wing span tip to tip and wing depth
  float sweep;             ///< wing sweep in degrees
  float tailHeight;        ///< the fin's top above the floor
  int enginesPerWing;
  modelkit::Rgb livery;    ///< fin, stripe and wing tips
};
modelkit::Model Plane(const PlaneShape& shape);

/// One floor band of a building: a wall box from `bottom` to `bottom + height`, with window
/// strips set into all four walls (a box through the building each way, proud by a hair).
modelkit::Model FloorBand(float width, float depth, float bottom, float height, modelkit::Rgb wall,
                          modelkit::Rgb glass, float windowShare = 0.45f);
/// A flat roof on top of walls of that footprint: a raised edge in `edge` and the roof inside.
modelkit::Model RoofEdge(float width, float depth, float top, modelkit::Rgb edge,
                         modelkit::Rgb roof = modelkit::palette::steel);

}  // namespace things::parts
