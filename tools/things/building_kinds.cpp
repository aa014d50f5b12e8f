// The city's buildings: each breaks into its floor bands when a vacuum of its class pulls it.

#include "modelkit/palette.h"
#include "things/catalogue.h"

namespace things {

namespace {

using namespace modelkit;

constexpr int kShopFloors = 2;
constexpr float kFloorHeight = 2.6f;

// One floor band of the shop: walls, a window strip on every side and, on top, the roof edge.
Model ShopFloor(int floor) {
  Model m;
  const float base = floor * kFloorHeight;
  m.Add(Box({0, base + kFloorHeight / 2, 0}, {5.4, kFloorHeight, 5.4}, palette::peach));
  m.Add(Box({0, base + 1.4f, 0}, {5.5, 1.0, 5.5}, palette::sky));
  if (floor == kShopFloors - 1) {
    m.Add(Box({0, base + kFloorHeight + 0.15f, 0}, {5.6, 0.3, 5.6}, palette::tomato));
    m.Add(Box({1.2, base + kFloorHeight + 0.6f, -1.0}, {1.2, 0.6, 1.2}, palette::steel));
  }
  return m;
}

std::vector<Model> ShopPieces() {
  std::vector<Model> pieces;
  for (int floor = 0; floor < kShopFloors; ++floor) pieces.push_back(ShopFloor(floor));
  return pieces;
}

}  // namespace

void AddBuildingBuilders(std::vector<Builder>& builders) {
  builders.push_back(MakeBuilding("shop", ShopPieces));
}

}  // namespace things
