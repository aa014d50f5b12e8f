// After each won round: the rewarded-video heat, the affordable bubble and the one video offer;
// and the offline earnings paid at start-up, which read the tracks before their own start.

#include <gtest/gtest.h>

#include <chrono>

#include "economy_fixture.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/match/launch_dates.h"
#include "game/ui/ui_collect_money.h"

namespace game::economy_test {
namespace {

class UpgradeRoundEndTest : public EconomyTest {
 protected:
  /// The scene's tracks, each with a recording button.
  UpgradeManager& MakeTracksWithButtons() {
    engine::SceneObject& panel = world.CreateObject("Panel");
    std::vector<Upgrade> tracks = SceneTracks();
    for (Upgrade& track : tracks) {
      RecordingButton& button = world.CreateObject(track.id, &panel).AddComponent<RecordingButton>();
      buttons.push_back(&button);
      track.uiElement = &button;
    }
    return MakeUpgrades(std::move(tracks));
  }

  void RoundEnd(double balance) {
    Money::Set(balance, true);
    for (RecordingButton* button : buttons) button->calls.clear();
    EventManager::Event(kOnLevelComplete);
  }

  std::vector<int> Heats(UpgradeManager& upgrades) const {
    std::vector<int> heats;
    for (const Upgrade& track : upgrades.newUpgrades) heats.push_back(track.rewardedVideoHeat);
    return heats;
  }
  std::vector<int> Offers() const {
    std::vector<int> offers;
    for (const RecordingButton* button : buttons) offers.push_back(button->Count("OfferRV"));
    return offers;
  }

  std::vector<RecordingButton*> buttons;  // Battery, Speed, Money
};

TEST_F(UpgradeRoundEndTest, HeatBuildsAtUnaffordableRoundEndsAndTheFirstHotTrackIsOffered) {
  UpgradeManager& upgrades = MakeTracksWithButtons();
  ASSERT_EQ(buttons[0]->calls.front(), "Init Battery");

  RoundEnd(250);  // only Speed (210) is affordable
  EXPECT_EQ(Heats(upgrades), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(Offers(), (std::vector<int>{0, 0, 0}));
  for (RecordingButton* button : buttons) EXPECT_EQ(button->Count("CancelOfferRV"), 1);

  RoundEnd(250);  // Battery and Money reach the limit of 2 together: list order decides
  EXPECT_EQ(Heats(upgrades), (std::vector<int>{2, 0, 2}));
  EXPECT_EQ(Offers(), (std::vector<int>{1, 0, 0}));
  EXPECT_TRUE(log.Contains("Checking hottest is Battery (2)"));

  RoundEnd(250);  // a heat at its limit starts again before it is counted
  EXPECT_EQ(Heats(upgrades), (std::vector<int>{1, 0, 1}));
  EXPECT_EQ(Offers(), (std::vector<int>{0, 0, 0}));
  // The bubble: Speed has been affordable at three round ends in a row.
  EXPECT_EQ(prefs.GetInt("bubble.Speed.affordable", -1), 3);
  EXPECT_EQ(buttons[1]->Count("ColorAvailable"), 1);
  EXPECT_EQ(buttons[0]->Count("ColorAvailable"), 0);

  RoundEnd(0);  // one unaffordable round end resets the bubble counter
  EXPECT_EQ(prefs.GetInt("bubble.Speed.affordable", -1), 0);
  EXPECT_EQ(prefs.GetInt("bubble.Battery.affordable", -1), 0);
  EXPECT_EQ(Heats(upgrades), (std::vector<int>{2, 1, 2}));
  EXPECT_EQ(Offers(), (std::vector<int>{1, 0, 0}));
}

TEST_F(UpgradeRoundEndTest, TheHottestTrackIsCheckedFirstAgainstItsOwnLimit) {
  ventry->ServeSettings({{"upgradeSettings", {{"battery", {{"rvHeat", 3}}}}}});
  UpgradeManager& upgrades = MakeTracksWithButtons();
  RoundEnd(0);
  RoundEnd(0);  // all at 2: Battery's limit is 3, so Speed is offered
  EXPECT_EQ(Offers(), (std::vector<int>{0, 1, 0}));
  RoundEnd(0);  // Battery 3, the others start again at 1
  EXPECT_EQ(Heats(upgrades), (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(Offers(), (std::vector<int>{1, 0, 0}));
  const std::vector<std::string> texts = log.Texts();
  const auto first = std::find(texts.rbegin(), texts.rend(), "Checking hottest is Battery (3)");
  ASSERT_NE(first, texts.rend());
  EXPECT_EQ(
      std::count_if(texts.rbegin(), first, [](const std::string& t) { return t.starts_with("Checking"); }),
      0);  // the last round end checked Battery and stopped there
}

class RecordingCollectMoney final : public UICollectMoney {
 public:
  std::vector<double> amounts;
  void Show(double amount, const std::string&, Invokable) override { amounts.push_back(amount); }
};

TEST_F(UpgradeRoundEndTest, OfflineEarningsAtStartUpUseTheTunedTrackAndItsStoredLevel) {
  using namespace std::chrono_literals;
  const LaunchDates::Clock::time_point now = LaunchDates::Clock::now();
  prefs.SetString("firstLaunch", LaunchDates::Format(now - 24h));
  prefs.SetString("lastLaunch", LaunchDates::Format(now - 5h));
  prefs.SetInt("upgrade.Money", 2);
  // The menu's order: the game manager comes before the economy and starts first.
  engine::SceneObject& managers = world.CreateObject("Managers");
  RecordingCollectMoney& collect = managers.AddComponent<RecordingCollectMoney>();
  managers.AddComponent<GameManager>();
  MakeUpgrades();
  Step(1);
  ASSERT_EQ(collect.amounts.size(), 1u);
  // (baseAffect 100 + 2 levels x 100) per hour over five hours, a few milliseconds more.
  EXPECT_NEAR(collect.amounts[0], 1500.0, 1.0);
}

}  // namespace
}  // namespace game::economy_test
