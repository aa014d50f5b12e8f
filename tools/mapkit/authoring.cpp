/*
 * Completes partly authored scene trees by editing their JSON in place. One half wires breakable
 * things: it sorts a root's descendants into intact model and pieces, readies both and writes
 * their ids into the root's component. The other half serves car paths: it adds or trims links
 * between nodes, walks the first links to find evenly spaced spots and can put test cars on them.
 * Adding a component or child can move the array it joins, so pointers into the tree must be
 * looked up again, or the data copied, after such a step.
 */
#include "mapkit/authoring.h"

#include <cmath>

#include "mapkit/json_tree.h"

namespace mapkit {

namespace {

constexpr double kClearRadius = 4.0;

// Accepts a vector or a single number, which goes to all three axes: 2 becomes (2, 2, 2). Anything
// else, including a missing value passed as null, gives the fallback.
Json Vec(const Json& value, double fallback) {
  if (value.is_array() && value.size() == 3) return value;
  if (value.is_number()) return scenes::V3(value.get<double>(), value.get<double>(), value.get<double>());
  return scenes::V3(fallback, fallback, fallback);
}

// The root's box takes the intact model's box, measured in the root's own units: the model's
// collider size times its scale, centred where the model's collider sits.
void FitRootBox(Json& root, Json& model, bool withCentre) {
  // With size 2, scale 3, centre 0.5 and position 1 on an axis, the root's box gets size 6 and, if
  // asked for, centre 1 + 0.5 * 3 = 2.5.
  Json& own = EnsureComponent(model, "BoxCollider");
  const Json size = Vec(own.value("size", Json()), 1.0);
  const Json centre = Vec(own.value("center", Json()), 0.0);
  const Json scale = Vec(model.value("scale", Json()), 1.0);
  const Json position = Vec(model.value("position", Json()), 0.0);
  Json& box = EnsureComponent(root, "BoxCollider");
  box["size"] = scenes::V3(size[0].get<double>() * scale[0].get<double>(),
                           size[1].get<double>() * scale[1].get<double>(),
                           size[2].get<double>() * scale[2].get<double>());
  if (withCentre) {
    box["center"] = scenes::V3(position[0].get<double>() + centre[0].get<double>() * scale[0].get<double>(),
                               position[1].get<double>() + centre[1].get<double>() * scale[1].get<double>(),
                               position[2].get<double>() + centre[2].get<double>() * scale[2].get<double>());
  }
}

// Leaves the piece inactive but ready to be picked up once it is switched on. An existing Pickup
// is removed first, so the new one replaces it instead of standing beside it.
void MakePiece(Json& piece, const Json& pieceSize, bool houseWall) {
  piece["active"] = false;
  if (Json* renderer = FindComponent(piece, "MeshRenderer")) renderer->erase("enabled");
  RemoveComponents(piece, "Pickup");
  Json fields{{"size", pieceSize}, {"dampenOnSuck", true}};
  if (houseWall) {
    fields["forceOnePoint"] = true;
    fields["dontCountTowardSizeUp"] = true;
  }
  scenes::Add(piece, scenes::Component("Pickup", fields));
  if (Json* body = FindComponent(piece, "Rigidbody")) (*body)["isKinematic"] = false;
}

// Returns null and leaves the root untouched if it has no BreakablePickup; both fill methods then
// report false.
Json* PrepareRoot(Json& root) {
  Json* breakable = FindComponent(root, "BreakablePickup");
  if (!breakable) return nullptr;
  (*breakable)["brokenWall"] = Json::array();
  EnsureComponent(root, "BoxCollider");
  root["layer"] = kPickupsLayer;
  return FindComponent(root, "BreakablePickup");  // the list may have moved with an added component
}

void RemoveTriggers(Json& object) {
  if (!object.contains("children")) return;
  Json kept = Json::array();
  for (Json& child : object["children"]) {
    // The match is on any part of the name, and it drops the child together with everything below
    // it.
    if (child.value("name", "").find("Trigger") != std::string::npos) continue;
    RemoveTriggers(child);
    kept.push_back(std::move(child));
  }
  object["children"] = std::move(kept);
}

}  // namespace

// Descendants carrying the chunk marker become pieces; any other is taken for the intact model,
// and if there are several the last one visited supplies fullWall and the box size. The marker is
// erased along the way, so this must run only once on a tree: a second run would take the pieces
// for intact models.
bool AutoFill(Json& root) {
  Json* breakable = PrepareRoot(root);
  if (!breakable) return false;
  const Json pieceSize = breakable->value("pieceSize", Json(1));
  Json pieces = Json::array();
  Json fullWall;
  ForEachDescendant(root, [&](Json& child) {
    if (child.value(kChunkMarker, false)) {
      pieces.push_back(scenes::Ref(child["id"].get<int>()));
      MakePiece(child, pieceSize, false);
      child.erase(kChunkMarker);
      return;
    }
    fullWall = scenes::Ref(child["id"].get<int>());
    child["active"] = true;
    FitRootBox(root, child, false);
  });
  breakable = FindComponent(root, "BreakablePickup");
  (*breakable)["brokenWall"] = std::move(pieces);
  // Without an intact model, a fullWall reference already on the root stays as it was.
  if (!fullWall.is_null()) (*breakable)["fullWall"] = fullWall;
  return true;
}

bool AutoFillHouse(Json& root) {
  if (!PrepareRoot(root)) return false;
  // Must come before the walk below, which would otherwise turn the triggers into pieces, since it
  // takes every descendant without the solid wall's tag for one.
  RemoveTriggers(root);
  const Json pieceSize = FindComponent(root, "BreakablePickup")->value("pieceSize", Json(1));
  Json pieces = Json::array();
  Json fullWall;
  ForEachDescendant(root, [&](Json& child) {
    if (child.value("tag", "") == "HouseSolidWall") {
      fullWall = scenes::Ref(child["id"].get<int>());
      child["active"] = true;
      FitRootBox(root, child, true);
      return;
    }
    pieces.push_back(scenes::Ref(child["id"].get<int>()));
    MakePiece(child, pieceSize, true);
  });
  Json* breakable = FindComponent(root, "BreakablePickup");
  (*breakable)["brokenWall"] = std::move(pieces);
  if (!fullWall.is_null()) (*breakable)["fullWall"] = fullWall;
  return true;
}

// Copies a reference that must already be there, so where AutoFill or AutoFillHouse is to supply
// it, run that first.
bool FindWallFromBreakable(Json& object) {
  const Json* breakable = FindComponent(object, "BreakablePickup");
  Json* wall = FindComponent(object, "FadingWall");
  if (!breakable || !wall || !breakable->contains("fullWall")) return false;
  (*wall)["fullWall"] = (*breakable)["fullWall"];
  return true;
}

namespace {

void ForEachNode(Json& path, const std::function<void(Json& node, Json& component)>& visit) {
  ForEachDescendant(path, [&](Json& child) {
    if (child.value("active", true) == false) return;
    if (Json* node = FindComponent(child, "CarNode")) visit(child, *node);
  });
}

// Gives -1 for anything that is not a reference, which the callers pass to FindById and treat as
// no node found.
int RefId(const Json& ref) {
  return ref.is_object() ? ref.value("ref", -1) : -1;
}

}  // namespace

// Makes links two-way: for a link from n to m, m gets one back to n unless it has it already. Back
// links go at the end, so a node that had links keeps its first one, the one PlacementWalk follows
// and LimitPaths keeps.
void RelinkPaths(Json& path) {
  ForEachNode(path, [&](Json& n, Json& nNode) {
    if (!nNode.contains("links")) return;
    const int nId = n["id"].get<int>();
    const Json forward = nNode["links"];
    for (const Json& link : forward) {
      Json* m = FindById(path, RefId(link));
      Json* mNode = m ? FindComponent(*m, "CarNode") : nullptr;
      if (!mNode) continue;
      Json& back = (*mNode)["links"];
      if (back.is_null()) back = Json::array();
      bool present = false;
      for (const Json& existing : back) present = present || RefId(existing) == nId;
      if (!present) back.push_back(scenes::Ref(nId, "CarNode"));
    }
  });
}

void LimitPaths(Json& path) {
  ForEachNode(path, [](Json&, Json& node) {
    if (node.contains("links") && node["links"].size() > 1) {
      Json first = node["links"][0];
      node["links"] = Json::array({first});
    }
  });
}

// Follows first links from the injection point until a node repeats or a link leads nowhere, so a
// closed loop is walked once, closing side included. The first spot lies one gap after the start.
// On the baggage loop, with a gap of 14 and a first side of 44, spots fall at 14, 28 and 42; the 2
// left over carry on, so the next side's first spot is 12 along.
std::vector<CarSpot> PlacementWalk(const Json& path, const std::vector<CarSpot>& takenSpots) {
  std::vector<CarSpot> spots;
  const Json* component = FindComponent(path, "CarPath");
  if (!component || !component->contains("injectionPoint")) return spots;
  const double gap = component->value("spawnGap", 10.0);
  // A gap of zero would make the inner loop step on the spot forever.
  if (gap <= 0.0) return spots;
  double px = 0, py = 0, pz = 0;
  PositionOf(path, px, py, pz);
  auto worldOf = [&](const Json& node, double& x, double& y, double& z) {
    PositionOf(node, x, y, z);
    x += px;
    y += py;
    z += pz;
  };
  auto taken = [&](double x, double y, double z) {
    for (const CarSpot& s : takenSpots) {
      if (std::hypot(s.x - x, s.y - y, s.z - z) < kClearRadius) return true;
    }
    return false;
  };

  std::vector<int> visited;
  const Json* node = FindById(path, RefId((*component)["injectionPoint"]));
  double carried = 0.0;
  while (node) {
    const Json* carNode = FindComponent(*node, "CarNode");
    if (!carNode || !carNode->contains("links") || (*carNode)["links"].empty()) break;
    const int id = (*node)["id"].get<int>();
    if (std::find(visited.begin(), visited.end(), id) != visited.end()) break;
    const Json* next = FindById(path, RefId((*carNode)["links"][0]));
    if (!next) break;
    double x, y, z, tx, ty, tz;
    worldOf(*node, x, y, z);
    worldOf(*next, tx, ty, tz);
    const double sx = x, sy = y, sz = z;
    while (carried + std::hypot(tx - x, ty - y, tz - z) > gap) {
      const double d = std::hypot(tx - x, ty - y, tz - z);
      const double step = gap - carried;
      x += (tx - x) / d * step;
      y += (ty - y) / d * step;
      z += (tz - z) / d * step;
      if (!taken(x, y, z)) {
        // Cannot be zero: carried is at most one gap when a side begins, so a side without length
        // never enters this loop.
        const double length = std::hypot(tx - sx, ty - sy, tz - sz);
        spots.push_back({x, y, z, (tx - sx) / length, (ty - sy) / length, (tz - sz) / length});
      }
      // Reset even when the spot was taken, so skipping one does not shift those after it.
      carried = 0.0;
    }
    carried += std::hypot(tx - x, ty - y, tz - z);
    visited.push_back(id);
    node = next;
  }
  return spots;
}

int TestSpawnCars(Json& path, scenes::Ids& ids) {
  const Json* component = FindComponent(path, "CarPath");
  if (!component || !component->contains("carTemplates") || (*component)["carTemplates"].empty()) return 0;
  const std::vector<CarSpot> spots = PlacementWalk(path);
  const Json* carTemplate = FindById(path, RefId((*component)["carTemplates"][0]));
  if (!carTemplate) return 0;
  // Copied because adding the holder to the path can move its children and leave carTemplate
  // dangling.
  const Json templateCopy = *carTemplate;

  Json* holder = nullptr;
  for (Json& child : path["children"]) {
    if (child.value("name", "") == "Test") holder = &child;
  }
  if (!holder) {
    scenes::AddChild(path, scenes::Object(ids, "Test"));
    holder = &path["children"].back();
  }
  double px = 0, py = 0, pz = 0;
  PositionOf(path, px, py, pz);
  // Cars are added to whatever the holder already contains, so a repeated call stacks a second set
  // on the same spots.
  for (const CarSpot& spot : spots) {
    Json car = templateCopy;
    car["id"] = ids.Next();
    car.erase("children");  // a flat copy: the template's own parts keep their ids
    car["active"] = true;
    // Yaw is measured from +z towards +x: a car heading along +z gets 0, one along +x gets 90.
    const double yaw = std::atan2(spot.dx, spot.dz) * 180.0 / M_PI;
    // Spots include the path's position, which is taken off again because the car sits below the
    // path.
    scenes::Place(car, scenes::V3(spot.x - px, spot.y - py, spot.z - pz), scenes::V3(0, yaw, 0),
                  car.value("scale", Json()));
    if (car["scale"].is_null()) car.erase("scale");
    scenes::AddChild(*holder, std::move(car));
  }
  return static_cast<int>(spots.size());
}

}  // namespace mapkit
