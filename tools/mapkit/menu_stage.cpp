#include "mapkit/menu_stage.h"

namespace mapkit {

using scenes::Json;

Json MenuStage() {
  scenes::Ids ids;
  Json stage = scenes::Object(ids, "MenuStage");
  Json floor = scenes::Object(ids, "Floor");
  scenes::Place(floor, scenes::V3(0, -0.05, 0), nullptr, scenes::V3(20, 0.1, 20));
  scenes::Add(floor, scenes::Renderer("Box", "#E9C49A"));
  scenes::AddChild(stage, floor);
  return stage;
}

}  // namespace mapkit
