// The street's things: props, people, trees and the cars of the roads.

#include "modelkit/palette.h"
#include "things/catalogue.h"

namespace things {

namespace {

using namespace modelkit;

constexpr Rgb kShirts[] = {palette::ocean, palette::coral, palette::leaf, palette::sunflower};
constexpr Rgb kBodies[] = {palette::tomato, palette::ocean, palette::sunflower, palette::teal};

Model Person(int variant) {
  Model m;
  m.AddPair(Capsule({0.14, 0.45, 0}, 0.22, 0.9, palette::graphite));
  m.Add(Capsule({0, 1.15, 0}, 0.5, 0.8, kShirts[static_cast<unsigned>(variant) % 4]));
  m.Add(Ball({0, 1.62, 0}, 0.36, palette::peach));
  return m;
}

Model Tree(int) {
  Model m;
  m.Add(Cylinder({0, 0.8, 0}, 0.4, 1.6, palette::woodDark));
  m.Add(Ball({0, 2.2, 0}, 2.2, palette::leaf));
  m.Add(Ball({0.5, 2.9, 0.2}, 1.4, palette::grass));
  return m;
}

Model Car(int variant) {
  const Rgb body = kBodies[static_cast<unsigned>(variant) % 4];
  Model m;
  m.Add(Box({0, 0.55, 0}, {1.8, 0.7, 3.8}, body));
  m.Add(Box({0, 1.15, -0.2}, {1.6, 0.6, 2.0}, palette::sky));
  m.Add(Box({0, 1.47, -0.2}, {1.5, 0.06, 1.8}, body));
  for (float z : {-1.2f, 1.2f}) m.AddPair(Cylinder({0.85, 0.38, z}, 0.76, 0.3, palette::graphite).Turned({0, 0, 90}));
  m.AddPair(Box({0.6, 0.62, 1.91}, {0.35, 0.2, 0.04}, palette::sunflower));
  return m;
}

}  // namespace

void AddStreetBuilders(std::vector<Builder>& builders) {
  builders.push_back(MakeThing("person", Person));
  builders.push_back(MakeThing("tree", Tree));
  builders.push_back(MakeThing("car", Car));
}

}  // namespace things
