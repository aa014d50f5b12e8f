#pragma once
// The airport map: a larger field of runways, taxiways with their traffic, terminals, hangars
// and planes, bought from the menu once the city has paid for it.

#include "scenes/scene_json.h"

namespace mapkit {

/// The scene file's JSON.
scenes::Json AirportMap();

}  // namespace mapkit
