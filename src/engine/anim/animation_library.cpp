/*
 * Loads clips and controllers by name from JSON assets on first request and keeps each result in a
 * map for later requests. Clips named by a controller are looked up through Clip, so they share
 * the same cache. Entries added from code go into these maps too and are found before any file is
 * read.
 */
#include "engine/anim/animation_library.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/core/log.h"

namespace engine {

namespace {
// Names are plain file stems (subfolders allowed); anything that could leave the folder is refused.
bool IsSafeName(std::string_view name) {
  // A leading slash is refused because joining a folder with an absolute path discards the folder.
  // ".." is refused anywhere, so a stem such as "a..b" fails too.
  return !name.empty() && name.find("..") == std::string_view::npos && name.front() != '/' &&
         name.find('\\') == std::string_view::npos;
}
}  // namespace

std::shared_ptr<const AnimationClip> AnimationLibrary::Clip(std::string_view name) {
  if (auto it = clips_.find(name); it != clips_.end()) return it->second;
  std::shared_ptr<const AnimationClip> clip;
  if (!IsSafeName(name)) {
    log::Error("Clip name '{}' is not a file name under anim/clips; no clip is played", name);
  } else {
    const std::filesystem::path path = std::filesystem::path("anim/clips") / (std::string(name) + ".json");
    if (auto document = ReadJsonAsset(path))
      clip = AnimationClip::FromJson(*document, std::string(name), DisplayPath(AssetRoot() / path));
  }
  // A failure is stored as well, as nullptr, so a bad name or file is not tried and logged again
  // on each request.
  clips_.emplace(std::string(name), clip);
  return clip;
}

std::shared_ptr<const AnimatorController> AnimationLibrary::Controller(std::string_view name) {
  if (auto it = controllers_.find(name); it != controllers_.end()) return it->second;
  std::shared_ptr<const AnimatorController> controller;
  if (!IsSafeName(name)) {
    log::Error("Controller name '{}' is not a file name under anim/controllers; the Animator stays empty",
               name);
  } else {
    const std::filesystem::path path =
        std::filesystem::path("anim/controllers") / (std::string(name) + ".json");
    if (auto document = ReadJsonAsset(path)) {
      // The callback captures this library and is there for the reader to turn clip names into
      // shared clips.
      controller = AnimatorController::FromJson(*document, std::string(name), DisplayPath(AssetRoot() / path),
                                                [this](std::string_view clip) { return Clip(clip); });
    }
  }
  controllers_.emplace(std::string(name), controller);
  return controller;
}

void AnimationLibrary::AddClip(std::string name, std::shared_ptr<const AnimationClip> clip) {
  // Replaces an earlier entry, a stored failure included. Whoever still holds the old shared
  // pointer keeps the old clip.
  clips_.insert_or_assign(std::move(name), std::move(clip));
}

void AnimationLibrary::AddController(std::string name, std::shared_ptr<const AnimatorController> controller) {
  controllers_.insert_or_assign(std::move(name), std::move(controller));
}

}  // namespace engine
