/*
 * Builds the achievements from a constant table, routes progress to them by id and batches the
 * writes to the store. The first OnEnable fills the table and starts the save loop. Progress calls
 * then change memory only, and SaveDirty, run by the loop, on pause and on quit, stores the
 * counters marked dirty. index_ holds positions in the achievements vector, so the two have to be
 * rebuilt together and the vector must keep its order.
 */
#include "game/economy/achievement_manager.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"

namespace game {

namespace {

constexpr double kSaveInterval = 5.0;  // seconds of game time between batched saves

struct Row {
  const char* id;
  int target;
};

// The table, in its order. The score, play and level achievements are advanced by their full
// target at once; the car, people and eat ones count one by one.
constexpr Row kTable[] = {
    {"score2000", 2000}, {"score3000", 3000}, {"score5000", 5000},  {"play2", 2},          {"play3", 3},
    {"play7", 7},        {"level2", 2},       {"level3", 3},        {"level5", 5},         {"level7", 7},
    {"level10", 10},     {"cars100", 100},    {"cars500", 500},     {"cars1000", 1000},    {"cars5000", 5000},
    {"people100", 100},  {"people500", 500},  {"people1000", 1000}, {"people5000", 5000},  {"eat1000", 1000},
    {"eat2500", 2500},   {"eat5000", 5000},   {"eat10000", 10000},  {"eat100000", 100000}, {"sp_score25", 1},
    {"sp_score50", 1},   {"sp_score90", 1},   {"sp_score100", 1},
};

}  // namespace

void AchievementManager::Awake() {
  instance = this;
}

void AchievementManager::OnEnable() {
  // A second pass would reload the counters from the store, losing unsaved progress, and start
  // another save loop.
  if (activated_) return;
  activated_ = true;
  BuildTable();
  StartCoroutine(SaveRoutine());
}

void AchievementManager::OnDestroy() {
  // Cleared only if it still points here, so a newer manager that has already taken the place
  // keeps it.
  if (instance == this) instance = nullptr;
}

void AchievementManager::OnApplicationPause(bool paused) {
  if (paused) SaveDirty();
}

void AchievementManager::OnApplicationQuit() {
  SaveDirty();
}

void AchievementManager::BuildTable() {
  const engine::Preferences& prefs = engine::PlayerPrefs(world());
  achievements.clear();
  index_.clear();
  for (const Row& row : kTable) {
    // The size is read before the row is appended, which makes it that row's own position: 0 for
    // the first.
    index_.emplace(row.id, achievements.size());
    achievements.emplace_back(row.id, row.target, nullptr, prefs);
  }
}

engine::Routine AchievementManager::SaveRoutine() {
  while (true) {
    SaveDirty();
    co_await engine::WaitSeconds{kSaveInterval};
  }
}

void AchievementManager::SaveDirty() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  for (Achievement& achievement : achievements) {
    if (achievement.dirty) achievement.Save(prefs);
  }
}

Achievement* AchievementManager::GetAchievement(std::string_view id) {
  // The returned pointer leads into the vector; rebuilding or growing the table would invalidate
  // it.
  if (auto found = index_.find(std::string(id)); found != index_.end()) return &achievements[found->second];
  // An id asked for before activation lands in the same list, so it is not logged again later.
  if (std::find(reportedUnknown_.begin(), reportedUnknown_.end(), id) == reportedUnknown_.end()) {
    reportedUnknown_.emplace_back(id);
    if (activated_) {
      engine::log::Error("There is no achievement \"{}\"", id);
    } else {
      engine::log::Error("Achievements are not set up yet: \"{}\" does not advance", id);
    }
  }
  return nullptr;
}

bool AchievementManager::AddAchievementProgress(std::string_view id, int amount) {
  Achievement* achievement = GetAchievement(id);
  // The result means complete now, not completed by this call: it stays true on every later call
  // for a finished achievement.
  return achievement && achievement->AddProgress(amount);
}

bool AchievementManager::HasAchievement(std::string_view id) {
  const Achievement* achievement = GetAchievement(id);
  return achievement && achievement->IsComplete();
}

}  // namespace game
