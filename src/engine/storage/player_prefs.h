#pragma once
// The world's preference store, reached by game code through PlayerPrefs(world()).

#include <memory>

#include "engine/core/world.h"
#include "engine/storage/preferences.h"

namespace engine {

/// Holds the world's one preference store for the life of the world.
class PreferenceStore final : public WorldSystem {
 public:
  explicit PreferenceStore(std::unique_ptr<Preferences> preferences) : preferences_(std::move(preferences)) {}
  Preferences& preferences() { return *preferences_; }

 private:
  std::unique_ptr<Preferences> preferences_;
};

/// The world's preference store. A world that was given none gets an in-memory one on first
/// use, with one log line: progress then lasts only as long as the run.
Preferences& PlayerPrefs(World& world);

}  // namespace engine
