#include "mapkit/house_rooms.h"

#include "mapkit/place.h"

namespace mapkit {

using scenes::Json;

Json HousePivot(scenes::Ids& ids) {
  Json pivot = scenes::Object(ids, "HousePivot");
  int roomId = 0;
  Json room = scenes::Object(ids, "Living Room", &roomId);
  room["active"] = false;
  scenes::Add(room, scenes::Component("Room"));
  Json floor = scenes::Object(ids, "Floor");
  scenes::Place(floor, scenes::V3(kRoomSize / 2, -0.05, kRoomSize / 2), nullptr, scenes::V3(kRoomSize, 0.1, kRoomSize));
  scenes::Add(floor, scenes::Renderer("Box", "#E9C49A"));
  scenes::AddChild(room, floor);
  scenes::AddChild(room, ThingEntry(ids, *things::Find("sock"), 0, {.x = 3, .z = 3}));
  scenes::Add(pivot, scenes::Component("House", Json{{"roomTemplates", Json::array({scenes::Ref(roomId, "Room")})}}));
  scenes::AddChild(pivot, room);
  return pivot;
}

}  // namespace mapkit
