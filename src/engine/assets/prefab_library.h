#pragma once
// PrefabLibrary: object templates read from prefabs/<Name>.json, built once per world into a
// hidden holder and copied by scenes and game code. Templates never run hooks.

#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/world.h"

namespace engine {

class PrefabLibrary {
 public:
  /// Reads templates from `folder` (relative to the assets folder unless absolute).
  PrefabLibrary(World& world, std::filesystem::path folder = "prefabs");

  /// The template root named `name`, built on first use; nullptr (logged once) when missing or broken.
  SceneObject* Get(std::string_view name);
  /// Adds a template made in code (tests, tools); the library takes the object into its holder.
  void Add(std::string name, SceneObject& root);

 private:
  World& world_;
  std::filesystem::path folder_;
  Ref<SceneObject> holder_;
  std::unordered_map<std::string, Ref<SceneObject>> templates_;
  std::unordered_map<std::string, bool> failed_;
  std::vector<std::string> building_;  // guards against a prefab that contains itself
};

}  // namespace engine
