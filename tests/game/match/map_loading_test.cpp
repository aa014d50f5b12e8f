// Loading a map for a round: the loading screen's minimum time, the pre-game boost decision,
// the set-up once the scene is in, and the two faults of restarting at the wrong moment.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/register.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/register.h"
#include "engine/physics/box_collider.h"
#include "engine/render/register.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/match/match_fixture.h"
#include "game/match/spawn_point.h"
#include "game/world/breakable_pickup.h"
#include "game/world/car.h"
#include "game/world/house.h"
#include "game/world/map_navigation.h"

namespace game::match_test {
namespace {

// Runs the game manager's real loading routine on a small town scene, with the loading screen and
// the boost offer built by hand. The component types are registered and the build list read before
// the managers are made, and the last step of the constructor starts them. The tests then start or
// reset a game and follow the load through its log lines, the round events and the state of the
// offer.
class LoadingTest : public MatchTest {
 protected:
  LoadingTest() {
    engine::render::RegisterComponents();
    engine::audio::RegisterComponents();
    engine::anim::RegisterComponents();
    scenes = &world.AddSystem<engine::SceneManager>(world);
    scenes->LoadBuildList();
    MakeManagers();
    gameManager->mapLoader = nullptr;  // the real loading routine
    // The small test town of the build list stands in for the city.
    gameManager->maps[0].sceneIndex = scenes->BuildIndexOf("fixture_town");
    gameManager->loadingPercentage = &world.CreateObject("Percent").AddComponent<engine::Text>();
    gameManager->loadingSlider = &world.CreateObject("Slider").AddComponent<engine::Slider>();
    gameManager->loadingTip = &world.CreateObject("Tip").AddComponent<engine::Text>();
    gameManager->loadingTips = {"Big things need a big vacuum"};
    boost = &world.CreateObject("Boost Offer");
    boost->SetActive(false);
    // A child of the offer with an active flag of its own, so showing the offer and showing its
    // skip button can be checked separately.
    noBoost = &world.CreateObject("No Boost", boost);
    gameManager->postLoadingScreen = boost;
    gameManager->noBoostButton = noBoost;
    Step(1);
  }

  /// Steps until the line appears; the game time it appeared at, or -1.
  double StepUntil(const std::string& line, double limit = 10.0) {
    // The limit is a point in game time, not a duration. A wait that begins late in a test
    // therefore has to add the current time to it.
    while (world.time().time() < limit) {
      if (log.Contains(line)) return world.time().time();
      Step(1);
    }
    return -1.0;
  }

  // Counts whole lines that match exactly, for the checks where Contains could not tell one load
  // from two.
  std::size_t Lines(const std::string& line) const {
    const std::vector<std::string> texts = log.Texts();
    return static_cast<std::size_t>(std::count(texts.begin(), texts.end(), line));
  }

  engine::SceneManager* scenes = nullptr;
  engine::SceneObject* boost = nullptr;
  engine::SceneObject* noBoost = nullptr;
};

// The scene itself loads in under a second; the rest of the 2 s is the minimum time of the screen.
// The 75 pickups are 4 x (6 + 2 x 5) = 64 in the rooms, 8 in the city and 3 cars.
TEST_F(LoadingTest, TheLoadingScreenStaysUpForTheMinimumTimeInTenthsOfASecond) {
  services->settings->gameplaySettings.gameLoadingMinTime = 2.0f;
  const double start = world.time().time();
  gameManager->StartGame(false);
  const double real = StepUntil("Finish Real Loading");
  ASSERT_GT(real, 0.0);
  EXPECT_LT(real - start, 1.0);
  EXPECT_EQ(gameManager->loadingPercentage->text, "100%");
  EXPECT_EQ(gameManager->loadingSlider->value(), 1.0f);
  EXPECT_EQ(gameManager->loadingTip->text, "Big things need a big vacuum");
  // The town: 4 rooms of 6 things and 2 walls of 5 pieces, 8 things in the city, 3 cars.
  EXPECT_TRUE(log.Contains("Loaded 75 pickups"));

  const double fake = StepUntil("Finish Fake Loading");
  EXPECT_GE(fake - start, 2.0);
  // The wait advances in tenths of a second, so it may overshoot the minimum by one such tenth,
  // and by two frames for the steps around it.
  EXPECT_LT(fake - start, 2.0 + 0.1 + 2 * kFrame);
  EXPECT_EQ(journal.lines.back(), "OnLevelBegin") << "the first load begins at once";
  EXPECT_EQ(prefs.GetInt("preGameBoostTimes", 0), 1);
  EXPECT_FALSE(boost->activeSelf());
}

TEST_F(LoadingTest, TheSecondLoadOffersTheBoostAndShowsItsSkipButtonAfterTheDelay) {
  // The counter holds the number of loads so far. Starting at 1 makes this load the second, which
  // offers the boost instead of beginning the round.
  prefs.SetInt("preGameBoostTimes", 1);
  gameManager->StartGame(false);
  ASSERT_GT(StepUntil("Finish Fake Loading"), 0.0);
  Step(1);
  EXPECT_TRUE(boost->activeSelf());
  EXPECT_FALSE(noBoost->activeSelf());
  // The round is held back while the offer is open, so no begin event may have been raised.
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "OnLevelBegin"), 0);
  EXPECT_EQ(prefs.GetInt("preGameBoostTimes", 0), 2);
  // The small extra time moves past the moment at which the skip button is due.
  StepSeconds(services->settings->gameplaySettings.startBoostButtonDelay + 0.05);
  EXPECT_TRUE(noBoost->activeSelf());
}

TEST_F(LoadingTest, ASecondResetWhileTheMapLoadsLoadsItOnce) {
  services->settings->gameplaySettings.gameLoadingMinTime = 1.0f;
  const std::size_t scenesBefore = world.SceneList().size();
  gameManager->StartGame(false);
  gameManager->ResetGame();  // the same frame: the scene has not begun to load
  Step(1);
  EXPECT_TRUE(gameManager->isLoading());
  // Both ways to reset have to be ignored while a load is running; otherwise each would queue the
  // map again and two towns would end up in the world.
  gameManager->ResetGame();
  gameManager->ResetGameFromPauseMenu();
  ASSERT_GT(StepUntil("Finish Fake Loading"), 0.0);
  // A few more frames give a second load, if one had been queued, the chance to show itself before
  // the counts.
  Step(5);
  EXPECT_EQ(Lines("Loading map 'City'"), 1u);
  EXPECT_EQ(world.SceneList().size(), scenesBefore + 1);
  std::vector<House*> houses;
  world.FindObjectsOfType(houses);
  EXPECT_EQ(houses.size(), 1u);
  EXPECT_FALSE(gameManager->isLoading());

  // Once the load is over a reset is heard again.
  gameManager->ResetGame();
  ASSERT_GT(StepUntil("Finish Real Loading", world.time().time() + 10.0), 0.0);
  EXPECT_EQ(Lines("Loading map 'City'"), 2u);
}

// The round of a map the test builds by hand: what the set-up counts, gathers and turns.
class SetUpTest : public MatchTest {};

TEST_F(SetUpTest, TheSetUpCountsGathersSpawnsDetachesTheCollidersAndPlacesEveryPlayer) {
  MakeManagers();
  engine::SceneObject& game = world.CreateObject("Game");
  engine::SceneObject& city = world.CreateObject("Map", &game);
  engine::SceneObject& colliders = world.CreateObject("ColliderSystem", &city);
  // Set off from the origin so that the later check can tell whether the colliders keep their
  // world position when they leave their parent.
  colliders.transform().SetPosition(glm::vec3(3.0f, 0.0f, 0.0f));
  engine::SceneObject& pivot = world.CreateObject("HousePivot", &game);
  House& house = pivot.AddComponent<House>();
  for (int i = 0; i < 2; ++i) world.CreateObject("Thing", &city).AddComponent<Pickup>();
  engine::SceneObject& car = world.CreateObject("Car", &city);
  car.AddComponent<Pickup>().SetEnabled(false);  // a car's pickup waits for the suction
  car.AddComponent<Car>();
  BreakablePickup& wall = world.CreateObject("Wall", &pivot).AddComponent<BreakablePickup>();
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& piece = world.CreateObject("Piece", &wall.sceneObject());
    piece.AddComponent<Pickup>();
    wall.brokenWall.emplace_back(&piece);
  }
  std::vector<glm::vec3> starts;
  for (int i = 0; i < 5; ++i) {
    engine::SceneObject& point = world.CreateObject("Spawn", &game);
    point.transform().SetPosition(glm::vec3(10.0f * static_cast<float>(i), 0.0f, 0.0f));
    // The fifth point is marked distant and left out of starts. Four players then have exactly
    // four allowed points, so each of them must be used once.
    point.AddComponent<SpawnPoint>().distant = i == 4;
    if (i < 4) starts.push_back(point.transform().position());
  }
  AddPlayer<Player>("Human");
  std::vector<AIPlayer*> rivals;
  for (int i = 0; i < 3; ++i) rivals.push_back(&AddPlayer<AIPlayer>("Rival " + std::to_string(i)));
  Step(1);  // the players register; the pieces hide as the wall starts

  // Called directly, since the map is built by hand and no scene is loaded.
  gameManager->OnLoadComplete();
  EXPECT_TRUE(log.Contains("Loaded 6 pickups"));  // 2 things, 1 car, 3 pieces
  // The house gathers all five points, the distant one included; that one is passed over only when
  // the players are placed.
  EXPECT_EQ(house.spawns.size(), 5u);
  EXPECT_EQ(&gameManager->activeLevelPlayerSpawns(), &house.spawns);
  EXPECT_EQ(gameManager->cityColliders.Get(), &colliders);
  // The colliders hung under the city, which is switched off below. As a root they stay active
  // without it.
  EXPECT_EQ(colliders.parent(), nullptr);
  EXPECT_EQ(colliders.transform().position(), glm::vec3(3.0f, 0.0f, 0.0f));
  EXPECT_FALSE(city.activeSelf());
  // The angle of a rotation is 2 x acos(w). The absolute value is taken because a quaternion and
  // its negative are the same rotation, so 270 degrees reads as 90; the minimum keeps a w rounded
  // to just above 1 from giving NaN.
  const float turn =
      glm::degrees(2.0f * std::acos(std::min(1.0f, std::abs(pivot.transform().localRotation().w))));
  // The turn must be a multiple of 90 degrees. Adding 1 first keeps rounding off the wrap: 89.99
  // becomes 90.99 and leaves 0.99, close to 1, while without the shift it would leave 89.99.
  EXPECT_NEAR(std::fmod(turn + 1.0f, 90.0f), 1.0f, 0.05f) << turn;
  EXPECT_TRUE(log.Contains("GameManager loaded 4 players"));

  std::vector<glm::vec3> taken;
  for (const auto& player : gameManager->players) {
    const glm::vec3 at = player->transform().position();
    EXPECT_NE(std::find(starts.begin(), starts.end(), at), starts.end()) << player->name();
    // Placing has to hand out each point once, or two vacuums would start inside each other.
    EXPECT_EQ(std::find(taken.begin(), taken.end(), at), taken.end()) << "two players on one spawn";
    taken.push_back(at);
  }
  EXPECT_EQ(rivals[0]->intelligence, 1.0f);
  EXPECT_EQ(rivals[1]->intelligence, 1.0f);
  // The first two rivals get full intelligence; the third gets a value from 0 up to but not
  // including 0.5, so only the range can be checked.
  EXPECT_GE(rivals[2]->intelligence, 0.0f);
  EXPECT_LT(rivals[2]->intelligence, 0.5f);
  for (AIPlayer* rival : rivals) EXPECT_FALSE(rival->sceneObject().activeSelf());

  // A house that builds no rooms leaves the city shown.
  city.SetActive(true);
  house.dontSpawnRooms = true;
  gameManager->OnLoadComplete();
  EXPECT_TRUE(city.activeSelf());
}

TEST_F(SetUpTest, AMapCarriesItsOwnWayPointsUnlessItsCatalogueEntryListsSome) {
  MakeManagers();
  engine::SceneObject& game = world.CreateObject("Game");
  // The set-up works on these objects, so even a map without pickups or players gets a city, its
  // colliders and a house.
  world.CreateObject("ColliderSystem", &world.CreateObject("Map", &game));
  world.CreateObject("HousePivot", &game).AddComponent<House>();
  engine::SceneObject& inside = world.CreateObject("Inside", &game);
  engine::SceneObject& outside = world.CreateObject("Outside", &game);
  MapNavigation& navigation = game.AddComponent<MapNavigation>();
  navigation.aiNodesInside = {&inside};
  // Lists the same object a second time and in another order, so the checks can tell the two lists
  // apart and see that their order is kept.
  navigation.aiNodesOutside = {&outside, &inside};
  Step(1);

  gameManager->OnLoadComplete();
  ASSERT_EQ(gameManager->aiNodesInside.size(), 1u);
  EXPECT_EQ(gameManager->aiNodesInside[0].Get(), &inside);
  ASSERT_EQ(gameManager->aiNodesOutside.size(), 2u);
  EXPECT_EQ(gameManager->aiNodesOutside[0].Get(), &outside);

  // Points authored on the catalogue entry win over the map's own.
  engine::SceneObject& authored = world.CreateObject("Authored");
  gameManager->aiNodesInside = {&authored};
  // Only the inside list is authored. The outside list must then stay empty: one authored point is
  // enough to keep the map's own points out of both lists.
  gameManager->aiNodesOutside.clear();
  gameManager->OnLoadComplete();
  ASSERT_EQ(gameManager->aiNodesInside.size(), 1u);
  EXPECT_EQ(gameManager->aiNodesInside[0].Get(), &authored);
  EXPECT_TRUE(gameManager->aiNodesOutside.empty());
}

TEST_F(SetUpTest, ARestartDuringReadyLetsOnlyTheNewCountdownStartTheRound) {
  MakeManagers();
  Step(1);
  const double rsg = services->settings->gameplaySettings.gameReadySetGoTime;
  gameManager->StartGame(false);  // the test loader begins the round at once: READY
  // The first value of a round is due two steps after its begin. Stopping at one and a half leaves
  // the old countdown half a step short of it when the restart comes.
  StepSeconds(rsg * 1.5);
  ASSERT_TRUE(journal.roundTimerValues.empty());
  // Measured on real time, the clock that the countdown follows.
  const double restart = world.time().realtimeSinceStartup();
  gameManager->ResetGameFromPauseMenu();

  // The old countdown would have reached GO half a step after the restart.
  StepSeconds(rsg * 1.5);
  EXPECT_TRUE(journal.roundTimerValues.empty()) << "the old countdown started the new round";
  // Together with the step and a half above this makes two full steps since the restart, plus two
  // frames of slack for the first value to arrive.
  StepSeconds(rsg * 0.5 + 2 * kFrame);
  ASSERT_EQ(journal.roundTimerRealTimes.size(), 1u);
  // The one value has to come a whole countdown after the restart; anything sooner would belong to
  // the old one. The tiny allowance is for rounding.
  EXPECT_GE(journal.roundTimerRealTimes[0] - restart, 2.0 * rsg - 1e-6);
}

}  // namespace
}  // namespace game::match_test
