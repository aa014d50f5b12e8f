/*
 * Builds the house from one random room copy per quarter turn and records the copies in `rooms`,
 * the list Clear uses to destroy them. MakeHouse clears before building, so running it again
 * replaces the rooms instead of stacking them.
 */
#include "game/world/house.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/mesh_renderer.h"
#include "game/match/spawn_point.h"
#include "game/world/room.h"

namespace game {

void House::Reflect(engine::FieldVisitor& v) {
  v.Field("dontSpawnRooms", dontSpawnRooms);
  v.Field("roomTemplates", roomTemplates);
  v.Field("rooms", rooms);
  v.Field("spawns", spawns);
  v.Action("MakeHouse", [this] { MakeHouse(); });
}

void House::MakeHouse() {
  // Returns before Clear, so rooms already listed stay as they are.
  if (dontSpawnRooms) return;
  Clear();
  for (float rotation : {0.0f, 90.0f, 180.0f, 270.0f}) {
    if (Room* room = MakeRoom(rotation)) rooms.emplace_back(room);
  }
}

Room* House::MakeRoom(float rotation) {
  std::vector<Room*> templates;
  for (const engine::Ref<Room>& t : roomTemplates) {
    if (t) templates.push_back(t.Get());
  }
  if (templates.empty()) {
    engine::log::Warn("House '{}' has no room templates; it builds no room", name());
    return nullptr;
  }
  engine::World& w = world();
  Room* chosen = templates[static_cast<std::size_t>(w.random().Range(0, static_cast<int>(templates.size())))];
  engine::SceneObject& copy = w.Instantiate(chosen->sceneObject());
  copy.SetActive(true);
  // All copies share the world origin and differ only in their turn, so a template's geometry has
  // to lie to one side of it for the rooms not to overlap.
  copy.transform().SetPositionAndRotation(
      glm::vec3(0.0f), glm::angleAxis(glm::radians(rotation), glm::vec3(0.0f, 1.0f, 0.0f)));
  copy.SetParent(&sceneObject(), true);
  return copy.GetComponent<Room>();
}

void House::Clear() {
  for (const engine::Ref<Room>& room : rooms) {
    if (room) world().Destroy(&room->sceneObject());
  }
  rooms.clear();
}

// Only drawing is switched off; the objects themselves stay active.
void House::HideWalls(engine::SceneObject& o) {
  std::vector<engine::MeshRenderer*> renderers;
  o.GetComponentsInChildren(renderers);
  for (engine::MeshRenderer* renderer : renderers) renderer->SetEnabled(false);
}

}  // namespace game
