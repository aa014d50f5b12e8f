// The city's ground: the grass and its colliders, the road grid with its markings, the
// pavements and kerbs round every block, the construction pit, and the quay with the water
// beyond it. Everything that only shows is baked into three composite models, so the whole
// street scene is three meshes and no objects.

#include <cmath>

#include "mapkit/city_layout.h"
#include "modelkit/palette.h"

namespace mapkit::city {

namespace {

namespace palette = modelkit::palette;
using scenes::Add;
using scenes::Component;
using scenes::Json;
using scenes::Object;
using scenes::Place;
using scenes::V3;

constexpr double kDashLength = 2.6;
constexpr double kDashStep = 6.5;
constexpr double kStripe = 0.8;       // a zebra stripe's width across the road
constexpr double kCrossingDepth = 3.2;  // its length along the road
constexpr double kWallHeight = 1.1;
constexpr double kPitDepth = 7.0;

Json ColliderBox(scenes::Ids& ids, const std::string& name, const Rect& r, double y0, double y1, int layer,
                 bool trigger) {
  Json box = Object(ids, name);
  if (layer != 0) box["layer"] = layer;
  Place(box, V3(r.cx(), (y0 + y1) / 2, r.cz()), nullptr, V3(r.width(), y1 - y0, r.depth()));
  Add(box, trigger ? Component("BoxCollider", Json{{"isTrigger", true}}) : Component("BoxCollider"));
  return box;
}

// The ground round the pit, in four slabs (the pit has none under it, so a vacuum falls in).
void Ground(Context& city) {
  const double e = kQuay + 1.0;
  const Rect& p = city.pit;
  const Rect slabs[] = {{-e, -e, p.x0, e}, {p.x1, -e, e, e}, {p.x0, -e, p.x1, p.z0}, {p.x0, p.z1, p.x1, e}};
  for (const Rect& r : slabs) {
    city.colliders.push_back(ColliderBox(city.ids, "Ground", r, -1.0, 0.0, 0, false));
    // The grass shows a hair below the collider's top, under the house's own floors.
    Slab(city.blocks, r.x0, -1.0, r.z0, r.x1, -0.01, r.z1, palette::grass);
  }
}

// One road along x (at z = `at`) or along z (at x = `at`).
void Road(Context& city, double at, bool alongX) {
  auto box = [&](modelkit::Model& model, double u0, double u1, double v0, double v1, double y0, double y1,
                 modelkit::Rgb color) {
    if (alongX) Slab(model, u0, y0, v0, u1, y1, v1, color);
    else Slab(model, v0, y0, u0, v1, y1, u1, color);
  };
  box(city.roads, -kQuay, kQuay, at - kHalfRoad, at + kHalfRoad, -0.01, 0.01, palette::asphalt);

  // Dashes between the junctions, zebra crossings on both sides of each.
  std::vector<double> lines;
  for (auto it = kRoadLines.rbegin(); it != kRoadLines.rend(); ++it) lines.push_back(-*it);
  for (double line : kRoadLines) lines.push_back(line);
  double from = -kQuay + 1.0;
  for (double line : lines) {
    const double to = line - kHalfRoad - kCrossingDepth - 0.6;
    for (double u = from + 1.0; u + kDashLength <= to; u += kDashStep)
      box(city.roads, u, u + kDashLength, at - 0.12, at + 0.12, 0.0, 0.02, palette::roadLine);
    for (int side = -1; side <= 1; side += 2) {
      const double near = line + side * (kHalfRoad + 0.3);
      const double far = near + side * kCrossingDepth;
      for (double v = at - kHalfRoad + 0.5; v + kStripe <= at + kHalfRoad - 0.4; v += 2 * kStripe)
        box(city.roads, std::min(near, far), std::max(near, far), v, v + kStripe, 0.0, 0.02, palette::roadLine);
    }
    from = line + kHalfRoad + kCrossingDepth + 0.6;
  }
  for (double u = from + 1.0; u + kDashLength <= kQuay - 3.0; u += kDashStep)
    box(city.roads, u, u + kDashLength, at - 0.12, at + 0.12, 0.0, 0.02, palette::roadLine);
}

// The pavement ring round a block and the kerb along its road side.
void Pavement(Context& city, const Rect& block) {
  Rect outer = block.Grown(kPavement);
  outer.x0 = std::max(outer.x0, -kQuay);
  outer.z0 = std::max(outer.z0, -kQuay);
  outer.x1 = std::min(outer.x1, kQuay);
  outer.z1 = std::min(outer.z1, kQuay);
  const double y = kPavementTop;
  Slab(city.blocks, outer.x0, 0, outer.z0, outer.x1, y, block.z0, palette::pavement);
  Slab(city.blocks, outer.x0, 0, block.z1, outer.x1, y, outer.z1, palette::pavement);
  Slab(city.blocks, outer.x0, 0, block.z0, block.x0, y, block.z1, palette::pavement);
  Slab(city.blocks, block.x1, 0, block.z0, outer.x1, y, block.z1, palette::pavement);
  const double k = 0.35, top = y + 0.04;
  if (outer.z0 > -kQuay) Slab(city.blocks, outer.x0, 0, outer.z0, outer.x1, top, outer.z0 + k, palette::steel);
  if (outer.z1 < kQuay) Slab(city.blocks, outer.x0, 0, outer.z1 - k, outer.x1, top, outer.z1, palette::steel);
  if (outer.x0 > -kQuay) Slab(city.blocks, outer.x0, 0, outer.z0, outer.x0 + k, top, outer.z1, palette::steel);
  if (outer.x1 < kQuay) Slab(city.blocks, outer.x1 - k, 0, outer.z0, outer.x1, top, outer.z1, palette::steel);
}

// The pit: earth walls and floor well below the ground, a striped barrier round its rim, and
// the fall volume that catches a vacuum driving in.
void Pit(Context& city) {
  const Rect& p = city.pit;
  Slab(city.blocks, p.x0, -kPitDepth - 0.5, p.z0, p.x1, -kPitDepth, p.z1, palette::woodDark);
  Slab(city.blocks, p.x0, -kPitDepth, p.z0, p.x1, 0.0, p.z0 + 0.1, palette::wood);
  Slab(city.blocks, p.x0, -kPitDepth, p.z1 - 0.1, p.x1, 0.0, p.z1, palette::wood);
  Slab(city.blocks, p.x0, -kPitDepth, p.z0, p.x0 + 0.1, 0.0, p.z1, palette::wood);
  Slab(city.blocks, p.x1 - 0.1, -kPitDepth, p.z0, p.x1, 0.0, p.z1, palette::wood);
  // A ramp of packed earth down one side, as building sites have.
  for (int step = 0; step < 6; ++step) {
    const double x0 = p.x0 + 2.0 + step * 2.5;
    Slab(city.blocks, x0, -kPitDepth, p.z1 - 3.0, x0 + 2.5, -kPitDepth + (step + 1) * 1.0, p.z1 - 0.1,
         palette::wood);
  }
  // Barrier posts and rails in tangerine and snow.
  const Rect rim = p.Grown(0.5);
  const auto post = [&](double x, double z) {
    Slab(city.blocks, x - 0.15, 0, z - 0.15, x + 0.15, 1.2, z + 0.15, palette::snow);
  };
  for (double x = rim.x0; x <= rim.x1 + 0.01; x += 2.0) {
    post(x, rim.z0);
    post(x, rim.z1);
  }
  for (double z = rim.z0; z <= rim.z1 + 0.01; z += 2.0) {
    post(rim.x0, z);
    post(rim.x1, z);
  }
  for (double h : {0.55, 1.0}) {
    const modelkit::Rgb color = h < 0.8 ? palette::tangerine : palette::snow;
    Slab(city.blocks, rim.x0, h - 0.08, rim.z0 - 0.06, rim.x1, h + 0.08, rim.z0 + 0.06, color);
    Slab(city.blocks, rim.x0, h - 0.08, rim.z1 - 0.06, rim.x1, h + 0.08, rim.z1 + 0.06, color);
    Slab(city.blocks, rim.x0 - 0.06, h - 0.08, rim.z0, rim.x0 + 0.06, h + 0.08, rim.z1, color);
    Slab(city.blocks, rim.x1 - 0.06, h - 0.08, rim.z0, rim.x1 + 0.06, h + 0.08, rim.z1, color);
  }
  city.colliders.push_back(ColliderBox(city.ids, "Pit Fall", p.Grown(-0.4), -1.6, 0.4, kFallLayer, true));
}

// The quay wall round the map, the water beyond it and the fall volumes over the water.
void Waterfront(Context& city) {
  const double w = kQuay, t = 1.0, e = kQuay + t;
  const Rect walls[] = {{-e, w, e, e}, {-e, -e, e, -w}, {w, -w, e, w}, {-e, -w, -w, w}};
  for (const Rect& r : walls) {
    city.colliders.push_back(ColliderBox(city.ids, "Quay Wall", r, 0.0, kWallHeight, kWallLayer, false));
    Slab(city.waterfront, r.x0, -1.0, r.z0, r.x1, kWallHeight, r.z1, palette::steel);
    Slab(city.waterfront, r.x0 - 0.1, kWallHeight, r.z0 - 0.1, r.x1 + 0.1, kWallHeight + 0.15, r.z1 + 0.1,
         palette::snow);
  }
  // Bollards along the quay every 12 units, painted on the wall's cap.
  for (double u = -kQuay + 6; u < kQuay - 5; u += 12) {
    for (const auto& [x, z] : {std::pair{u, w + 0.5}, std::pair{u, -w - 0.5}, std::pair{w + 0.5, u}, std::pair{-w - 0.5, u}})
      Slab(city.waterfront, x - 0.3, kWallHeight + 0.15, z - 0.3, x + 0.3, kWallHeight + 0.6, z + 0.3, palette::graphite);
  }
  const double far = 460.0;
  Slab(city.waterfront, -far, -1.6, -far, far, -0.8, far, palette::ocean);
  // Light ripples on the water, so it reads as water from high above.
  Random ripples(7);
  for (int i = 0; i < 260; ++i) {
    const double x = ripples.Range(-far + 20, far - 20), z = ripples.Range(-far + 20, far - 20);
    if (std::abs(x) < e + 4 && std::abs(z) < e + 4) continue;
    const double length = ripples.Range(3.0, 9.0);
    Slab(city.waterfront, x, -0.8, z, x + length, -0.78, z + 0.5, palette::sky);
  }
  const double reach = 60.0;
  const Rect falls[] = {{-e - reach, e, e + reach, e + reach},
                        {-e - reach, -e - reach, e + reach, -e},
                        {e, -e, e + reach, e},
                        {-e - reach, -e, -e, e}};
  for (const Rect& r : falls) city.colliders.push_back(ColliderBox(city.ids, "Water Fall", r, -3.0, 2.0, kFallLayer, true));
}

}  // namespace

void BuildGround(Context& city) {
  const Rect pitBlock = BlockRect(2, -1);
  city.pit = pitBlock.Grown(-3.0);
  Ground(city);
  for (double line : kRoadLines) {
    for (double at : {-line, line}) {
      Road(city, at, true);
      Road(city, at, false);
    }
  }
  for (int i = -kBands; i <= kBands; ++i) {
    for (int j = -kBands; j <= kBands; ++j) Pavement(city, BlockRect(i, j));
  }
  Pit(city);
  Waterfront(city);
}

}  // namespace mapkit::city
