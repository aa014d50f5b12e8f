// Achievements: completion once, the skin it unlocks (or holds back for the silhouette screen),
// stored counters, and the batched saving that a pause or a quit completes.

#include <gtest/gtest.h>

#include "economy_fixture.h"

namespace game::economy_test {
namespace {

class AchievementTest : public EconomyTest {
 protected:
  AchievementTest() {
    // The handler is static and captures this fixture, so it must not outlive it; the base
    // fixture's destructor resets it.
    AchievementManager::onAchievementNotification = [this](const std::string& message) {
      notifications.push_back(message);
    };
  }
  // The default of -1 tells a counter that was never written from one stored as 0.
  int Stored(const std::string& id) const { return prefs.GetInt("achievement.progress." + id, -1); }
  std::vector<std::string> notifications;
};

TEST_F(AchievementTest, TheTableHoldsEveryAchievementInOrderWithItsTarget) {
  const AchievementManager& manager = MakeAchievements();
  std::vector<std::string> ids;
  for (const Achievement& a : manager.achievements) ids.push_back(a.id + "/" + std::to_string(a.target));
  // Joining id and target into one string lets a single comparison check the order, the ids and
  // the targets. A new achievement must be added here at its place in the table.
  EXPECT_EQ(ids,
            (std::vector<std::string>{
                "score2000/2000", "score3000/3000", "score5000/5000",  "play2/2",          "play3/3",
                "play7/7",        "level2/2",       "level3/3",        "level5/5",         "level7/7",
                "level10/10",     "cars100/100",    "cars500/500",     "cars1000/1000",    "cars5000/5000",
                "people100/100",  "people500/500",  "people1000/1000", "people5000/5000",  "eat1000/1000",
                "eat2500/2500",   "eat5000/5000",   "eat10000/10000",  "eat100000/100000", "sp_score25/1",
                "sp_score50/1",   "sp_score90/1",   "sp_score100/1"}));
}

TEST_F(AchievementTest, TheStepToTheTargetCompletesOnceUnlocksTheSkinAndShowsItsMessage) {
  HooverCharacter kitty = Skin("Kitty", "eat1000");
  kitty.unlockMessage = "Swallow 1,000 things";
  SkinManager& skins = MakeSkins({Skin("Default"), kitty});
  // The counter is stored before the manager is made, because the manager takes its progress from
  // the store; one more step then reaches 1000.
  prefs.SetInt("achievement.progress.eat1000", 999);
  AchievementManager& manager = MakeAchievements();
  EXPECT_FALSE(manager.HasAchievement("eat1000"));

  // The result tells whether the achievement is complete after the call, not whether this call
  // completed it, which is why the repeated call below returns true as well.
  EXPECT_TRUE(manager.AddAchievementProgress("eat1000", 1));
  EXPECT_TRUE(skins.HasSkin("Kitty"));
  EXPECT_EQ(skins.unlockedSkins, (std::vector<std::string>{"Kitty"}));
  EXPECT_EQ(notifications, (std::vector<std::string>{"Swallow 1,000 things"}));
  EXPECT_TRUE(log.Contains("Unlocked Achievement: eat1000"));

  EXPECT_TRUE(manager.AddAchievementProgress("eat1000", 1));  // the counter stops at the target
  EXPECT_EQ(manager.GetAchievement("eat1000")->progress, 1000);
  EXPECT_EQ(notifications.size(), 1u);
  // The analytics event belongs to the completion, so the second call must not send another.
  EXPECT_EQ(ventry->Count("SendEvent"), 1);

  // Advanced by its target at once, "play2" completes at its first call; the second changes nothing.
  EXPECT_TRUE(manager.AddAchievementProgress("play2", 2));
  EXPECT_TRUE(manager.AddAchievementProgress("play2", 2));
  EXPECT_EQ(manager.GetAchievement("play2")->progress, 2);
  // At 99 of 100 the achievement is still open, so the result is false.
  EXPECT_FALSE(manager.AddAchievementProgress("cars100", 99));
}

TEST_F(AchievementTest, ASilhouetteSkinWaitsForItsScreenOnlyWhileSilhouetteUnlocksAreOn) {
  // Both settings run in one test, so each pass has to begin from an empty store, an empty
  // notification list and new managers.
  for (const bool silhouettesOn : {true, false}) {
    SCOPED_TRACE(silhouettesOn ? "silhouette unlocks on" : "off");
    ventry->ServeSettings({{"gameplaySettings", {{"useSilhouetteUnlocks", silhouettesOn}}}});
    prefs.DeleteAll();
    notifications.clear();
    for (const char* name : {"Skins", "Achievements"}) {
      // The managers of the previous pass are removed at once rather than queued, so they are gone
      // before their successors are made under the same names.
      if (engine::SceneObject* previous = world.Find(name)) world.DestroyImmediate(previous);
    }
    SkinManager& skins = MakeSkins({Skin("Default"), Skin("Dragon", "score5000", true)});
    AchievementManager& manager = MakeAchievements();

    // One call covers the whole target, 5000 of 5000, so completion happens here in both passes.
    EXPECT_TRUE(manager.AddAchievementProgress("score5000", 5000));
    EXPECT_TRUE(manager.HasAchievement("score5000"));
    // With silhouette unlocks on, the achievement is complete but the skin is held back and no
    // message is shown; with them off, both come at once.
    EXPECT_EQ(skins.HasSkin("Dragon"), !silhouettesOn);
    EXPECT_EQ(notifications.size(), silhouettesOn ? 0u : 1u);
  }
}

TEST_F(AchievementTest, AStoredCounterAboveTheTargetIsCompleteAndStaysAsItIs) {
  // 150 lies above the target of 100. Loading keeps the value, and a further step neither lowers
  // it to 100 nor raises it to 151.
  prefs.SetInt("achievement.progress.cars100", 150);
  SkinManager& skins = MakeSkins({Skin("Default"), Skin("Robo", "cars100")});
  AchievementManager& manager = MakeAchievements();
  EXPECT_TRUE(manager.HasAchievement("cars100"));
  EXPECT_TRUE(manager.AddAchievementProgress("cars100", 1));
  EXPECT_EQ(manager.GetAchievement("cars100")->progress, 150);
  EXPECT_FALSE(skins.HasSkin("Robo"));  // completion ran in an earlier version, not again
  EXPECT_FALSE(log.ContainsSubstring("Unlocked Achievement"));

  // An id outside the table gives false on each call, but the error is logged only for the first.
  EXPECT_FALSE(manager.AddAchievementProgress("eat7", 1));
  EXPECT_FALSE(manager.AddAchievementProgress("eat7", 1));
  EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);  // one line for the unknown id
}

TEST_F(AchievementTest, CountersAreSavedInBatchesAndAPauseOrQuitSavesTheRest) {
  AchievementManager& manager = MakeAchievements();
  Step(1);
  manager.AddAchievementProgress("eat1000", 1);
  manager.AddAchievementProgress("eat1000", 1);
  EXPECT_EQ(Stored("eat1000"), -1);  // in memory only
  // The save interval is 5 seconds; the two extra frames keep the check clear of the boundary.
  // Both steps are then written together as 2.
  StepSeconds(5.0 + 2 * kFrame);
  EXPECT_EQ(Stored("eat1000"), 2);
  // A saved counter is no longer marked dirty, so it counts as written until it changes again.
  EXPECT_FALSE(manager.GetAchievement("eat1000")->dirty);

  manager.AddAchievementProgress("people100", 3);
  // No time is stepped after the change, so only the pause itself can have written the 3.
  world.ApplicationPause(true);
  EXPECT_EQ(Stored("people100"), 3);
  world.ApplicationPause(false);

  manager.AddAchievementProgress("cars100", 4);
  world.ApplicationQuit();  // quitting right after a change keeps it
  EXPECT_EQ(Stored("cars100"), 4);
}

}  // namespace
}  // namespace game::economy_test
