#pragma once
// MapNavigation: the AI way points of a map, kept in the map's own scene. A catalogue entry in
// the menu scene cannot point at objects of a scene that is loaded later, so a map carries its
// points itself and the loader takes them when its catalogue entry lists none.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class MapNavigation : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> aiNodesInside;   ///< way points in the house
  std::vector<engine::Ref<engine::SceneObject>> aiNodesOutside;  ///< way points in the city, with AINodes

  void Reflect(engine::FieldVisitor& v) override {
    v.Field("aiNodesInside", aiNodesInside);
    v.Field("aiNodesOutside", aiNodesOutside);
  }
};

}  // namespace game
