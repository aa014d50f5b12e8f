#pragma once
// AchievementManager: the one entry for advancing achievements. For now each call adds to the
// counter stored under "achievement.progress." + id at once; the table of targets, completion
// (skin unlocks, the notification) and the five-second saving are the achievements issue's.

#include <string>

#include "engine/core/component.h"

namespace game {

class AchievementManager : public engine::Behaviour {
 public:
  static inline AchievementManager* instance = nullptr;

  /// Adds `amount` to the achievement's stored counter.
  void AddAchievementProgress(const std::string& id, int amount);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
