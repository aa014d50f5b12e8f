// The account level: stored properties, the need per level, one level per write, and the level
// achievements.

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "game/match/event_manager.h"

namespace game::economy_test {
namespace {

class LevelTest : public EconomyTest {
 protected:
  LevelTest() {
    LevelManager::onLevelUp = [this](int level) { levelUps.push_back(level); };
  }
  std::vector<int> levelUps;
};

TEST_F(LevelTest, AFreshInstallIsLevelOneWithTheNeedGrowingByTenPerLevel) {
  LevelManager& levels = MakeLevel();
  EXPECT_EQ(levels.level(), 1);
  EXPECT_EQ(levels.xp(), 0);
  // The values fit an eighth per level, capped at one: level 1 gives 0.125, level 8 gives 1.0, and
  // level 12 still gives 1.0.
  EXPECT_FLOAT_EQ(levels.levelDelta(), 0.125f);
  // The need is 20 + 10 * level, so level 5 takes 70. For -1 the result is the need of level 1,
  // not the 10 the formula would give.
  EXPECT_EQ(levels.xp2level(1), 30);
  EXPECT_EQ(levels.xp2level(2), 40);
  EXPECT_EQ(levels.xp2level(5), 70);
  EXPECT_EQ(levels.xp2level(-1), 30);
  for (int level : {8, 12}) {
    levels.level(level);
    EXPECT_FLOAT_EQ(levels.levelDelta(), 1.0f) << level;
  }
  levels.score(7);
  levels.coins(9);
  EXPECT_EQ(prefs.GetInt("score", 0), 7);
  EXPECT_EQ(prefs.GetInt("coins", 0), 9);

  levels.scoreThisRound = 120;
  EventManager::Event(kOnLevelBegin);
  EXPECT_EQ(levels.scoreThisRound, 0);
}

TEST_F(LevelTest, AWriteThatCoversTheNeedLevelsUpOnceAndKeepsTheSurplus) {
  // The achievements are made first, because a level-up reports its progress to them.
  MakeAchievements();
  LevelManager& levels = MakeLevel();
  levels.xp(25);
  // The written value is the new total, not an addition: 35 - 30 leaves 5 at level 2, and lastXP
  // keeps the 25 from before.
  levels.xp(35);  // level 1 needs 30
  EXPECT_EQ(levels.lastXP, 25);
  EXPECT_EQ(prefs.GetInt("xp", -1), 5);
  EXPECT_EQ(prefs.GetInt("level", -1), 2);
  EXPECT_EQ(levelUps, (std::vector<int>{2}));
  EXPECT_TRUE(AchievementManager::instance->HasAchievement("level2"));

  levels.xp(100);  // level 2 needs 40: one level only, 60 stays
  EXPECT_EQ(levels.level(), 3);
  EXPECT_EQ(levels.xp(), 60);
  levels.xp(levels.xp());  // the surplus covers level 3's 50 at the next write
  EXPECT_EQ(levels.level(), 4);
  EXPECT_EQ(levels.xp(), 10);
  EXPECT_EQ(levelUps, (std::vector<int>{2, 3, 4}));
  EXPECT_FALSE(AchievementManager::instance->HasAchievement("level5"));

  // Setting the level directly skips levels 5 to 8. The level-up to 10 that follows must still
  // complete the achievements passed over on the way.
  levels.level(9);
  levels.xp(levels.xp2level(9));
  EXPECT_EQ(levels.level(), 10);
  for (const char* id : {"level2", "level3", "level5", "level7", "level10"}) {
    EXPECT_TRUE(AchievementManager::instance->HasAchievement(id)) << id;
  }
  EXPECT_EQ(AchievementManager::instance->GetAchievement("level2")->progress, 2);  // not counted twice
}

}  // namespace
}  // namespace game::economy_test
