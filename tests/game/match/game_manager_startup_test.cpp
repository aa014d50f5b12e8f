// Creation and start-up of the game manager: first-run keys, launch dates, the menu models,
// the size lookups, and starting or resetting a game.

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

#include "engine/core/log.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade_manager.h"
#include "game/match/launch_dates.h"
#include "game/players/player_skin.h"
#include "match_fixture.h"

namespace game::match_test {
namespace {

using namespace std::chrono_literals;
using Clock = LaunchDates::Clock;

TEST(LaunchDatesTest, TheTextReadsBackToTheSameSecond) {
  // The text holds whole seconds, so the start value is cut to a second first; a leftover fraction
  // would make the comparison after the round trip fail.
  const Clock::time_point now = std::chrono::floor<std::chrono::seconds>(Clock::now());
  // The dates 200 days back and 90 days ahead fall in other parts of the year, where a zone with
  // summer time may have another offset. The default time_point adds the epoch itself.
  for (Clock::time_point when : {now, now - 200 * 24h, now + 90 * 24h, Clock::time_point{}}) {
    const std::string text = LaunchDates::Format(when);
    SCOPED_TRACE(text);
    const auto back = LaunchDates::Parse(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, when);
  }
  // The offset makes the text an instant: the same moment written in another zone reads equal.
  EXPECT_EQ(LaunchDates::Parse("2025-03-30T03:30:00+02:00"), LaunchDates::Parse("2025-03-30T01:30:00+00:00"));
  // Each text breaks one rule or more: no month 13, no 30 February, a "T" between date and time,
  // an offset at the end, no hour 24 and only digits in the offset. A parser that normalised such
  // values instead of refusing them would fail here.
  for (const char* bad : {"", "yesterday", "2025-13-01T00:00:00+00:00", "2025-02-30T00:00:00+00:00",
                          "2025-01-01 00:00:00+00:00", "2025-01-01T00:00:00", "12/23/2025 7:15:42 AM",
                          "2025-01-01T24:00:00+00:00", "2025-01-01T00:00:00+0a:00"}) {
    EXPECT_FALSE(LaunchDates::Parse(bad).has_value()) << bad;
  }
}

// Creates no managers by itself, so each test can first store the preferences and set up the scene
// that start-up is going to read.
class StartupTest : public MatchTest {};

TEST_F(StartupTest, AFirstRunWritesTheDefaultsAndEveryRunTheVersion) {
  MakeManagers();
  EXPECT_EQ(prefs.GetInt("level", -1), 1);
  EXPECT_EQ(prefs.GetInt("xp", -1), 0);
  EXPECT_EQ(prefs.TypeOf("bestscore"), engine::PrefType::Int);
  EXPECT_EQ(prefs.GetString("vacuum.version"), "1.3");
  // The default keys are there before any frame has run; the unlocked city and the launch dates
  // are checked only after the first step.
  Step(1);
  EXPECT_EQ(prefs.GetInt("unlock.map.city", 0), 1);
  EXPECT_FALSE(prefs.GetString("firstLaunch").empty());
  // A date and time such as "2025-03-30T01:30:00" takes 19 characters and the offset "+00:00"
  // another 6, which makes 25.
  EXPECT_EQ(prefs.GetString("lastLaunch").size(), 25u);

  // A later run keeps the player's progress.
  world.DestroyImmediate(world.Find("Managers"));
  // Level 7 differs from the first-run default of 1, so a second start that wrote the defaults
  // again would be noticed. The older version text below must be overwritten, by contrast.
  prefs.SetInt("level", 7);
  prefs.SetString("vacuum.version", "1.2");
  MakeManagers();
  EXPECT_EQ(prefs.GetInt("level", -1), 7);
  EXPECT_EQ(prefs.TypeOf("bestscore"), engine::PrefType::Int);
  EXPECT_EQ(prefs.GetString("vacuum.version"), "1.3");
}

TEST_F(StartupTest, StartUpShowsTheCrossPromotionTurnsBannersOffAndPricesTheAirport) {
  engine::SceneObject& promo = world.CreateObject("CrossPromo");
  // Hidden beforehand, so that finding it active later proves that start-up switched it on.
  promo.SetActive(false);
  MakeManagers().crossPromoRoot = &promo;
  // The price is taken from the settings during the first step, so the cost has to be in place
  // before it.
  services->settings->gameplaySettings.gameAirportCost = 2500.9f;
  Step(1);
  EXPECT_EQ(services->crossPromotionContainers, (std::vector<engine::SceneObject*>{&promo}));
  EXPECT_TRUE(promo.activeSelf());
  EXPECT_EQ(services->bannerCalls, (std::vector<bool>{false}));
  EXPECT_EQ(gameManager->maps[1].price, 2500);  // truncated
}

TEST_F(StartupTest, LaunchDatesGrantDayAchievementsASecondLaterAndOfflineEarningsAtOnce) {
  const Clock::time_point now = Clock::now();
  // The extra hour keeps the age safely at three whole days, however long the test takes to reach
  // the check.
  prefs.SetString("firstLaunch", LaunchDates::Format(now - 3 * 24h - 1h));
  prefs.SetString("lastLaunch", LaunchDates::Format(now - 5h));
  MakeManagers();
  Step(1);
  EXPECT_TRUE(log.ContainsSubstring(" hours since app last launched"));
  EXPECT_TRUE(log.ContainsSubstring(" days since app first launched"));
  ASSERT_EQ(collectMoney->calls.size(), 1u);
  EXPECT_EQ(collectMoney->calls[0].context, "double_while_away");
  // The offline payout is offered within the first frame, while the day achievements still stand
  // at 0 until a second has passed.
  EXPECT_EQ(Progress("play2"), 0);

  StepSeconds(1.0 + kFrame);
  // Three days cover the targets of both "play2" and "play3", so each stands at its full count.
  EXPECT_EQ(Progress("play2"), 2);
  EXPECT_EQ(Progress("play3"), 3);
  EXPECT_EQ(Progress("play7"), 0);  // 3 days is short of 6
  // "lastLaunch" is now: the next start finds no time away.
  EXPECT_LT(now - *LaunchDates::Parse(prefs.GetString("lastLaunch")), 1min);
}

TEST_F(StartupTest, AnAbsenceNoLongerThanTheMinimumPaysNothing) {
  const Clock::time_point now = Clock::now();
  // A first launch date is stored too, so that the start counts as a later run and the absence of
  // about zero seconds is really weighed.
  prefs.SetString("firstLaunch", LaunchDates::Format(now));
  prefs.SetString("lastLaunch", LaunchDates::Format(now));
  MakeManagers();
  Step(1);
  EXPECT_TRUE(collectMoney->calls.empty());
}

TEST_F(StartupTest, AnUnreadableLaunchDateIsLoggedAndSkipsTheRewards) {
  prefs.SetString("firstLaunch", "12/23/2025 7:15:42 AM");
  // This date is readable and 30 days old, so it would earn a payout by itself. One unreadable
  // date of the two is enough to skip both the payout and the day achievements.
  prefs.SetString("lastLaunch", LaunchDates::Format(Clock::now() - 30 * 24h));
  MakeManagers();
  Step(1);
  // Outlasts the one-second delay of the day achievements, without which a progress of 0 would
  // prove nothing.
  StepSeconds(2.0);
  EXPECT_TRUE(log.Contains("Launch dates have invalid format."));
  EXPECT_FALSE(log.ContainsSubstring("hours since app last launched"));
  EXPECT_TRUE(collectMoney->calls.empty());
  EXPECT_EQ(Progress("play2"), 0);
  EXPECT_EQ(prefs.GetString("firstLaunch"), "12/23/2025 7:15:42 AM");  // left as it was
  // The last launch is rewritten even when the rewards are skipped, so the next start measures its
  // absence from now.
  EXPECT_LT(Clock::now() - *LaunchDates::Parse(prefs.GetString("lastLaunch")), 1min);
}

TEST_F(StartupTest, SizeLookupsClampIntoTheTablesAndApplyTheMapAndSpeedUpgrade) {
  MakeManagers();
  engine::SceneObject& economy = world.CreateObject("Economy");
  economy.SetActive(false);  // as a scene does: the tracks are authored before Awake
  economy.AddComponent<UpgradeManager>().newUpgrades = {Upgrade{.id = "Battery"}, Upgrade{.id = "Speed"},
                                                        Upgrade{.id = "Money"}};
  prefs.SetInt("upgrade.Speed", 5);  // 5 levels of 2 % each
  economy.SetActive(true);
  gameManager->ResetGame();  // the city becomes the active map
  Step(1);
  using SC = Pickup::SizeClass;
  // Lets the test name classes that have no enumerator, such as 40, to reach past the end of the
  // tables.
  const auto sc = [](int n) { return static_cast<SC>(n); };

  // Whole table entries: 1.4, 1.8, 2.3 give scales 1, 1, 2.
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(SC::TINY), 1.0f);
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(SC::SMALL), 1.0f);
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(SC::MEDIUM), 2.0f);
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(sc(15)), 40.0f);
  // Class 40 lies beyond the table and gets the same 40.0 as class 15, its last entry.
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(sc(40)), 40.0f);
  EXPECT_EQ(gameManager->GetPlayerSizeUpAmount(SC::TINY), 5);
  // Five upgrade levels of 2 % make the factor 1.1, so the expected speed is 1.44 x 0.5 x 1.1 =
  // 0.792. The map's own factor later halves it to 0.396.
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSpeed(SC::TINY), 1.44f * 0.5f * 1.1f);

  GameMap& city = *gameManager->GetMap("city");
  city.scaleFactor = 2.0f;
  city.sizeUpScaleFactor = 1.5f;
  city.speedScaleFactor = 0.5f;
  // The map factor stretches the growth above 1, not the whole size: 1 + (2 - 1) x 2 = 3, where a
  // plain product would give 4.
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(SC::MEDIUM), 3.0f);
  EXPECT_EQ(gameManager->GetPlayerSizeUpAmount(SC::TINY), 8);  // ceiling(1.5 x 5)
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSpeed(SC::TINY), 1.44f * 0.5f * 1.1f * 0.5f);

  // A short table from the server serves its last entry to every larger class.
  services->settings->gameplaySettings.size.playerSizes = {3, 5, 7.9f};
  // The entry 7.9 is cut to 7, and with the map factor of 2 the scale is 1 + (7 - 1) x 2 = 13.
  // TINY reads the first entry: 1 + (3 - 1) x 2 = 5.
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(SC::MEDIUM), 13.0f);
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(SC::SKYSCRAPER), 13.0f);
  EXPECT_FLOAT_EQ(gameManager->GetPlayerSize(SC::TINY), 5.0f);
}

// The settings document may carry any float; the whole numbers taken from it must not wrap to
// negative ones (a negative price makes the airport free, a negative growth target grows a
// vacuum every frame).
TEST_F(StartupTest, SettingsNumbersPastTheWholeNumbersSaturateInsteadOfWrapping) {
  MakeManagers();
  // 5e9 is more than an int can hold (2147483647), and converting such a float directly is
  // undefined behaviour in C++, so the value has to be limited before the conversion.
  services->settings->gameplaySettings.gameAirportCost = 5e9f;
  services->settings->gameplaySettings.size.levelUpAmounts = {5e9f};
  Step(1);
  EXPECT_EQ(gameManager->maps[1].price, std::numeric_limits<int>::max());
  EXPECT_EQ(gameManager->GetPlayerSizeUpAmount(Pickup::SizeClass::TINY), std::numeric_limits<int>::max());
}

TEST_F(StartupTest, WithoutAConnectionThePlayButtonOnlyHidesTheCrossPromotion) {
  engine::SceneObject& promo = world.CreateObject("CrossPromo");
  MakeManagers().crossPromoRoot = &promo;
  Step(1);
  services->connectionToPlay = false;
  gameManager->StartGame(false);
  EXPECT_FALSE(promo.activeSelf());
  // The missing log line shows that the call gave up before the reset, so the current map would
  // not be torn down for a round that cannot start.
  EXPECT_FALSE(log.Contains("Reset Game"));
  EXPECT_TRUE(loadedMaps.empty());

  services->connectionToPlay = true;
  gameManager->StartGame(false);
  EXPECT_TRUE(log.Contains("Reset Game"));
  EXPECT_EQ(loadedMaps, (std::vector<std::string>{"city"}));
  EXPECT_EQ(journal.lines.back(), "OnLevelBegin");
}

TEST_F(StartupTest, ResettingTearsDownThePreviousMapAndLoadsTheActiveOne) {
  MakeManagers();
  AddPlayer<Player>("Human");
  // Created as a root of its own, not under "Game", so removing the map's root would not take it
  // along; it is found through cityColliders instead.
  engine::SceneObject& colliders = world.CreateObject("ColliderSystem");
  gameManager->cityColliders = &colliders;
  Step(1);
  ASSERT_EQ(gameManager->players.size(), 1u);
  prefs.SetString("active.map", "airport");

  gameManager->ResetGameFromPauseMenu();
  EXPECT_EQ(services->interstitials, (std::vector<std::string>{"pause"}));
  EXPECT_EQ(world.Find("Game"), nullptr);
  EXPECT_EQ(world.Find("ColliderSystem"), nullptr);
  EXPECT_TRUE(log.Contains("Destroyed collider system"));
  EXPECT_TRUE(gameManager->players.empty());  // the players left with their map
  EXPECT_EQ(Player::instance, nullptr);
  EXPECT_EQ(loadedMaps, (std::vector<std::string>{"airport"}));
  EXPECT_EQ(gameManager->activeMap(), gameManager->GetMap("airport"));

  // The city is the first entry. With it gone there is nothing left to fall back on, and the reset
  // has to log that and load nothing.
  gameManager->maps.erase(gameManager->maps.begin());  // a catalogue without its city
  prefs.SetString("active.map", "");
  gameManager->ResetGame();
  EXPECT_TRUE(log.Contains("The catalogue has no map \"city\"; no map is loaded"));
  // The one entry is the airport from the first reset, so the second reset did not call the
  // loader.
  EXPECT_EQ(loadedMaps.size(), 1u);
}

TEST_F(StartupTest, MenuModelsAreFreshDisplayCopiesWearingTheActiveSkin) {
  // The template: a full vacuum with its HUD canvas, kept in a holder like a prefab (never live).
  engine::SceneObject& templates = world.CreateHolder("Templates");
  engine::SceneObject& vacuum = world.CreateObject("Vacuum", &templates);
  vacuum.AddComponent<Player>();
  vacuum.AddComponent<PlayerSkin>();
  engine::SceneObject& canvas = world.CreateObject("Canvas", &vacuum);
  world.CreateObject("Name", &canvas);
  world.CreateObject("New", &canvas);
  // The scene's stand-in, with its own "new" badge, under the menu's stage.
  engine::SceneObject& stage = world.CreateObject("Stage");
  engine::SceneObject& standIn = world.CreateObject("MenuPlayer", &stage);
  standIn.transform().SetPosition({3, 0, 1});
  engine::SceneObject& standInCanvas = world.CreateObject("Canvas", &standIn);
  engine::SceneObject& badge = world.CreateObject("New", &standInCanvas);
  const engine::Ref<engine::SceneObject> standInRef(&standIn);

  engine::SceneObject& catalogue = world.CreateObject("Skins");
  catalogue.AddComponent<SkinManager>().skins = {HooverCharacter{"Default"}, HooverCharacter{"Gold"}};
  // Picks the second skin of the catalogue, so a model that simply wore the first one would fail
  // the check.
  prefs.SetString("skin", "Gold");

  MakeManagers();
  gameManager->playerTemplate = &vacuum;
  gameManager->menuPlayer = &standIn;
  Step(1);

  engine::SceneObject* model = gameManager->menuPlayer.Get();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(standInRef, nullptr);  // the stand-in is gone
  EXPECT_EQ(model->name(), "MenuPlayer");
  EXPECT_EQ(model->parent(), &stage);
  EXPECT_EQ(model->transform().position(), glm::vec3(3, 0, 1));
  // The copy must lose its player component, or the menu model could join the players of a round;
  // the empty player list at the end checks the same rule.
  EXPECT_EQ(model->GetComponent<BasePlayer>(), nullptr);
  ASSERT_NE(gameManager->menuPlayerSkin(), nullptr);
  EXPECT_EQ(gameManager->menuPlayerSkin()->shownSkin(), "Gold");
  engine::SceneObject* modelCanvas = model->Find("Canvas");
  ASSERT_NE(modelCanvas, nullptr);
  EXPECT_EQ(modelCanvas->layer(), 17);
  EXPECT_FALSE(model->Find("Canvas/Name")->activeSelf());
  EXPECT_EQ(badge.parent(), modelCanvas);  // the stand-in's badge moved over
  EXPECT_FALSE(model->Find("Canvas/New")->activeSelf());
  EXPECT_TRUE(gameManager->players.empty());
}

}  // namespace
}  // namespace game::match_test
