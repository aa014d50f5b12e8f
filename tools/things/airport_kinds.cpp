// The airport's things.

#include "modelkit/palette.h"
#include "things/catalogue.h"

namespace things {

namespace {

using namespace modelkit;

Model Suitcase(int) {
  Model m;
  m.Add(Box({0, 0.45, 0}, {0.9, 0.9, 0.4}, palette::plum));
  m.Add(Box({0, 0.97, 0}, {0.35, 0.12, 0.1}, palette::graphite));
  return m;
}

}  // namespace

void AddAirportBuilders(std::vector<Builder>& builders) {
  builders.push_back(MakeThing("suitcase", Suitcase));
}

}  // namespace things
