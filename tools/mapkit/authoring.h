#pragma once
// The map authoring commands, as operations on scene entries (the JSON of scene_json.h): they
// prepare breakables from their child objects, point fading walls at their breakable's wall,
// and relink, limit and test-fill road paths. Content generators call them on the entries they
// build before writing the scene.

#include <string>
#include <vector>

#include "scenes/scene_json.h"

namespace mapkit {

/// The layer of collectable things.
constexpr int kPickupsLayer = 13;

using scenes::Json;

/// Marks a child entry as a piece cut by the mesh-fracturing tool (a key that AutoFill removes).
inline constexpr const char* kChunkMarker = "fractureChunk";

/// "Make From Fractured Object": the root's BreakablePickup gets the marked chunks as its pieces
/// (hidden, a fresh Pickup with dampenOnSuck, a non-kinematic body) and the last other
/// descendant as its intact model, whose box size the root's box collider takes. The root goes on
/// layer 13. False (nothing changed) when the root has no BreakablePickup.
bool AutoFill(Json& root);

/// "Make From House Walls": as AutoFill, with descendants named "...Trigger..." removed, the one
/// tagged "HouseSolidWall" as the intact model (size and centre copied) and every other one a
/// piece that pays money but never grows the vacuum.
bool AutoFillHouse(Json& root);

/// "Find wall from breakable": the FadingWall of `object` takes its BreakablePickup's fullWall.
bool FindWallFromBreakable(Json& object);

/// "Re-Link Paths": every CarNode link among the descendants of `path` becomes two-way, the
/// forward links staying first.
void RelinkPaths(Json& path);

/// "Limit Paths to 1 Link": every CarNode among the descendants keeps only its first link.
void LimitPaths(Json& path);

/// One spot of the placement walk: where a car goes and the direction it faces.
struct CarSpot {
  double x, y, z;     ///< position
  double dx, dy, dz;  ///< unit direction of the segment
};

/// The placement walk of a path whose nodes are placed by position only (no turned or scaled
/// parents between the path and its nodes): a spot every `spawnGap` of path length from the
/// injection point, carried across nodes, until the chain ends or returns to a walked node.
/// Spots within 4 units of `takenSpots` are skipped (the gap still counts).
std::vector<CarSpot> PlacementWalk(const Json& path, const std::vector<CarSpot>& takenSpots = {});

/// "Test Spawn Cars": copies of the path's first car template at each spot of the walk, under
/// its child "Test" (made when missing), turned along the road and without driving. `ids` hands
/// out the copies' ids. Returns the number placed.
int TestSpawnCars(Json& path, scenes::Ids& ids);

}  // namespace mapkit
