// Upgrade tracks: prices, level limits, settings copied by id, per-map levels, effects, purchases.

#include <gtest/gtest.h>

#include "economy_fixture.h"
#include "game/match/game_manager.h"
#include "game/ui/ui_manager.h"

namespace game::economy_test {
namespace {

using UpgradeTest = EconomyTest;

// The three tables pin the tuned prices for levels 0 to 5 exactly, as doubles. A price need not
// rise at each level: Speed costs 210 at both level 0 and level 1.
TEST_F(UpgradeTest, AFreshInstallStartsEveryTrackAtLevelZeroWithTheTunedPrices) {
  UpgradeManager& upgrades = MakeUpgrades();
  const std::vector<std::pair<std::string, std::vector<double>>> tables = {
      {"Battery", {1300, 2100, 3700, 6400, 11300, 20100}},
      {"Speed", {210, 210, 310, 410, 610, 810}},
      {"Money", {300, 400, 500, 700, 900, 1300}},
  };
  for (const auto& [id, prices] : tables) {
    Upgrade& track = *upgrades.GetUpgrade(id);
    EXPECT_EQ(track.level, 0) << id;
    std::vector<double> actual;
    // The level is set on the track in memory only, which is enough because GetUpgradeCost() works
    // from that field. The price at level n is what the step from n to n + 1 costs.
    for (int level = 0; level < 6; ++level) {
      track.level = level;
      actual.push_back(track.GetUpgradeCost());
    }
    EXPECT_EQ(actual, prices) << id;
  }
  // The quadratic curve: baseCost + costMultiplier x (level + 1)^2.
  Upgrade quadratic{.id = "Other", .baseCost = 5, .costMultiplier = 10.0f, .useExpo = false};
  // At level 2 the step is (2 + 1)^2 = 9, so the price is 5 + 10 x 9 = 95.
  quadratic.level = 2;
  EXPECT_EQ(quadratic.GetUpgradeCost(), 95.0);
}

TEST_F(UpgradeTest, AddProgressStopsAtAPositiveMaxLevelOnly) {
  struct Case {
    int maxLevel, level, amount;
    bool accepted;
  };
  // Landing exactly on the limit is accepted, as in 39 + 1 = 40. A step that would pass it is
  // refused whole and not cut short: 38 + 3 = 41 leaves the level at 38. A maxLevel of 0 or -1
  // means no limit.
  const Case cases[] = {{40, 39, 1, true}, {40, 40, 1, false},  {40, 38, 3, false},
                        {40, 0, 40, true}, {-1, 1000, 1, true}, {0, 1000, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.maxLevel << ", level " << c.level << " + " << c.amount);
    Upgrade track{.id = "Battery", .maxLevel = c.maxLevel};
    track.level = c.level;
    // The stored level is seeded to match the track, so a refused step can be seen to leave the
    // preference at its old value. An accepted one writes the new level and marks the track dirty.
    prefs.SetInt("upgrade.Battery", c.level);
    EXPECT_EQ(track.AddProgress(c.amount), c.accepted);
    const int expected = c.accepted ? c.level + c.amount : c.level;
    EXPECT_EQ(track.level, expected);
    EXPECT_EQ(prefs.GetInt("upgrade.Battery", -1), expected);  // stored at once
    EXPECT_EQ(track.dirty, c.accepted);
  }
}

TEST_F(UpgradeTest, SettingsAndShortcutsFindTheTracksByIdWhateverTheirOrder) {
  ventry->SetText("UPGRADE_NAME_BATTERY", "Akku");
  // The tracks come in another order than the scene's and carry nothing but an id. Their limits,
  // effects and names must therefore come from the settings and the localised texts, matched by id
  // and not by position.
  UpgradeManager& upgrades =
      MakeUpgrades({Upgrade{.id = "Money"}, Upgrade{.id = "Battery"}, Upgrade{.id = "Speed"}});
  ASSERT_NE(UpgradeManager::battery, nullptr);
  EXPECT_EQ(UpgradeManager::battery->id, "Battery");
  EXPECT_EQ(UpgradeManager::battery->maxLevel, 40);
  EXPECT_EQ(UpgradeManager::battery->baseAffect, 30.0f);
  EXPECT_EQ(UpgradeManager::battery->displayName, "Akku");
  EXPECT_EQ(UpgradeManager::upgradeOfflineEarning->baseAffect, 100.0f);
  EXPECT_EQ(UpgradeManager::upgradeSpeed->affectMultiplier, 2.0f);
  EXPECT_TRUE(log.ContainsSubstring("Battery costBase: 200"));

  // A list replaced at run time: the shortcuts follow, nothing points into the old storage.
  upgrades.newUpgrades = {Upgrade{.id = "Speed", .affectMultiplier = 7.0f}};
  // A shortcut whose track is missing from the current list is null, so code that uses one has to
  // allow for that.
  EXPECT_EQ(UpgradeManager::battery, nullptr);
  // The multiplier is still 7 and not the tuned 2: replacing the list does not by itself copy the
  // settings in again.
  EXPECT_EQ(UpgradeManager::upgradeSpeed->affectMultiplier, 7.0f);
  EXPECT_EQ(upgrades.GetUpgrade("Battery"), nullptr);
  EXPECT_FALSE(upgrades.AddUpgradeProgress("Battery", 1));
  EXPECT_TRUE(log.Contains("There is no upgrade track \"Battery\""));

  // New settings are copied in as they arrive, with costBase truncated.
  ventry->ServeSettings(
      {{"upgradeSettings", {{"speed", {{"maxLevel", 5}, {"cost", {{"costBase", 99.9}}}}}}}});
  // The arriving settings reach the track in the replaced list, not just the tracks that were
  // there at the start.
  EXPECT_EQ(UpgradeManager::upgradeSpeed->maxLevel, 5);
  EXPECT_EQ(UpgradeManager::upgradeSpeed->baseCost, 99);
}

// A per-map track keeps one level for each map, under a key ending in the map's id, while other
// tracks share a single key. No active map has been stored at first, and the level shown is the
// one of "city", the first map in the list.
TEST_F(UpgradeTest, APerMapTrackShowsTheLevelStoredForTheActiveMap) {
  Make<GameManager>("GameManager", [](GameManager& gm) {
    GameMap city, airport;
    city.id = "city";
    airport.id = "airport";
    gm.maps = {city, airport};
  });
  prefs.SetInt("upgrade.Speed.city", 3);
  std::vector<Upgrade> tracks = SceneTracks();
  tracks[1].perMapUpgrade = true;
  UpgradeManager& upgrades = MakeUpgrades(std::move(tracks));
  EXPECT_EQ(upgrades.GetUpgradeLevel("Speed"), 3);

  prefs.SetString("active.map", "airport");
  // The map was changed directly in the preferences, so Refresh() is needed before the tracks show
  // the new map's levels. Nothing is stored for "airport" yet, which gives level 0.
  upgrades.Refresh();
  EXPECT_EQ(upgrades.GetUpgradeLevel("Speed"), 0);
  EXPECT_TRUE(upgrades.AddUpgradeProgress("Speed", 2));
  EXPECT_TRUE(upgrades.AddUpgradeProgress("Battery", 1));
  EXPECT_EQ(prefs.GetInt("upgrade.Speed.airport", -1), 2);
  EXPECT_EQ(prefs.GetInt("upgrade.Battery", -1), 1);  // shared by every map
  EXPECT_EQ(prefs.GetInt("upgrade.Speed.city", -1), 3);

  prefs.SetString("active.map", "");
  upgrades.Refresh();
  EXPECT_EQ(upgrades.GetUpgradeLevel("Speed"), 3);
  // Battery keeps the level gained while "airport" was active, because its key has no map part.
  EXPECT_EQ(upgrades.GetUpgradeLevel("Battery"), 1);
}

TEST_F(UpgradeTest, EffectTextsAndTheOfflineEarningsAmount) {
  std::vector<Upgrade> tracks = SceneTracks();
  tracks[0].affectSuffix = "s";
  prefs.SetInt("upgrade.Battery", 2);
  prefs.SetInt("upgrade.Money", 12);
  UpgradeManager& upgrades = MakeUpgrades(std::move(tracks));
  // The effect text shows the gain over the base value, not the total: 2 levels x 2.5 gives "+5s"
  // on top of the 30 seconds. Money's 12 x 100 = 1200 is shortened to "+$1.2k", and Speed's 5 x 2
  // further down gives "+10%".
  EXPECT_EQ(upgrades.GetUpgrade("Battery")->GetCurrentAffect(), "+5s");
  EXPECT_EQ(upgrades.GetUpgrade("Speed")->GetCurrentAffect(), "");  // level 0
  EXPECT_EQ(upgrades.GetUpgrade("Money")->GetCurrentAffect(), "+$1.2k");
  upgrades.AddUpgradeProgress("Speed", 5);
  EXPECT_EQ(upgrades.GetUpgrade("Speed")->GetCurrentAffect(), "+10%");

  // Offline earnings: ceiling((baseAffect + effect) x hours), hours capped at maxHours (36).
  EXPECT_EQ(UIManager::CalculateEarnings(2.5), 3250.0);  // (100 + 1200) x 2.5
  // Only 36 of the 100 hours count: 1300 x 36 = 46800.
  EXPECT_EQ(UIManager::CalculateEarnings(100.0), 46800.0);
  EXPECT_EQ(UIManager::CalculateEarnings(0.001), 2.0);  // 1.3 rounds up
  upgrades.ResetUpgrades();
  EXPECT_EQ(prefs.GetInt("upgrade.Money", -1), 0);
  EXPECT_EQ(UIManager::CalculateEarnings(3.0), 300.0);  // level 0 pays baseAffect per hour
}

TEST_F(UpgradeTest, BuyingSpendsThePriceOnlyWhenTheLevelIsAffordableAndAllowed) {
  UpgradeManager& upgrades = MakeUpgrades();
  int announced = 0;
  // The handler is in place before the balance is set to 2000, yet the count after the purchase is
  // 1. Money::Set with true is therefore silent here, and only the spending is announced.
  Money::onMoneyChanged.Add([&] { ++announced; });
  Money::Set(2000, true);
  // BuyUpgrade returns the price it charged, and a negative number when it refuses. A refusal
  // leaves the balance alone.
  EXPECT_EQ(upgrades.BuyUpgrade("Battery"), 1300.0);
  EXPECT_EQ(Money::amount(), 700.0);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(prefs.GetInt("upgrade.Battery", -1), 1);
  EXPECT_LT(upgrades.BuyUpgrade("Battery"), 0.0);  // 2100 is out of reach
  EXPECT_EQ(Money::amount(), 700.0);

  prefs.SetInt("upgrade.Battery", 40);
  upgrades.Refresh();
  // The balance is far above any price in reach, so only the level limit can be the reason for the
  // refusal.
  Money::Set(1e9, true);
  EXPECT_LT(upgrades.BuyUpgrade("Battery"), 0.0);  // at maxLevel nothing is charged
  EXPECT_EQ(Money::amount(), 1e9);
  EXPECT_EQ(upgrades.GetUpgradeLevel("Battery"), 40);
}

TEST_F(UpgradeTest, DebugPricesListFifteenLevelsAndLeaveTheStoredLevelAlone) {
  prefs.SetInt("upgrade.Money", 4);
  UpgradeManager& upgrades = MakeUpgrades();
  upgrades.CalculateDebugPrices();
  const Upgrade& money = *upgrades.GetUpgrade("Money");
  ASSERT_EQ(money.debugPrices.size(), 15u);
  EXPECT_EQ(money.debugPrices[0], 300.0);
  EXPECT_EQ(money.debugPrices[5], 1300.0);
  // Listing the prices leaves the track at level 0 in memory while the preference still holds 4.
  // Code that needs the real level afterwards has to have it read again, as Refresh() does.
  EXPECT_EQ(money.level, 0);
  EXPECT_EQ(prefs.GetInt("upgrade.Money", -1), 4);
}

}  // namespace
}  // namespace game::economy_test
