#pragma once
// Placing kinds of things from the library in a map: the scene entries of a swallowable thing
// (its model, a box collider from its bounds, its Pickup and a painted contact shadow) and of a
// building that breaks into its pieces.

#include "scenes/scene_json.h"
#include "things/things.h"

namespace mapkit {

/// Where and how a thing stands: position on the floor at height `y`, turned `yaw` degrees.
struct Spot {
  double x = 0, z = 0;
  double yaw = 0;
  double y = 0;
};

/// A thing of `kind` in colour `variant`. Its body starts asleep (kinematic until a vacuum
/// pulls it), so thousands of them cost the physics nothing while they wait.
scenes::Json ThingEntry(scenes::Ids& ids, const things::Kind& kind, int variant, const Spot& spot);

/// A breakable building of `kind`: the intact model and its pieces, prepared by AutoFill. Its
/// pieces are of class `pieceClass` (a class below the building's by default).
scenes::Json BuildingEntry(scenes::Ids& ids, const things::Kind& kind, const Spot& spot, int pieceClass = 0);

/// The painted shadow under a footprint: a flat box of `floorColor` 25 % darker, a hair above
/// the floor.
scenes::Json ContactShadow(scenes::Ids& ids, const modelkit::Extent& footprint, const std::string& floorColor);

}  // namespace mapkit
