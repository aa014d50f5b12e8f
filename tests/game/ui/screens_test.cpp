// The screens of the menu scene: the round HUD, the main menu, the pause panel and the reward
// dialog's payout.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/input/input.h"
#include "engine/ui/canvas_group.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/economy/upgrade.h"
#include "game/economy/upgrade_manager.h"
#include "game/game_setup.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"
#include "game/ui/menu_animation_end_game_idle.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_end_leaderboard.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_upgrade.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game {
namespace {

// The value of a named analytics parameter; an empty text when the event has none.
AnalyticsValue ParamOf(const testing_support::ScriptedVentryCall& call, const std::string& name) {
  // The first parameter with the name wins. A missing one compares unequal to an expected number
  // or non-empty text, so the test fails at the comparison instead of reading past the list.
  for (const AnalyticsParam& param : call.params) {
    if (param.name == name) return param.value;
  }
  return AnalyticsValue(std::string());
}

// Builds the menu scene by hand and leaves it at the main menu, so each test starts from the same
// state. The scripted ventry records the calls the screens make and gives the answers a test sets.
// The raw pointers refer to components of objects created in the world and own nothing.
class ScreensTest : public testing_support::TestWorld {
 protected:
  ScreensTest() {
    RegisterComponents();
    world.AddSystem<engine::Input>(world);
    // The mixed case matters: the tests expect "! BATTERY LOW !", "DOUBLE" and "TRIPLE", so the
    // screens must turn these texts into capitals themselves.
    ventry->SetText("IN_GAME_BATTERY", "Battery low");
    ventry->SetText("COLLECT_DIALOG_DOUBLE", "Double");
    ventry->SetText("COLLECT_DIALOG_TRIPLE", "Triple");
    engine::SceneObject& managers = world.CreateObject("Managers");
    menuCamera = &world.CreateObject("Menu Camera").AddComponent<engine::Camera>();
    roundCamera = &world.CreateObject("Round Camera").AddComponent<engine::Camera>();
    gameManager = &managers.AddComponent<GameManager>();
    gameManager->menuCamera = menuCamera;
    gameManager->mainCamera = roundCamera;
    gameManager->mapLoader = [](const std::string&) {};  // no map: the tests drive the events

    // The references are filled in before the Step at the end of the constructor, because that is
    // where the components start and first use them.
    ui = &managers.AddComponent<UIManager>();
    ui->dialogMainMenu = &Element("MainMenu");
    ui->hud = &Element("HUD");
    ui->dialogTutorial = &Element("Tutorial", ui->hud.Get());
    ui->countdownTimerPanel = &Element("Countdown", ui->hud.Get());
    ui->countdownTimer = &Label("Timer", ui->countdownTimerPanel.Get());
    ui->hudMoney = &Label("Money", ui->hud.Get());
    ui->hudLevelDisplay = &Label("Level", ui->hud.Get());
    ui->hudBatteryText = &Label("Percent", ui->hud.Get());
    ui->hudRoundTimer = &Label("RoundTimer", ui->hud.Get());
    ui->timeWarningText = &Element("Warning", ui->hud.Get());
    // UIManager is given the parent object, which it shows and hides; this label beneath it
    // carries the wording, so the fixture keeps its own pointer to read it.
    warning = &Label("WarningText", ui->timeWarningText.Get());
    ui->hudBatterySlider = &Element("Gauge", ui->hud.Get()).AddComponent<engine::Slider>();
    ui->pauseButton = &Element("PauseButton", ui->hud.Get());
    ui->pausePanel = &Element("PausePanel");
    ui->mainMenuMoney = &Label("MenuMoney", ui->dialogMainMenu.Get());

    collect = &managers.AddComponent<UICollectMoney>();
    engine::SceneObject& panel = Element("CollectMoney");
    collect->panel = &panel;
    collect->moneyText = &Label("Amount", &panel);
    collect->doubleButtonText = &Label("VideoLabel", &panel);
    collect->doubleButtonBannerText = &Label("Banner", &panel);
    Step(2);  // starts, and the scheduled main menu shows
  }

  // Without a parent the element stands at the top of the scene. The RectTransform is added here
  // so that labels, gauges and panels alike have one.
  engine::SceneObject& Element(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.AddComponent<engine::RectTransform>();
    return object;
  }
  engine::Text& Label(const std::string& name, engine::SceneObject* parent) {
    return Element(name, parent).AddComponent<engine::Text>();
  }

  // As a member it exists before the constructor body runs, so the texts can be set and the
  // services are in place by the time the screens start.
  testing_support::ScopedScriptedVentry ventry;
  engine::Camera* menuCamera = nullptr;
  engine::Camera* roundCamera = nullptr;
  GameManager* gameManager = nullptr;
  UIManager* ui = nullptr;
  UICollectMoney* collect = nullptr;
  engine::Text* warning = nullptr;
};

// Nothing is triggered here: the expectations describe what the fixture's own steps left behind.
TEST_F(ScreensTest, StartUpShowsTheMainMenuOverTheMenuCameraWithTheHudAndPauseHidden) {
  EXPECT_TRUE(log.Contains("Show Main Menu"));
  EXPECT_TRUE(ui->dialogMainMenu->activeSelf());
  EXPECT_FALSE(ui->hud->activeSelf());
  EXPECT_FALSE(ui->pauseButton->activeSelf());
  EXPECT_FALSE(ui->pausePanel->activeSelf());
  EXPECT_TRUE(menuCamera->enabled());
  EXPECT_FALSE(roundCamera->enabled());
  EXPECT_EQ(ui->mainMenuMoney->text, "$0");
}

TEST_F(ScreensTest, TheHudResetsWhenTheRoundBeginsAndHidesWhenItIsOver) {
  // Leftovers of an earlier round are written first; otherwise the reset could not be told from
  // the values the widgets started with.
  ui->hudMoney->text = "$1.3k";
  ui->hudBatteryText->text = "7%";
  ui->hudBatterySlider->SetValue(0.07f);
  EventManager::Event(kOnLevelBegin);
  EXPECT_FALSE(ui->dialogMainMenu->activeSelf());
  EXPECT_TRUE(ui->hud->activeSelf());
  EXPECT_TRUE(ui->dialogTutorial->activeSelf());
  EXPECT_TRUE(ui->pauseButton->activeSelf());
  EXPECT_EQ(ui->hudMoney->text, "$0");
  EXPECT_EQ(ui->hudLevelDisplay->text, "Level 1");
  EXPECT_EQ(ui->hudBatteryText->text, "100%");
  EXPECT_EQ(ui->hudBatterySlider->value(), 1.0f);

  // For the HUD this event marks the end of the round, so it hides together with the pause button.
  EventManager::Event(kOnLevelProgress);
  EXPECT_FALSE(ui->hud->activeSelf());
  EXPECT_FALSE(ui->pauseButton->activeSelf());
}

TEST_F(ScreensTest, TheBatteryGaugeShowsTheShareLeftRoundedUpAndClamped) {
  gameManager->roundTimer = 1000.0f;
  struct Case {
    float time;
    const char* text;
    float gauge;
  };
  // With a length of 1000, 4 seconds left is 0.4 percent: the text rounds up to 1% while the gauge
  // keeps the exact 0.004. A time of 1500 is held at full and -3 at empty.
  for (const Case& c : {Case{1000, "100%", 1.0f}, Case{1500, "100%", 1.0f}, Case{500, "50%", 0.5f},
                        Case{4, "1%", 0.004f}, Case{0, "0%", 0.0f}, Case{-3, "0%", 0.0f}}) {
    SCOPED_TRACE(c.time);
    ui->SetRoundTimer(c.time);
    EXPECT_EQ(ui->hudBatteryText->text, c.text);
    EXPECT_FLOAT_EQ(ui->hudBatterySlider->value(), c.gauge);
  }
  gameManager->roundTimer = 0.0f;  // a round without a length shows an empty battery
  // Dividing 3 by a length of 0 gives infinity, which clamping alone would turn into a full
  // battery, so the zero length has to be handled before the division.
  ui->SetRoundTimer(3.0f);
  EXPECT_EQ(ui->hudBatteryText->text, "0%");
}

TEST_F(ScreensTest, TheLastFiveSecondsStartOneCountdownAndRaiseTheWarningUntilTheMenu) {
  gameManager->roundTimer = 60.0f;
  // The countdown and the warning are children of the HUD, which start-up left hidden; they cannot
  // be active in the scene until it is shown.
  ui->hud->SetActive(true);
  // Six seconds is still above the limit, so neither the warning nor the countdown may have begun.
  ui->SetRoundTimer(6.0f);
  EXPECT_FALSE(ui->timeWarningText->activeSelf());
  EXPECT_EQ(ui->countdownTimer->text, "");

  std::vector<std::string> shown;
  for (int left = 5; left >= 1; --left) {
    ui->SetRoundTimer(static_cast<float>(left));
    // The text is read before the second passes, so it shows what is on screen at the moment the
    // round timer reports the same number.
    shown.push_back(ui->countdownTimer->text);
    EXPECT_TRUE(ui->timeWarningText->activeSelf());
    StepSeconds(1.0);
  }
  // One countdown steps the number: a second one started at 4 would have shown 4 at once.
  EXPECT_EQ(shown, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
  EXPECT_EQ(warning->text, "! BATTERY LOW !");

  // A leftover text is planted so that the menu's clearing of the round timer can be seen.
  ui->hudRoundTimer->text = "0:05";
  ui->ShowMainMenu(true);
  EXPECT_FALSE(ui->timeWarningText->activeSelf());
  EXPECT_EQ(ui->hudRoundTimer->text, "");
}

TEST_F(ScreensTest, PauseOpensOnlyInTheRoundByButtonEscOrTheWindowGoingAway) {
  ui->OpenPause();  // at the menu: nothing to pause
  EXPECT_FALSE(ui->isPauseOpen());

  EventManager::Event(kOnLevelBegin);
  ui->OpenPause();
  EXPECT_TRUE(ui->isPauseOpen());
  // Pausing works by setting the time scale to 0, so every way of closing the panel has to put it
  // back to 1 or the game would stay frozen.
  EXPECT_EQ(world.time().timeScale(), 0.0);
  ui->ClosePause();
  EXPECT_FALSE(ui->isPauseOpen());
  EXPECT_EQ(world.time().timeScale(), 1.0);

  auto* input = world.GetSystem<engine::Input>();
  ASSERT_NE(input, nullptr);
  input->PushKeyDown(engine::Key::Escape);
  Step(1);
  EXPECT_TRUE(ui->isPauseOpen());
  // The key is released for a frame so that the next push counts as a new press. The same key then
  // closes the panel, which also shows that input is still read while the time scale is 0.
  input->PushKeyUp(engine::Key::Escape);
  Step(1);
  input->PushKeyDown(engine::Key::Escape);
  Step(1);
  EXPECT_FALSE(ui->isPauseOpen());

  // Losing the window opens the panel, but getting it back does not close it: the two directions
  // are deliberately unequal.
  world.ApplicationPause(true);
  EXPECT_TRUE(ui->isPauseOpen());
  world.ApplicationPause(false);
  EXPECT_TRUE(ui->isPauseOpen());  // the player resumes when ready
  EXPECT_EQ(world.time().timeScale(), 0.0);

  // The round ending under an open panel closes it and lets time run.
  EventManager::Event(kOnLevelProgress);
  EXPECT_FALSE(ui->isPauseOpen());
  EXPECT_EQ(world.time().timeScale(), 1.0);
}

TEST_F(ScreensTest, RestartFromPauseRunsTheRoundAgainThroughAnInterstitial) {
  EventManager::Event(kOnLevelBegin);
  ui->OpenPause();
  ui->RestartFromPause();
  EXPECT_FALSE(ui->isPauseOpen());
  EXPECT_EQ(world.time().timeScale(), 1.0);
  // No step is taken after the restart, so closing the panel, the advert and the reset must happen
  // within the call itself. The assertion guards the index on the following line.
  ASSERT_EQ(ventry->CallsTo("ShowInterstitialAd").size(), 1u);
  EXPECT_EQ(ventry->CallsTo("ShowInterstitialAd")[0].texts.at(0), "pause");
  EXPECT_TRUE(log.Contains("Reset Game"));
}

// The reward dialog.

TEST_F(ScreensTest, TheEndOfRoundBoardOpensTheRewardDialogInTheSameFrameWithSilhouettesOnOrOff) {
  auto& board = world.CreateObject("EndBoard").AddComponent<UIEndLeaderboard>();
  // The reward dialog must open whichever way the served setting stands. Collecting at the end of
  // each turn closes the dialog, so the second turn starts with none waiting.
  for (bool silhouettes : {false, true}) {
    SCOPED_TRACE(silhouettes);
    ventry->ServeSettings({{"gameplaySettings", {{"useSilhouetteUnlocks", silhouettes}}}});
    // There is no Step between this call and the checks; that is what proves the dialog opens in
    // the same frame.
    board.Show();
    EXPECT_TRUE(collect->awaitingCollect());
    EXPECT_EQ(collect->adContext, "game_over");
    collect->Collect();
  }
}

TEST_F(ScreensTest, TheIdleBoardShowsTheRoundScoreUntilThePayoutRunsItDownAndTakesItAway) {
  engine::SceneObject& human = world.CreateObject("Human");
  Player& player = human.AddComponent<Player>();
  engine::SceneObject& idle = Element("Idle");
  // The object is switched off while it is put together, so its components do not run until the
  // board shows it with its references set.
  idle.SetActive(false);
  idle.AddComponent<engine::CanvasGroup>();
  auto& animator = idle.AddComponent<engine::Animator>();
  animator.updateMode = engine::AnimatorUpdateMode::UnscaledTime;
  animator.SetController("end_board");
  auto& countdown = idle.AddComponent<MenuAnimationEndGameIdle>();
  auto& board = world.CreateObject("EndBoard").AddComponent<UIEndLeaderboard>();
  board.menuIdle = &idle;
  // Both components share one label: the board writes the round score into it, and the countdown
  // later runs the same text down to zero.
  board.idleMoney = countdown.moneyCountdown = &Label("Amount", &idle);
  Step(1);

  // 12345 is shortened to one decimal, which gives "$12.3k".
  player.score(12345.0);
  board.Show();
  Step(1);
  EXPECT_TRUE(idle.activeInHierarchy());
  EXPECT_EQ(board.idleMoney->text, "$12.3k");
  StepSeconds(1.0);  // the board stays while the dialogs are open
  EXPECT_TRUE(idle.activeInHierarchy());
  EXPECT_EQ(board.idleMoney->text, "$12.3k");

  collect->Collect();
  // Partway through the payout the number has already moved but the board is still up. After 2.1
  // seconds in total it has reached "$0" and the board is gone.
  StepSeconds(0.6);
  EXPECT_TRUE(idle.activeInHierarchy());
  EXPECT_NE(board.idleMoney->text, "$12.3k");
  StepSeconds(1.5);
  EXPECT_EQ(board.idleMoney->text, "$0");
  EXPECT_FALSE(idle.activeInHierarchy());
  EXPECT_TRUE(ui->dialogMainMenu->activeSelf());

  // Offline earnings are paid through the same dialog but leave a hidden board alone.
  collect->Show(50.0, "double_while_away", nullptr);
  collect->Collect();
  StepSeconds(2.0);
  EXPECT_FALSE(idle.activeInHierarchy());

  // A map starting to load takes a board still showing away.
  board.Show();
  Step(1);
  // The board is hidden while its reward dialog is still waiting, so hiding does not depend on the
  // payout. The Collect below then closes that dialog.
  board.Hide();
  EXPECT_FALSE(idle.activeSelf());
  collect->Collect();
}

TEST_F(ScreensTest, TheIdleBoardsOwnButtonsShowTheMenuAndOnlyAWatchedVideoDoublesTheScore) {
  Player& player = world.CreateObject("Human").AddComponent<Player>();
  auto& board = world.CreateObject("EndBoard").AddComponent<UIEndLeaderboard>();
  board.idleMoney = &Label("Amount", nullptr);
  struct Case {
    VideoResult result;
    const char* shown;
  };
  // From a score of 100, a finished video shows 2 x 100 = "$200"; a skipped or failed one leaves
  // "$100". The menu has to appear after each result, so a failed advert cannot leave the player
  // stuck on the board.
  for (const Case& c : {Case{VideoResult::Finished, "$200"}, Case{VideoResult::Skipped, "$100"},
                        Case{VideoResult::Failed, "$100"}}) {
    SCOPED_TRACE(c.shown);
    // The score is set to 100 again for each case, so a doubling from the case before cannot carry
    // over.
    player.score(100.0);
    ui->dialogMainMenu->SetActive(false);
    ventry->rewardResult = c.result;
    ui->OnClickCollectx2();
    Step(2);
    EXPECT_EQ(board.idleMoney->text, c.shown);
    EXPECT_TRUE(ui->dialogMainMenu->activeSelf());
  }
  const double wallet = Money::amount();
  ui->dialogMainMenu->SetActive(false);
  ui->OnClickCollect();
  EXPECT_TRUE(ui->dialogMainMenu->activeSelf());
  // The count covers the whole test: the three video taps brought no interstitial, and the plain
  // button brought one.
  EXPECT_EQ(ventry->Count("ShowInterstitialAd"), 1);
  EXPECT_EQ(Money::amount(), wallet);  // neither button pays: the reward dialog does
}

TEST_F(ScreensTest, ThePayoutHappensOnceWhateverIsTappedAndHowOften) {
  struct Case {
    std::vector<bool> taps;  // true: the video button
    double paid;
  };
  // The first showing offers x2 (a triple every second showing by default); each case is one
  // fresh showing, so the cadence is restarted by a fresh counter.
  for (const Case& c : {Case{{false, false}, 100}, Case{{false, true}, 100}, Case{{true, false}, 200},
                        Case{{true, true}, 200}}) {
    SCOPED_TRACE(c.paid);
    Money::Set(0.0, true);
    collect->tripleEarningCounter = 0;
    collect->Show(100.0, "game_over", nullptr);
    // The first tap decides the payout and later ones find nothing to collect. With video then
    // plain, 2 x 100 = 200 is paid and the second tap adds nothing; with plain then video, the 100
    // stands.
    for (bool video : c.taps) video ? collect->Collectx2() : collect->Collect();
    EXPECT_EQ(Money::amount(), c.paid);
    EXPECT_LE(ventry->Count("ShowRewardAd"), 2);
  }
  // Two of the four cases begin with the video button. A video tap after the plain one starts no
  // advert, so the total stays at two.
  EXPECT_EQ(ventry->Count("ShowRewardAd"), 2);
}

// The counter runs on from one showing to the next, so the third and sixth of the six showings
// offer x3 and the others x2.
TEST_F(ScreensTest, TheVideoOfferRunsX2X2X3WithAFrequencyOfThree) {
  ventry->ServeSettings({{"gameplaySettings", {{"gameTripleEarningFrequency", 3}}}});
  std::vector<std::string> banners, labels;
  for (int i = 0; i < 6; ++i) {
    collect->Show(10.0, "game_over", nullptr);
    banners.push_back(collect->doubleButtonBannerText->text);
    labels.push_back(collect->doubleButtonText->text);
    collect->Collect();
  }
  EXPECT_EQ(banners, (std::vector<std::string>{"x2", "x2", "x3", "x2", "x2", "x3"}));
  EXPECT_EQ(labels[0], "DOUBLE");
  EXPECT_EQ(labels[2], "TRIPLE");
}

TEST_F(ScreensTest, AWatchedTripleVideoPaysThreefoldAndOtherResultsPayThePlainAmount) {
  // The advert stays open until AnswerRewardAd is called, which lets the test look at the wallet
  // and tap again while the video is playing.
  ventry->answerRewardAdsAtOnce = false;
  struct Case {
    VideoResult result;
    double paid;
    const char* multiplier;
  };
  for (const Case& c : {Case{VideoResult::Finished, 150, "triple"}, Case{VideoResult::Skipped, 50, "triple"},
                        Case{VideoResult::Failed, 50, "triple"}}) {
    SCOPED_TRACE(ToString(c.result));
    Money::Set(0.0, true);
    collect->tripleEarningCounter = 1;  // the next showing offers x3
    collect->Show(50.0, "game_over", nullptr);
    collect->Collectx2();
    EXPECT_EQ(Money::amount(), 0.0);  // nothing paid while the video plays
    collect->Collect();               // a tap during the video is ignored
    ASSERT_TRUE(ventry->AnswerRewardAd(c.result));
    // A finished video pays 3 x 50 = 150; a skipped or failed one pays the plain 50 rather than
    // nothing.
    EXPECT_EQ(Money::amount(), c.paid);
    const auto events = ventry->CallsTo("SendEvent");
    ASSERT_FALSE(events.empty());
    const testing_support::ScriptedVentryCall& last = events.back();
    EXPECT_EQ(last.texts.at(0), "cleanup_game_over_stats");
    // The multiplier reported is the one offered, so it reads "triple" even when the video was
    // skipped; currency_earned carries what was really paid.
    EXPECT_EQ(ParamOf(last, "reward_multiplier"), AnalyticsValue(std::string(c.multiplier)));
    EXPECT_EQ(ParamOf(last, "currency_earned"), AnalyticsValue(c.paid));
  }
  // The placement joins the offered multiplier to the context given to Show: "triple" and
  // "game_over".
  EXPECT_EQ(ventry->CallsTo("ShowRewardAd").back().texts.at(0), "triple_game_over");
}

TEST_F(ScreensTest, WithoutInternetTheVideoButtonInformsAndTheDialogStaysOpen) {
  ventry->SetConnected(false);
  collect->Show(40.0, "game_over", nullptr);
  collect->Collectx2();
  EXPECT_EQ(ventry->Count("ShowPopUpInfo"), 1);
  EXPECT_EQ(ventry->Count("ShowRewardAd"), 0);
  // The payout must stay open after the failed attempt, or the player would lose the 40 that the
  // plain button pays next.
  EXPECT_TRUE(collect->awaitingCollect());
  collect->Collect();
  EXPECT_EQ(Money::amount(), 40.0);
}

TEST_F(ScreensTest, OfflineEarningsKeepTheirPlacementAndSendNoRoundStats) {
  // This puts the showing on x3, so 30 pays 90. The placement still reads "double_while_away",
  // because this context is passed on as it stands, without the multiplier in front.
  collect->tripleEarningCounter = 1;
  collect->Show(30.0, "double_while_away", nullptr);
  collect->Collectx2();
  EXPECT_EQ(ventry->CallsTo("ShowRewardAd").at(0).texts.at(0), "double_while_away");
  EXPECT_EQ(Money::amount(), 90.0);
  for (const auto& call : ventry->CallsTo("SendEvent"))
    EXPECT_NE(call.texts.at(0), "cleanup_game_over_stats");
}

TEST_F(ScreensTest, AZeroPayoutStillClosesShowsTheMenuAndRunsTheCallbackOnce) {
  int called = 0;
  // The menu is hidden first, so finding it active at the end proves that collecting brought it
  // up.
  ui->dialogMainMenu->SetActive(false);
  collect->Show(0.0, "game_over", [&called] { ++called; });
  EXPECT_TRUE(collect->panel->activeSelf());
  collect->Collect();
  // The second tap checks that a closed dialog does not run the callback again, even though the
  // amount of 0 leaves no trace in the wallet.
  collect->Collect();
  EXPECT_EQ(called, 1);
  EXPECT_FALSE(collect->panel->activeSelf());
  EXPECT_TRUE(ui->dialogMainMenu->activeSelf());
  EXPECT_EQ(Money::amount(), 0.0);
}

TEST_F(ScreensTest, TheCountUpReachesTheAmountAndTheMenuMoneyTheWallet) {
  Money::Set(1000.0, true);
  collect->Show(300.0, "game_over", nullptr);
  // The label begins at zero and counts up over time, so it is read once before any step and once
  // after the animation has run its length.
  EXPECT_EQ(collect->moneyText->text, "$0");
  StepSeconds(1.2);  // 2 / gameEndAnimationSpeed of 2
  EXPECT_EQ(collect->moneyText->text, "$300");
  collect->Collect();
  // The menu's money also needs time to reach the wallet: 1000 + 300 = 1300, shown as "$1.3k".
  StepSeconds(0.6);
  EXPECT_EQ(ui->mainMenuMoney->text, "$1.3k");
}

}  // namespace
}  // namespace game

namespace game {
namespace {

// The upgrade panel's buttons.
class MenuHintsTest : public ScreensTest {
 protected:
  // The base fixture has already shown the main menu once, before there was a map or an upgrade.
  // Both hints start hidden here, so one found active was put up by a later showing of the menu.
  MenuHintsTest() {
    GameMap airport;
    airport.id = "airport";
    airport.price = 1000;
    gameManager->maps.push_back(airport);
    ui->mapTutorialScreen = &Element("MapHint", ui->dialogMainMenu.Get());
    ui->mapTutorialScreen->SetActive(false);
    ui->idleModeTutorial_Upgrade = &Element("UpgradeTutorial", ui->dialogMainMenu.Get());
    ui->idleModeTutorial_Upgrade->SetActive(false);
    upgrades = &world.CreateObject("Upgrades").AddComponent<UpgradeManager>();
    Upgrade battery;
    battery.id = "Battery";
    upgrades->newUpgrades.push_back(battery);
    Step(1);
  }
  bool MapHint() const { return ui->mapTutorialScreen->activeSelf(); }
  bool Tutorial() const { return ui->idleModeTutorial_Upgrade->activeSelf(); }
  UpgradeManager* upgrades = nullptr;
};

TEST_F(MenuHintsTest, TheMapHintShowsOnlyAfterARoundWhileTheAirportIsLockedAndAffordable) {
  struct Case {
    double wallet;
    bool afterRound, unlocked, shown;
  };
  // The price is 1000, so a wallet of exactly 1000 is enough and 999 is not. The other two cases
  // each change one further condition, being at launch or already owning the map, and both keep
  // the hint away.
  for (const Case& c : {Case{1000, true, false, true}, Case{1000, false, false, false}, Case{999, true, false, false},
                        Case{5000, true, true, false}}) {
    SCOPED_TRACE(::testing::Message() << c.wallet << (c.afterRound ? " after a round" : " at launch")
                                      << (c.unlocked ? ", bought" : ""));
    ui->mapTutorialScreen->SetActive(false);
    prefs.SetInt("unlock.map.airport", c.unlocked ? 1 : 0);
    Money::Set(c.wallet, true);
    ui->ShowMainMenu(c.afterRound);
    EXPECT_EQ(MapHint(), c.shown);
  }
  // The hint's button takes it away and opens the picker; a hint left up goes once the map is bought.
  prefs.SetInt("unlock.map.airport", 0);
  Money::Set(1000, true);
  ui->ShowMainMenu(true);
  ui->OnClickShowMapFromUnlock();
  EXPECT_FALSE(MapHint());
  ui->ShowMainMenu(true);
  prefs.SetInt("unlock.map.airport", 1);
  // Showing the menu also takes a stale hint down, even when it is not shown after a round.
  ui->ShowMainMenu(false);
  EXPECT_FALSE(MapHint());
}

TEST_F(MenuHintsTest, ARoundsPayoutThatMakesTheAirportAffordableBringsTheHintAtOnce) {
  Money::Set(900, true);
  collect->Show(100.0, "game_over", nullptr);
  // The payout brings 900 to exactly the price of 1000. The money must be in the wallet before the
  // menu is shown, or the menu would judge by 900 and leave the hint out.
  collect->Collect();
  EXPECT_TRUE(MapHint());
}

TEST_F(MenuHintsTest, TheUpgradeTutorialWaitsForItsTimerThenEndsForGoodAndAPurchaseEndsItToo) {
  const double price = upgrades->newUpgrades.front().GetUpgradeCost();
  // One short of the price, so the tutorial has nothing it could ask the player to buy.
  Money::Set(price - 1, true);
  ui->ShowMainMenu(true);
  EXPECT_FALSE(Tutorial()) << "nothing to spend on yet";
  Money::Set(price, true);
  ui->ShowMainMenu(false);
  EXPECT_FALSE(Tutorial()) << "not at launch";
  ui->ShowMainMenu(true);
  EXPECT_TRUE(Tutorial());

  // The timer holds a moment in world time, not a duration. Until it is reached a tap is ignored
  // and nothing is saved; the 1.1 seconds stepped below go just past it.
  ui->idleModeTutorialUpgradeTimer = static_cast<float>(world.time().time()) + 1.0f;
  ui->OnClickUpgradeTutorialFinish();
  EXPECT_TRUE(Tutorial());
  EXPECT_EQ(prefs.GetInt("doneUpgradeTutorial", 0), 0);
  StepSeconds(1.1);
  ui->OnClickUpgradeTutorialFinish();
  EXPECT_FALSE(Tutorial());
  EXPECT_EQ(prefs.GetInt("doneUpgradeTutorial", 0), 1);
  ui->ShowMainMenu(true);
  EXPECT_FALSE(Tutorial()) << "done for good";

  // Clearing the saved flag makes the tutorial available again, so that the second way of ending
  // it can be tried.
  prefs.SetInt("doneUpgradeTutorial", 0);
  ui->ShowMainMenu(true);
  ASSERT_TRUE(Tutorial());
  engine::SceneObject& object = Element("BatteryButton");
  object.AddComponent<engine::Image>();
  auto& button = object.AddComponent<UIUpgrade>();
  button.uiUpgradeButton = &object.AddComponent<engine::Button>();
  // The button gets a frame to start before Init hands it its upgrade.
  Step(1);
  button.Init(upgrades->newUpgrades.front());
  // The wallet still holds exactly the price, so this click is a real purchase, and the purchase
  // ends the tutorial without waiting for OnClickUpgradeTutorialFinish.
  button.OnClick();
  EXPECT_FALSE(Tutorial());
  EXPECT_EQ(prefs.GetInt("doneUpgradeTutorial", 0), 1);
}

// The tests read and change track directly and expect the button to follow, so Init must keep hold
// of this very object and not a copy; track has to live as long as the button is used.
class UpgradeButtonTest : public ScreensTest {
 protected:
  UpgradeButtonTest() {
    track.id = "Battery";
    track.displayName = "Battery";
    engine::SceneObject& object = Element("BatteryButton");
    object.AddComponent<engine::Image>();
    button = &object.AddComponent<UIUpgrade>();
    button->uiUpgradeButton = &object.AddComponent<engine::Button>();
    button->uiLevel = &Label("Level", &object);
    button->uiPrice = &Label("Price", &object);
    button->videoIcon = &Element("Video", &object).AddComponent<engine::Image>();
    Step(1);
    button->Init(track);
  }
  Upgrade track;
  UIUpgrade* button = nullptr;
};

TEST_F(UpgradeButtonTest, BuyingTakesThePriceOnceRaisesTheLevelAndReportsIt) {
  const double price = track.GetUpgradeCost();
  // One and a half prices pay for the first level and leave half a price, too little for the
  // second click.
  Money::Set(price * 1.5);
  EXPECT_EQ(button->uiPrice->text, Currency::Format(price, 1, true));
  button->OnClick();
  button->OnClick();  // the second level is not affordable
  EXPECT_EQ(track.level, 1);
  EXPECT_DOUBLE_EQ(Money::amount(), price * 0.5);
  // The fallback of -1 tells a stored 0 apart from a flag that was never written.
  EXPECT_EQ(prefs.GetInt("bubble.Battery.affordable", -1), 0);
  const auto events = ventry->CallsTo("SendEvent");
  ASSERT_FALSE(events.empty());
  EXPECT_EQ(events.back().texts.at(0), "upgrade_purchased");
  // The event carries the level reached by the purchase, 1, together with the price paid for it.
  EXPECT_EQ(ParamOf(events.back(), "upgrade_level"), AnalyticsValue(1));
  EXPECT_EQ(ParamOf(events.back(), "upgrade_cost"), AnalyticsValue(price));
  EXPECT_NE(button->uiLevel->text, "");
}

TEST_F(UpgradeButtonTest, AtTheMaximumLevelThePriceReadsMaxAndClicksTakeNothing) {
  track.maxLevel = 2;
  track.AddProgress(2);
  Money::Set(1e12);
  // The track was changed behind the button's back after Init, so the label has to be brought up
  // to date by hand.
  button->Refresh();
  EXPECT_EQ(button->uiPrice->text, "MAX");
  button->OnClick();
  EXPECT_EQ(track.level, 2);
  EXPECT_EQ(Money::amount(), 1e12);
  // With plenty of money in the wallet, the maximum level alone must stop the click, and no
  // purchase may be reported.
  EXPECT_EQ(ventry->Count("SendEvent"), 0);
}

TEST_F(UpgradeButtonTest, TheVideoOfferShowsOnlyWhenAVideoCanPlayAndAWatchedOneGivesALevelFree) {
  // Without a playable video the offer is refused, so the button never promises a free level it
  // cannot give.
  ventry->canShowRewardAd = false;
  button->OfferRV();
  EXPECT_FALSE(button->IsRVOffered());

  ventry->canShowRewardAd = true;
  button->OfferRV();
  ASSERT_TRUE(button->IsRVOffered());
  // The price label gives way while the offer stands, and the next click goes to the video instead
  // of the wallet.
  EXPECT_FALSE(button->uiPrice->sceneObject().activeSelf());
  button->OnClick();
  // The wallet is empty, so this level can only have come from the video. The offer is used up by
  // it, and the purchase is reported with a cost of 0.
  EXPECT_EQ(track.level, 1);
  EXPECT_EQ(Money::amount(), 0.0);
  EXPECT_FALSE(button->IsRVOffered());
  EXPECT_EQ(ParamOf(ventry->CallsTo("SendEvent").back(), "upgrade_cost"), AnalyticsValue(0.0));
}

}  // namespace
}  // namespace game
