/*
 * Keeps the list of scenes by build index and a queue of loads. A load is queued first and then
 * driven by Advance, either in bounded slices from BeginFrame or in one go from LoadScene and
 * LoadSceneFile. Its objects are built under a holder of their own, and Finish moves them into a
 * new scene after the last entry. The AsyncOperation is shared with the caller, so it can outlive
 * the queued load.
 */
#include "engine/assets/scene_manager.h"

#include <limits>

#include "engine/assets/asset_paths.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Building is most of a load; the last tenth is putting the objects live.
constexpr float kBuiltShare = 0.9f;
}  // namespace

SceneManager::SceneManager(World& world) : world_(world), prefabs_(world) {}

bool SceneManager::LoadBuildList(const std::filesystem::path& file) {
  auto document = ReadJsonAsset(file);
  if (!document) return false;
  auto scenes = document->find("scenes");
  if (scenes == document->end() || !scenes->is_array()) {
    log::Error("{}: /scenes must be an array of scene names; the build list stays empty", DisplayPath(file));
    return false;
  }
  // Cleared only after the checks above, so a refused file leaves the list as it was.
  buildList_.clear();
  for (std::size_t i = 0; i < scenes->size(); ++i) {
    const nlohmann::json& name = (*scenes)[i];
    if (!name.is_string()) {
      log::Error("{}: /scenes/{} must be a scene name; build index {} has no scene", DisplayPath(file), i, i);
      // The empty name keeps later indices in step: in ["Menu", 7, "Park"], Park is still index 2,
      // and loading index 1 is refused.
      buildList_.emplace_back();
      continue;
    }
    buildList_.push_back(name.get<std::string>());
  }
  return true;
}

std::string SceneManager::SceneNameAt(int buildIndex) const {
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return {};
  return buildList_[static_cast<std::size_t>(buildIndex)];
}

int SceneManager::BuildIndexOf(std::string_view name) const {
  for (std::size_t i = 0; i < buildList_.size(); ++i) {
    if (buildList_[i] == name) return static_cast<int>(i);
  }
  return -1;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
  const std::string name = SceneNameAt(buildIndex);
  if (name.empty()) {
    log::Error("No scene at build index {} (the build list has {}); nothing is loaded", buildIndex,
               sceneCountInBuildSettings());
    // A refusal still hands back an operation, already done, so callers can poll it without a null
    // check.
    auto refused = std::make_shared<AsyncOperation>();
    refused->done_ = true;
    refused->progress_ = 1.0f;
    return refused;
  }
  return LoadSceneFileAsync(std::filesystem::path("scenes") / (name + ".json"), name, mode, buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneFileAsync(const std::filesystem::path& file,
                                                                 std::string name, LoadSceneMode mode,
                                                                 int buildIndex) {
  auto load = std::make_unique<Load>();
  load->operation = std::make_shared<AsyncOperation>();
  load->file = file;
  load->name = std::move(name);
  load->buildIndex = buildIndex;
  load->mode = mode;
  auto operation = load->operation;
  loads_.push_back(std::move(load));
  return operation;
}

Scene* SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
  auto operation = LoadSceneAsync(buildIndex, mode);
  // An operation that is done before any Advance was refused and never queued. Otherwise the load
  // is the newest in the queue and runs now, ahead of older ones.
  if (operation->isDone()) return nullptr;
  Load& load = *loads_.back();
  while (!Advance(load, std::numeric_limits<int>::max())) {
  }
  loads_.pop_back();
  return operation->scene();
}

Scene* SceneManager::LoadSceneFile(const std::filesystem::path& file, std::string name, LoadSceneMode mode) {
  auto operation = LoadSceneFileAsync(file, std::move(name), mode);
  Load& load = *loads_.back();
  while (!Advance(load, std::numeric_limits<int>::max())) {
  }
  loads_.pop_back();
  return operation->scene();
}

void SceneManager::BeginFrame() {
  // One load at a time, in the order asked; each frame builds a bounded number of objects.
  int budget = objectsPerFrame_;
  while (!loads_.empty() && budget > 0) {
    Load& load = *loads_.front();
    const int before = load.builder ? load.builder->createdCount() : 0;
    const bool finished = Advance(load, budget);
    // Each turn costs at least 1, so loads that create nothing still use up the budget. With 50 to
    // spend, a load that ends after 20 objects leaves 30 for the next.
    budget -= std::max(1, (load.builder ? load.builder->createdCount() : 0) - before);
    if (!finished) break;
    loads_.pop_front();
  }
}

// Returns true when the load is over, whether it succeeded or failed. The first call reads and
// checks the whole file outside the budget; later calls carry on from load.next.
bool SceneManager::Advance(Load& load, int budget) {
  if (!load.started) {
    load.started = true;
    load.document = ReadJsonAsset(load.file);
    const std::string display = DisplayPath(load.file.is_absolute() ? load.file : AssetRoot() / load.file);
    if (load.document) {
      auto objects = load.document->find("objects");
      if (!load.document->is_object() || objects == load.document->end() || !objects->is_array()) {
        log::Error("{}: /objects must be an array of object entries; the scene is not loaded", display);
        load.document.reset();
      }
    }
    if (!load.document) {
      load.operation->done_ = true;
      load.operation->progress_ = 1.0f;
      return true;
    }
    load.builder = std::make_unique<SceneBuilder>(world_, prefabs_, display);
    load.holder = &world_.CreateHolder("Loading " + load.name);
  }
  const nlohmann::json& objects = (*load.document)["objects"];
  const int start = load.builder->createdCount();
  // The budget is checked between entries, and an entry is built with its whole subtree: with 10
  // left, an entry of 25 objects still makes all 25.
  while (load.next < objects.size() && load.builder->createdCount() - start < budget) {
    if (!load.holder) break;  // the holder went away (world teardown): give up quietly
    load.builder->Build(objects[load.next], load.holder.Get(),
                        load.builder->file() + ": /objects/" + std::to_string(load.next));
    ++load.next;
  }
  // The 1 avoids dividing by zero for an empty scene. Progress counts entries, not objects: 5 of
  // 20 gives 0.9 * 5 / 20 = 0.225.
  const float total = objects.empty() ? 1.0f : static_cast<float>(objects.size());
  load.operation->progress_ = kBuiltShare * static_cast<float>(load.next) / total;
  if (load.next < objects.size()) return false;
  Finish(load);
  return true;
}

// The order matters: references are filled before the objects go live, and in Single mode the new
// scene becomes active before the others are unloaded. done_ is set last, once the objects are in
// the scene.
void SceneManager::Finish(Load& load) {
  load.builder->ResolveReferences();
  Scene& scene = world_.CreateScene(load.name, load.buildIndex);
  if (load.mode == LoadSceneMode::Single) {
    world_.SetActiveScene(scene);
    for (Scene* other : world_.SceneList()) {
      if (other != &scene && other != &world_.dontDestroyOnLoadScene()) world_.UnloadScene(*other);
    }
  }
  load.operation->scene_ = &scene;
  if (load.holder) world_.ActivateHolderInto(*load.holder, scene);
  load.operation->progress_ = 1.0f;
  load.operation->done_ = true;
  log::Debug("Scene '{}' loaded: {} objects", load.name, load.builder->createdCount());
}

}  // namespace engine
