/*
 * Keeps level, experience, score and coins in the preference store and turns each finished round
 * into experience. OnLevelProgress adds the result of RoundExperience to the stored total and
 * passes it to the xp setter, which either stores it or raises the level and then tells onLevelUp
 * and the achievements. The getters read the store on each call; only the previous experience is
 * kept in a member, lastXP.
 */
#include "game/economy/level_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/storage/player_prefs.h"
#include "game/economy/achievement_manager.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"

namespace game {

namespace {
constexpr const char* kLevelKey = "level";
constexpr const char* kXpKey = "xp";
constexpr const char* kScoreKey = "score";
constexpr const char* kCoinsKey = "coins";
}  // namespace

void LevelManager::Reflect(engine::FieldVisitor& v) {
  v.Field("maxLevel", maxLevel);
}

void LevelManager::Awake() {
  instance = this;
  EventManager::ReceiveEvents(*this);
}

// Swallowing 30 of 120 things and reaching class 4 gives 12 + 18 + 5 = 35.
int LevelManager::RoundExperience(int pickups, int totalPickups, int sizeClass) {
  const int growth = kClassXP * std::max(sizeClass - 1, 0);
  if (totalPickups <= 0) return kRoundBaseXP + growth;
  // The cast avoids integer division, and the clamp holds the share at 1 if pickups exceed the
  // total.
  const double share = std::clamp(static_cast<double>(pickups) / totalPickups, 0.0, 1.0);
  return kRoundBaseXP + growth + static_cast<int>(std::lround(share * kRoundShareXP));
}

void LevelManager::OnLevelProgress() {
  const Player* player = Player::instance;
  const GameManager* manager = GameManager::instance;
  if (!player) return;
  // Without a game manager the total is 0, which drops only the share part; base and class
  // experience still count.
  xp(xp() + RoundExperience(player->numPickups, manager ? manager->totalPickups : 0,
                            static_cast<int>(player->sizeClass)));
}

void LevelManager::OnDestroy() {
  EventManager::StopReceiveEvents(*this);
  if (instance == this) instance = nullptr;
}

int LevelManager::level() const {
  return engine::PlayerPrefs(world()).GetInt(kLevelKey, 1);
}
void LevelManager::level(int value) {
  engine::PlayerPrefs(world()).SetInt(kLevelKey, value);
}
int LevelManager::xp() const {
  return engine::PlayerPrefs(world()).GetInt(kXpKey, 0);
}
int LevelManager::score() const {
  return engine::PlayerPrefs(world()).GetInt(kScoreKey, 0);
}
void LevelManager::score(int value) {
  engine::PlayerPrefs(world()).SetInt(kScoreKey, value);
}
int LevelManager::coins() const {
  return engine::PlayerPrefs(world()).GetInt(kCoinsKey, 0);
}
void LevelManager::coins(int value) {
  engine::PlayerPrefs(world()).SetInt(kCoinsKey, value);
}

float LevelManager::levelDelta() const {
  if (maxLevel <= 0) return 1.0f;
  return std::clamp(static_cast<float>(level()) / static_cast<float>(maxLevel), 0.0f, 1.0f);
}

int LevelManager::xp2level(int lvl) const {
  if (lvl == -1) lvl = level();
  return lvl * 10 + 20;
}

void LevelManager::xp(int value) {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  // Has to be read before either write below, since xp() returns whatever the store holds.
  lastXP = xp();
  // Taken while level() is still the old level; after the level is raised the need would be 10
  // higher.
  const int need = xp2level(-1);
  if (value < need) {
    prefs.SetInt(kXpKey, value);
    return;
  }
  // At level 1 the need is 30, so a total of 35 leaves 5 at level 2.
  prefs.SetInt(kXpKey, value - need);
  const int newLevel = level() + 1;
  level(newLevel);
  // Called after both writes, so a listener that reads level() or xp() sees the new values.
  if (onLevelUp) onLevelUp(newLevel);

  if (AchievementManager* achievements = AchievementManager::instance) {
    struct LevelAchievement {
      int level;
      const char* id;
    };
    for (const LevelAchievement& a :
         {LevelAchievement{2, "level2"}, LevelAchievement{3, "level3"}, LevelAchievement{5, "level5"},
          LevelAchievement{7, "level7"}, LevelAchievement{10, "level10"}}) {
      // Every threshold already reached is sent again on each level-up. Complete achievements
      // ignore it, and one that was missed earlier catches up, because the amount equals its full
      // target.
      if (newLevel >= a.level) achievements->AddAchievementProgress(a.id, a.level);
    }
  }
}

}  // namespace game
