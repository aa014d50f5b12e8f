#pragma once
// SceneBuilder: turns the JSON objects of a scene or prefab file into scene objects.
//
// An object entry:
//   {"id": 1, "name": "Bench", "tag": "Untagged", "layer": 13 | "Pickups", "active": true,
//    "position": [x, y, z], "rotation": [x, y, z] (Euler degrees) | [x, y, z, w], "scale": [x, y, z] | s,
//    "components": [{"type": "BoxCollider", "id": 2, "size": [1, 1, 1], ...}],
//    "children": [ ...entries... ]}
// A prefab instance: {"prefab": "Bench", "id": 3, ...the keys above for its root...,
//    "fields": {"TypeName": {...field overrides of the root's component...}},
//    "overrides": [{"path": "Seat", "active": false, "fields": {...}}]}
// Ids are unique within one file; references name them (see json_fields.h).

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets/json_fields.h"
#include "engine/core/world.h"

namespace engine {

class PrefabLibrary;

class SceneBuilder {
 public:
  /// `file` names the source in log lines.
  SceneBuilder(World& world, PrefabLibrary& prefabs, std::string file);

  /// Builds one object entry (and its subtree) under `parent`; nullptr when the entry is refused.
  /// `place` names the entry in log lines: "file: /json/pointer".
  SceneObject* Build(const nlohmann::json& entry, SceneObject* parent, const std::string& place);
  /// Resolves every reference read so far; dangling ones are logged and left empty.
  void ResolveReferences();
  /// The source's name in log lines.
  const std::string& file() const { return file_; }
  /// Objects created so far.
  int createdCount() const { return created_; }

 private:
  void ApplyObjectKeys(SceneObject& object, const nlohmann::json& entry, const std::string& place);
  void ReadComponentFields(Component& component, const nlohmann::json& fields, const std::string& place,
                           bool reportUnknown);
  void ApplyPrefabFields(SceneObject& object, const nlohmann::json& fields, const std::string& place);
  void Remember(const nlohmann::json& entry, Object& object, const std::string& place);
  Object* Lookup(const nlohmann::json& ref, const std::string& place);
  void CountSubtree(const SceneObject& object);

  World& world_;
  PrefabLibrary& prefabs_;
  std::string file_;
  std::unordered_map<std::int64_t, Handle> ids_;
  std::vector<PendingRef> refs_;
  int created_ = 0;
};

}  // namespace engine
