#pragma once
// The airport's traffic: four closed loops of road nodes, each with its own vehicles (tugs and
// fuel trucks on the apron, shuttles on the taxiway, tugs in the baggage yard, cars, taxis,
// vans and buses on the landside road), and the strips of road under them, which the layout
// keeps clear of things.

#include <vector>

#include "mapkit/airport_kit.h"

namespace mapkit::airport {

/// The field spans -kFieldHalf..kFieldHalf on x and z.
constexpr double kFieldHalf = 160.0;

/// One loop: a rectangle of lanes driven round, its road width and its vehicles.
struct Loop {
  const char* name;
  Area lanes;  ///< the rectangle the cars drive round (its corners are the nodes)
  double width;
  std::vector<const char*> vehicles;
  double speed;
  double gap;
};

/// Every loop of the field.
const std::vector<Loop>& Loops();

/// The road strips under one loop's four sides.
std::vector<Area> RoadStrips(const Loop& loop);
std::vector<Area> ApronRoadStrips();
std::vector<Area> BaggageRoadStrips();
std::vector<Area> LandsideRoadStrips();
/// The taxiway: one strip under both of its lanes.
Area TaxiwayStrip();

/// The "Traffic" entry: every loop as a CarPath with its nodes, templates and "Cars" holder.
Json Traffic(Ids& ids);

}  // namespace mapkit::airport
