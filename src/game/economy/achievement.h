#pragma once
// Achievement: one persisted counter with a target, stored under "achievement.progress." + id.
// The call that carries it to its target completes it: the skin it unlocks becomes the
// player's (unless that skin waits for the silhouette screen) and its unlock message is shown.
// A complete achievement never counts further.

#include <functional>
#include <string>

namespace engine {
class Preferences;
}

namespace game {

class Achievement {
 public:
  /// Loads `progress` from the store.
  Achievement(std::string id, int target, std::function<void()> callback, const engine::Preferences& prefs);

  std::string id;
  int progress = 0;
  int target = 0;
  bool dirty = false;
  std::function<void()> callback;  ///< run once on completion; none in the game's table

  /// Adds to the counter; returns whether the achievement is complete afterwards.
  bool AddProgress(int amount);
  bool IsComplete() const { return progress >= target; }
  /// Stores `progress` and clears `dirty`.
  void Save(engine::Preferences& prefs);

  /// "achievement.progress." + id.
  static std::string StorageKey(const std::string& id) { return "achievement.progress." + id; }

 private:
  void Complete();
};

}  // namespace game
