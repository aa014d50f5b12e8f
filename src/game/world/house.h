#pragma once
// House: the house a round starts in, assembled when it first activates from four randomly
// chosen room templates turned 0, 90, 180 and 270 degrees about the vertical axis at the world
// origin. It also holds the map's player spawn points, which the map loader fills.

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class Room;
class SpawnPoint;

class House : public engine::Behaviour {
 public:
  /// The loaded map's house, or nullptr.
  static inline House* instance = nullptr;

  bool dontSpawnRooms = false;                   ///< the map builds no rooms
  std::vector<engine::Ref<Room>> roomTemplates;  ///< the templates to draw from
  std::vector<engine::Ref<Room>> rooms;          ///< the rooms built for this map
  std::vector<engine::Ref<SpawnPoint>> spawns;   ///< the map's player spawn points

  /// Unless `dontSpawnRooms`: Clear, then one room at each of 0, 90, 180 and 270 degrees.
  void MakeHouse();
  /// A copy of a random template at the world origin turned `rotation` degrees, made a child of
  /// the house; nullptr when there are no templates.
  Room* MakeRoom(float rotation);
  /// Destroys every built room and empties the list.
  void Clear();
  /// Disables every active renderer in `o` and its descendants.
  static void HideWalls(engine::SceneObject& o);

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override { instance = this; }
  void Start() override { MakeHouse(); }
  void OnDestroy() override {
    if (instance == this) instance = nullptr;
  }
};

}  // namespace game
