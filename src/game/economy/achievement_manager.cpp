#include "game/economy/achievement_manager.h"

#include "engine/storage/player_prefs.h"

namespace game {

void AchievementManager::Awake() {
  instance = this;
}

void AchievementManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void AchievementManager::AddAchievementProgress(const std::string& id, int amount) {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  const std::string key = "achievement.progress." + id;
  prefs.SetInt(key, prefs.GetInt(key, 0) + amount);
}

}  // namespace game
