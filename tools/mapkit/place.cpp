#include "mapkit/place.h"

#include <algorithm>

#include "mapkit/authoring.h"
#include "modelkit/color.h"

namespace mapkit {

namespace {

constexpr double kThingLift = 0.01;

using scenes::Add;
using scenes::AddChild;
using scenes::Component;
using scenes::Json;
using scenes::Object;
using scenes::Place;
using scenes::V3;

Json Collider(const modelkit::Extent& box) {
  const glm::vec3 size = box.max - box.min;
  const glm::vec3 centre = (box.max + box.min) * 0.5f;
  return Component("BoxCollider", Json{{"center", V3(centre.x, centre.y, centre.z)}, {"size", V3(size.x, size.y, size.z)}});
}

Json ModelRenderer(const std::string& mesh) {
  return scenes::Renderer(mesh, "#FFFFFF");
}

}  // namespace

Json ContactShadow(scenes::Ids& ids, const modelkit::Extent& footprint, const std::string& floorColor) {
  const auto floor = modelkit::ParseHex(floorColor).value_or(modelkit::Rgb{0xE9, 0xC4, 0x9A});
  const glm::vec3 size = footprint.max - footprint.min;
  const glm::vec3 centre = (footprint.max + footprint.min) * 0.5f;
  Json shadow = Object(ids, "Shadow");
  Place(shadow, V3(centre.x, 0.006, centre.z), nullptr, V3(size.x * 1.08, 0.004, size.z * 1.08));
  Add(shadow, scenes::Renderer("Box", modelkit::ToHex(modelkit::Darker(floor, 0.25f))));
  return shadow;
}

Json ThingEntry(scenes::Ids& ids, const things::Kind& kind, int variant, const Spot& spot) {
  variant = std::clamp(variant, 0, kind.variants - 1);
  Json thing = Object(ids, kind.name);
  thing["layer"] = kPickupsLayer;
  // A hair above the floor: rivals take a thing whose origin is at height 0 or below for one
  // sunk out of reach and never go for it.
  Place(thing, V3(spot.x, spot.y + kThingLift, spot.z), spot.yaw == 0 ? Json() : V3(0, spot.yaw, 0));
  Add(thing, ModelRenderer(things::MeshName(kind, variant)));
  Add(thing, Collider(things::Bounds(kind, variant)));
  Json fields{{"size", kind.sizeClass}, {"startStatic", true}};
  if (kind.isPerson) fields["isPerson"] = true;
  Add(thing, Component("Pickup", fields));
  return thing;
}

Json BuildingEntry(scenes::Ids& ids, const things::Kind& kind, const Spot& spot, int pieceClass) {
  if (pieceClass <= 0) pieceClass = std::max(1, kind.sizeClass - 1);
  // The root's box is centred on the root, so the root stands at the middle of the model's
  // height and its children half a height lower (footprints are centred on the origin).
  const modelkit::Extent bounds = things::Bounds(kind);
  const double lift = (bounds.min.y + bounds.max.y) * 0.5;
  Json building = Object(ids, kind.name);
  Place(building, V3(spot.x, spot.y + lift, spot.z), spot.yaw == 0 ? Json() : V3(0, spot.yaw, 0));
  Add(building, Component("BreakablePickup", Json{{"size", kind.sizeClass}, {"pieceSize", pieceClass}}));
  const auto pieces = kind.pieces ? kind.pieces() : std::vector<modelkit::Model>{};
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    Json piece = Object(ids, kind.name + " piece");
    piece[kChunkMarker] = true;
    piece["layer"] = kPickupsLayer;
    Place(piece, V3(0, -lift, 0));
    Add(piece, ModelRenderer(things::PieceMeshName(kind, static_cast<int>(i))));
    Add(piece, Collider(pieces[i].extent()));
    Add(piece, Component("Rigidbody", Json{{"isKinematic", true}}));
    AddChild(building, piece);
  }
  // The intact model comes last: AutoFill takes the last unmarked descendant as the whole.
  Json whole = Object(ids, kind.name + " whole");
  Place(whole, V3(0, -lift, 0));
  Add(whole, ModelRenderer(things::MeshName(kind)));
  Add(whole, Collider(bounds));
  AddChild(building, whole);
  AutoFill(building);
  return building;
}

}  // namespace mapkit
