// The house's things, classes 1 to 5.

#include "modelkit/palette.h"
#include "things/catalogue.h"

namespace things {

namespace {

using namespace modelkit;

// The main colours a kind's variants swap between.
constexpr Rgb kMain[] = {palette::coral, palette::ocean, palette::sunflower, palette::leaf, palette::plum};

Rgb Main(int variant) { return kMain[static_cast<unsigned>(variant) % std::size(kMain)]; }

Model Sock(int variant) {
  Model m;
  m.Add(Capsule({0, 0.09, 0.02}, 0.18, 0.36, Main(variant)).Turned({90, 0, 0}));
  m.Add(Cylinder({0, 0.2, -0.12}, 0.17, 0.2, palette::snow));
  return m;
}

Model Chair(int variant) {
  Model m;
  m.Add(Box({0, 0.5, 0}, {0.9, 0.14, 0.9}, Main(variant)));
  for (float x : {-0.36f, 0.36f})
    for (float z : {-0.36f, 0.36f}) m.Add(Cylinder({x, 0.22, z}, 0.12, 0.44, palette::woodDark));
  m.Add(Box({0, 0.95, -0.39}, {0.9, 0.8, 0.12}, Main(variant)));
  return m;
}

Model Sofa(int variant) {
  Model m;
  m.Add(Box({0, 0.3, 0.1}, {2.8, 0.5, 1.1}, Main(variant)));
  m.Add(Box({0, 0.75, -0.5}, {2.8, 0.9, 0.3}, Main(variant)));
  m.AddPair(Box({1.3, 0.55, 0.05}, {0.3, 0.5, 1.2}, Main(variant)));
  for (float x : {-0.6f, 0.6f}) m.Add(Box({x, 0.62, 0.15}, {1.1, 0.16, 0.85}, palette::snow));
  return m;
}

}  // namespace

void AddHouseBuilders(std::vector<Builder>& builders) {
  builders.push_back(MakeThing("sock", Sock));
  builders.push_back(MakeThing("chair", Chair));
  builders.push_back(MakeThing("sofa", Sofa));
}

}  // namespace things
