#pragma once
// Room: the root of a room template; the house copies templates into its four quarters. The
// fields are authored data that no behaviour reads.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

/// A quarter of the house, in the data model only.
enum class RoomOrientation : std::int32_t { ONE = 0, TWO = 1, THREE = 2, FOUR = 3 };

class Room : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> toggleWallLeft;
  engine::Ref<engine::SceneObject> toggleWallBottom;
  std::vector<engine::Ref<engine::SceneObject>> innerWallsTop;
  std::vector<engine::Ref<engine::SceneObject>> innerWallsRight;

  void Reflect(engine::FieldVisitor& v) override {
    v.Field("toggleWallLeft", toggleWallLeft);
    v.Field("toggleWallBottom", toggleWallBottom);
    v.Field("innerWallsTop", innerWallsTop);
    v.Field("innerWallsRight", innerWallsRight);
  }
};

}  // namespace game
