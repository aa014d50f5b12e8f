#include "mapkit/city_map.h"

#include "mapkit/house_rooms.h"
#include "mapkit/place.h"

namespace mapkit {

using scenes::Json;

Json CityMap() {
  scenes::Ids ids;
  Json game = scenes::Object(ids, "Game");
  Json city = scenes::Object(ids, "Map");
  Json colliders = scenes::Object(ids, "ColliderSystem");
  Json ground = scenes::Object(ids, "Ground");
  scenes::Place(ground, scenes::V3(0, -0.5, 0), nullptr, scenes::V3(200, 1, 200));
  scenes::Add(ground, scenes::Renderer("Box", "#8FD06F"));
  scenes::Add(ground, scenes::Component("BoxCollider"));
  scenes::AddChild(colliders, ground);
  scenes::AddChild(city, colliders);
  scenes::AddChild(city, ThingEntry(ids, *things::Find("car"), 1, {.x = 30, .z = 30}));
  scenes::AddChild(game, city);
  std::vector<int> insideNodes;
  scenes::AddChild(game, HousePivot(ids, &insideNodes));
  Json player;
  player["prefab"] = "Vacuum";
  player["id"] = ids.Next();
  player["name"] = "Player";
  scenes::AddChild(game, player);
  Json rival;
  rival["prefab"] = "RivalVacuum";
  rival["id"] = ids.Next();
  rival["name"] = "Rival 1";
  scenes::AddChild(game, rival);
  Json scene;
  scene["objects"] = Json::array({game});
  return scene;
}

}  // namespace mapkit
