/*
 * Finds the world's preference store, or adds an in-memory one that later calls then find, without
 * warning again.
 */
#include "engine/storage/player_prefs.h"

#include "engine/core/log.h"

namespace engine {

Preferences& PlayerPrefs(World& world) {
  if (auto* store = world.GetSystem<PreferenceStore>()) return store->preferences();
  log::Warn("No preference store was opened; progress is kept in memory for this run only");
  return world.AddSystem<PreferenceStore>(Preferences::OpenInMemory()).preferences();
}

}  // namespace engine
