#pragma once
// A small kit for writing the engine's scene and prefab files from code: objects with their
// placement and components, ids handed out in order, numbers rounded to a millimetre so that the
// files read well and are the same on every build.

#include <cmath>
#include <initializer_list>
#include <string>

#include <nlohmann/json.hpp>

namespace scenes {

using Json = nlohmann::ordered_json;

/// A number rounded to three decimals.
inline double R(double value) {
  const double rounded = std::round(value * 1000.0) / 1000.0;
  return rounded == 0.0 ? 0.0 : rounded;  // no "-0"
}

inline Json V2(double x, double y) {
  return Json::array({R(x), R(y)});
}
inline Json V3(double x, double y, double z) {
  return Json::array({R(x), R(y), R(z)});
}

/// Hands out the ids of one file, in order.
class Ids {
 public:
  int Next() { return next_++; }

 private:
  int next_ = 1;
};

/// An object entry with a fresh id; `id` tells the caller which one.
inline Json Object(Ids& ids, const std::string& name, int* id = nullptr) {
  Json object;
  const int own = ids.Next();
  if (id) *id = own;
  object["id"] = own;
  object["name"] = name;
  return object;
}

inline Json& Place(Json& object, const Json& position, const Json& rotation = nullptr,
                   const Json& scale = nullptr) {
  object["position"] = position;
  if (!rotation.is_null()) object["rotation"] = rotation;
  if (!scale.is_null()) object["scale"] = scale;
  return object;
}

/// A component of `type` with its fields.
inline Json Component(const std::string& type, Json fields = Json::object()) {
  Json component;
  component["type"] = type;
  for (auto& [key, value] : fields.items()) component[key] = value;
  return component;
}

inline void Add(Json& object, Json component) {
  object["components"].push_back(std::move(component));
}
inline void AddChild(Json& object, Json child) {
  object["children"].push_back(std::move(child));
}

/// A reference to the object of id `id`, or to its component of `type`.
inline Json Ref(int id, const std::string& type = "") {
  Json ref;
  ref["ref"] = id;
  if (!type.empty()) ref["type"] = type;
  return ref;
}

/// An instance of the prefab `prefab` with a fresh id.
inline Json PrefabInstance(Ids& ids, const std::string& prefab, const std::string& name) {
  Json object;
  object["prefab"] = prefab;
  object["id"] = ids.Next();
  object["name"] = name;
  return object;
}

/// The human player's vacuum and `rivals` rival vacuums ("Rival 1", ...), as children of
/// `parent`. Rivals sit the round out unless the map's catalogue entry keeps them playing.
inline void AddVacuums(Json& parent, Ids& ids, int rivals) {
  AddChild(parent, PrefabInstance(ids, "Vacuum", "Player"));
  for (int i = 0; i < rivals; ++i) AddChild(parent, PrefabInstance(ids, "RivalVacuum", "Rival " + std::to_string(i + 1)));
}

/// A mesh with a plain colour ("#rrggbb").
inline Json Renderer(const std::string& mesh, const std::string& color, const std::string& shader = "") {
  Json material;
  if (!shader.empty()) material["shader"] = shader;
  material["color"] = color;
  return Component("MeshRenderer", Json{{"mesh", mesh}, {"material", material}});
}

/// A UI rect: anchors, pivot, position and size in canvas units.
inline Json Rect(const Json& anchorMin, const Json& anchorMax, const Json& pivot, const Json& position,
                 const Json& size) {
  return Component("RectTransform", Json{{"anchorMin", anchorMin},
                                         {"anchorMax", anchorMax},
                                         {"pivot", pivot},
                                         {"anchoredPosition", position},
                                         {"sizeDelta", size}});
}

}  // namespace scenes
