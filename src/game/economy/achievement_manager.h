#pragma once
// AchievementManager: the fixed table of achievements, built when the manager is first
// activated, and the one entry for advancing them. Counters live in memory and are saved in
// batches: every 5 seconds of game time, and when the app is paused or quits.

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/economy/achievement.h"

namespace game {

class AchievementManager : public engine::Behaviour {
 public:
  static inline AchievementManager* instance = nullptr;
  /// Shows an achievement's unlock message on the in-round display; the HUD sets it.
  static inline std::function<void(const std::string& message)> onAchievementNotification;

  std::vector<Achievement> achievements;  ///< the table, in its fixed order

  /// The achievement with that id; nullptr (one log line per id) for an unknown one.
  Achievement* GetAchievement(std::string_view id);
  /// AddProgress of that achievement; false for an unknown one.
  bool AddAchievementProgress(std::string_view id, int amount);
  /// IsComplete of that achievement; false for an unknown one.
  bool HasAchievement(std::string_view id);
  /// Saves every achievement whose counter changed since its last save.
  void SaveDirty();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

 private:
  void BuildTable();
  engine::Routine SaveRoutine();

  std::unordered_map<std::string, std::size_t> index_;
  std::vector<std::string> reportedUnknown_;
  bool activated_ = false;
};

}  // namespace game
