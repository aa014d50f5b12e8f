// Offline earnings: the launch check and the check on every return from the background, their
// thresholds and cap, and a payout once per absence.

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/money.h"
#include "game/economy/upgrade_manager.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/match/launch_dates.h"
#include "game/ui/offline_earnings.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_manager.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game {
namespace {

using namespace std::chrono_literals;
using Clock = OfflineEarnings::Clock;
using Hours = std::chrono::duration<double, std::ratio<3600>>;

// The reward dialog, writing down every amount it was opened with.
class RecordingCollect final : public UICollectMoney {
 public:
  std::vector<double> shown;
  std::vector<std::string> contexts;
  void Show(double amount, const std::string& context, Invokable onPaid) override {
    shown.push_back(amount);
    contexts.push_back(context);
    UICollectMoney::Show(amount, context, std::move(onPaid));
  }
};

class OfflineTest : public testing_support::TestWorld {
 protected:
  // Rate 100 + 50 per level; level 2 earns 200 an hour, for more than 1 and at most 8 hours.
  static constexpr double kRate = 200.0;

  OfflineTest() {
    RegisterComponents();
    ventry->ServeSettings({{"upgradeSettings",
                            {{"offline", {{"minHours", 1.0}, {"maxHours", 8.0}, {"baseAffect", 100.0}, {"affect", 50.0}}}}}});
    OfflineEarnings::fixedNow = now;
    prefs.SetInt("upgrade.Money", 2);
    ventry->SetText("COLLECT_DIALOG_TITLE", "Great round!");
    ventry->SetText("COLLECT_DIALOG_AWAY", "Welcome back!");
  }
  ~OfflineTest() override {
    OfflineEarnings::fixedNow.reset();
    Money::onMoneyChanged.Clear();
  }

  // The menu scene's managers; their Starts run the launch check.
  void Launch() {
    engine::SceneObject& managers = world.CreateObject("Managers");
    managers.SetActive(false);
    auto& upgrades = managers.AddComponent<UpgradeManager>();
    upgrades.newUpgrades = {Upgrade{.id = "Battery"}, Upgrade{.id = "Speed"}, Upgrade{.id = "Money"}};
    auto& game = managers.AddComponent<GameManager>();
    game.menuCamera = &world.CreateObject("Menu Camera").AddComponent<engine::Camera>();
    game.mainCamera = &world.CreateObject("Round Camera").AddComponent<engine::Camera>();
    game.mapLoader = [](const std::string&) {};
    ui = &managers.AddComponent<UIManager>();
    ui->dialogMainMenu = &Element("MainMenu");
    ui->hud = &Element("HUD");
    collect = &managers.AddComponent<RecordingCollect>();
    collect->panel = &Element("CollectMoney");
    collect->moneyText = &Element("Amount", collect->panel.Get()).AddComponent<engine::Text>();
    collect->titleText = &Element("Title", collect->panel.Get()).AddComponent<engine::Text>();
    managers.SetActive(true);
    Step(2);
  }

  engine::SceneObject& Element(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.AddComponent<engine::RectTransform>();
    return object;
  }

  void StoreDates(Hours sinceLast) {
    prefs.SetString("firstLaunch", LaunchDates::Format(now - 1h));
    prefs.SetString("lastLaunch", LaunchDates::Format(now - std::chrono::duration_cast<Clock::duration>(sinceLast)));
  }
  // Away in the background for `hours`: pause, the clock moves on, return.
  void Away(Hours hours) {
    world.ApplicationPause(true);
    now += std::chrono::duration_cast<Clock::duration>(hours);
    OfflineEarnings::fixedNow = now;
    world.ApplicationPause(false);
  }

  testing_support::ScopedScriptedVentry ventry;
  Clock::time_point now = std::chrono::floor<std::chrono::seconds>(Clock::now());
  UIManager* ui = nullptr;
  RecordingCollect* collect = nullptr;
};

TEST_F(OfflineTest, AReturnPaysOnlyPastTheMinimumAndCountsAtMostTheMaximumHours) {
  struct Case {
    double hoursAway;
    bool pays;
    double amount;
  };
  const Case cases[] = {
      {0.5, false, 0.0},       // short of the minimum
      {1.0, false, 0.0},       // exactly the minimum: the test is strictly longer
      {1.5, true, 300.0},      // ceiling(200 x 1.5)
      {2.0 / 3.0 + 1.0, true, 334.0},  // 333.33 rounds up
      {30.0, true, 1600.0},    // capped at 8 hours
      {-3.0, false, 0.0},      // a clock set back
  };
  Launch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hoursAway);
    collect->shown.clear();
    collect->Collect();  // leaves nothing open from the case before
    StoreDates(Hours(c.hoursAway));
    world.ApplicationPause(false);  // the return, measured from the stored "lastLaunch"
    StepSeconds(0.4);
    EXPECT_TRUE(collect->shown.empty());  // the dialog waits half a second
    StepSeconds(0.2);
    ASSERT_EQ(collect->shown.size(), c.pays ? 1u : 0u);
    if (c.pays) {
      EXPECT_EQ(collect->shown[0], c.amount);
      EXPECT_EQ(collect->contexts[0], "double_while_away");
    }
    EXPECT_EQ(prefs.GetString("lastLaunch"), LaunchDates::Format(now));  // overwritten in every case
  }
}

TEST_F(OfflineTest, EachAbsencePaysOnceAtLaunchAndAfterEveryReturn) {
  StoreDates(5h);
  Launch();
  ASSERT_EQ(collect->shown, (std::vector<double>{5 * kRate}));  // at launch, at once
  collect->Collect();
  StepSeconds(3.0);
  EXPECT_EQ(collect->shown.size(), 1u);
  EXPECT_EQ(Money::amount(), 5 * kRate);

  Away(3h);
  StepSeconds(1.0);
  collect->Collect();
  world.ApplicationPause(false);  // a second return with no time away pays nothing
  StepSeconds(1.0);
  Away(2h);
  StepSeconds(1.0);
  collect->Collect();
  StepSeconds(3.0);
  EXPECT_EQ(collect->shown, (std::vector<double>{5 * kRate, 3 * kRate, 2 * kRate}));
  EXPECT_EQ(Money::amount(), 10 * kRate);
}

TEST_F(OfflineTest, AReturnWaitsForARoundPayoutAndJoinsAnOfflinePayoutStillOnShow) {
  StoreDates(0h);
  Launch();
  collect->Show(50.0, "game_over", nullptr);
  EXPECT_EQ(collect->titleText->text, "Great round!");
  Away(3h);
  StepSeconds(2.0);
  EXPECT_EQ(collect->shown, (std::vector<double>{50.0}));  // the round's money is not replaced
  collect->Collect();
  StepSeconds(0.6);
  ASSERT_EQ(collect->shown.size(), 2u);
  EXPECT_EQ(collect->shown[1], 3 * kRate);
  EXPECT_EQ(collect->titleText->text, "Welcome back!");  // the heading follows the payout

  Away(2h);  // back again before collecting: one dialog for both absences
  StepSeconds(0.6);
  EXPECT_EQ(collect->shown.back(), 5 * kRate);
  collect->Collect();
  StepSeconds(3.0);
  EXPECT_EQ(Money::amount(), 50.0 + 5 * kRate);
}

TEST_F(OfflineTest, MissingOrUnreadableDatesPayNothingAndStillStoreTheReturn) {
  Launch();
  prefs.DeleteKey("firstLaunch");
  prefs.DeleteKey("lastLaunch");
  world.ApplicationPause(false);
  StepSeconds(2.0);
  EXPECT_EQ(prefs.GetString("firstLaunch"), LaunchDates::Format(now));
  EXPECT_EQ(prefs.GetString("lastLaunch"), LaunchDates::Format(now));

  prefs.SetString("lastLaunch", "yesterday");
  world.ApplicationPause(false);
  StepSeconds(2.0);
  EXPECT_TRUE(log.Contains("Launch dates have invalid format."));
  EXPECT_TRUE(collect->shown.empty());
  EXPECT_EQ(prefs.GetString("lastLaunch"), LaunchDates::Format(now));
}

}  // namespace
}  // namespace game
