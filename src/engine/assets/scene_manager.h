#pragma once
// SceneManager: the build list, and scene loading spread over frames with progress.
//
// The build list (scenes/index.json) is {"scenes": ["menu", "city", ...]}: the position is the
// build index and the name picks scenes/<name>.json. A scene file is {"objects": [entries]}
// (see scene_builder.h). A load builds its objects hidden, a few hundred per frame, then puts
// them live all at once, so Awake may find any object of the scene and Start runs before any
// routine waiting on the load resumes.

#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/prefab_library.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/world.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

/// The state of one scene load, shared with whoever waits on it.
class AsyncOperation {
 public:
  float progress() const { return progress_; }  ///< 0..1; 1 once the scene is live
  bool isDone() const { return done_; }
  /// The loaded scene, or nullptr while loading or when the file was refused.
  Scene* scene() const { return scene_; }
  bool failed() const { return done_ && !scene_; }

 private:
  friend class SceneManager;
  float progress_ = 0.0f;
  bool done_ = false;
  Scene* scene_ = nullptr;
};

class SceneManager final : public WorldSystem {
 public:
  static constexpr int kDefaultObjectsPerFrame = 400;

  explicit SceneManager(World& world);

  /// Reads the build list; false (logged) when it is missing or broken.
  bool LoadBuildList(const std::filesystem::path& file = "scenes/index.json");
  int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
  /// The scene name at a build index, or "" when out of range.
  std::string SceneNameAt(int buildIndex) const;
  int BuildIndexOf(std::string_view name) const;  ///< -1 when not in the build list

  /// Starts loading a scene of the build list; the operation reports progress each frame.
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  /// Starts loading any scene file (tests, tools) under a scene name.
  std::shared_ptr<AsyncOperation> LoadSceneFileAsync(const std::filesystem::path& file, std::string name,
                                                     LoadSceneMode mode = LoadSceneMode::Additive,
                                                     int buildIndex = -1);
  /// Loads at once; the scene's Starts run at the next frame. nullptr when refused.
  Scene* LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  Scene* LoadSceneFile(const std::filesystem::path& file, std::string name,
                       LoadSceneMode mode = LoadSceneMode::Additive);
  /// Destroys a loaded scene's objects at once.
  void UnloadScene(Scene& scene) { world_.UnloadScene(scene); }

  PrefabLibrary& prefabs() { return prefabs_; }
  void SetObjectsPerFrame(int count) { objectsPerFrame_ = count < 1 ? 1 : count; }
  bool IsLoading() const { return !loads_.empty(); }

  void BeginFrame() override;

 private:
  struct Load {
    std::shared_ptr<AsyncOperation> operation;
    std::filesystem::path file;
    std::string name;
    int buildIndex = -1;
    LoadSceneMode mode = LoadSceneMode::Additive;
    std::optional<nlohmann::json> document;
    std::size_t next = 0;  // next top-level entry to build
    std::unique_ptr<SceneBuilder> builder;
    Ref<SceneObject> holder;
    bool started = false;
  };

  /// Builds up to `budget` objects of the load; true once the load is finished (live or refused).
  bool Advance(Load& load, int budget);
  void Finish(Load& load);

  World& world_;
  PrefabLibrary prefabs_;
  std::vector<std::string> buildList_;
  std::deque<std::unique_ptr<Load>> loads_;
  int objectsPerFrame_ = kDefaultObjectsPerFrame;
};

}  // namespace engine
