/*
 * Builds a prefab file's template the first time its name is asked for and keeps the root under
 * one shared holder. Nested prefabs come back into Get through SceneBuilder. Results and failures
 * are both remembered by name.
 */
#include "engine/assets/prefab_library.h"

#include <algorithm>

#include "engine/assets/asset_paths.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/log.h"

namespace engine {

PrefabLibrary::PrefabLibrary(World& world, std::filesystem::path folder)
    : world_(world), folder_(std::move(folder)) {}

SceneObject* PrefabLibrary::Get(std::string_view name) {
  const std::string key(name);
  // Templates are checked before failures, so a name that failed earlier still works once Add
  // registers it.
  if (auto it = templates_.find(key); it != templates_.end() && it->second) return it->second.Get();
  if (failed_.contains(key)) return nullptr;
  if (std::find(building_.begin(), building_.end(), key) != building_.end()) {
    log::Error("Prefab '{}' contains itself; the inner copy is skipped", key);
    return nullptr;
  }
  if (!holder_) holder_ = &world_.CreateHolder("Prefabs");

  const std::filesystem::path file = folder_ / (key + ".json");
  auto document = ReadJsonAsset(file);
  if (!document) {
    failed_[key] = true;
    return nullptr;
  }
  const nlohmann::json* root = &*document;
  if (auto object = document->find("object"); object != document->end()) root = &*object;

  // The name stays listed until references are resolved, because resolving can also call Get. If A
  // holds B and B holds A, the inner Get("A") finds A here and returns nullptr.
  building_.push_back(key);
  SceneBuilder builder(world_, *this, DisplayPath(AssetRoot() / file));
  SceneObject* built = builder.Build(*root, holder_.Get(), builder.file() + ":");
  builder.ResolveReferences();
  building_.pop_back();
  if (!built) {
    failed_[key] = true;
    return nullptr;
  }
  templates_[key] = built;
  return built;
}

void PrefabLibrary::Add(std::string name, SceneObject& root) {
  if (!holder_) holder_ = &world_.CreateHolder("Prefabs");
  root.SetParent(holder_.Get(), false);
  templates_[std::move(name)] = &root;
}

}  // namespace engine
