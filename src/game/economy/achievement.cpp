/*
 * Counts toward a target and hands out the reward on the call that reaches it. AddProgress only
 * changes memory and sets dirty; Save is what writes the counter to the store. Complete reaches
 * the skins and the message display through static members that may be unset, and skips what is
 * absent.
 */
#include "game/economy/achievement.h"

#include <limits>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/skin_manager.h"
#include "game/match/game_manager.h"

namespace game {

// The key is built from the member id, not the moved-from parameter; this relies on id being
// declared before progress.
Achievement::Achievement(std::string achievementId, int achievementTarget, std::function<void()> onComplete,
                         const engine::Preferences& prefs)
    : id(std::move(achievementId)),
      progress(prefs.GetInt(StorageKey(id), 0)),
      target(achievementTarget),
      callback(std::move(onComplete)) {}

bool Achievement::AddProgress(int amount) {
  // Keeps the reward from being given twice, also for a counter loaded already at its target.
  if (IsComplete()) return true;
  // Counters bumped per pickup must not wrap around.
  const long long next = static_cast<long long>(progress) + amount;
  // The sum is capped at the top: 2147483000 plus 1000 is kept as 2147483647.
  const int n =
      next > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : static_cast<int>(next);
  if (n >= target) Complete();
  progress = n;
  dirty = true;
  return IsComplete();
}

void Achievement::Complete() {
  if (callback) callback();
  SkinManager* skins = SkinManager::instance;
  if (const HooverCharacter* skin = skins ? skins->GetSkinFromUnlockCode(id) : nullptr) {
    const bool heldBack =
        GameManager::orvaneSettings().gameplaySettings.useSilhouetteUnlocks && skin->silhouetteUnlock;
    if (!heldBack) {
      // Both texts are copied first, so nothing is read through skin once UnlockSkin has run.
      const std::string name = skin->name;
      const std::string message = skin->unlockMessage;
      skins->UnlockSkin(name, true);
      if (AchievementManager::onAchievementNotification)
        AchievementManager::onAchievementNotification(message);
    }
  }
  engine::log::Info("Unlocked Achievement: {}", id);
}

void Achievement::Save(engine::Preferences& prefs) {
  prefs.SetInt(StorageKey(id), progress);
  dirty = false;
}

}  // namespace game
