// Where a player starts or comes back, and the nearness and visibility questions behind it.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/render/camera.h"
#include "game/match/spawn_point.h"
#include "match_fixture.h"

namespace game::match_test {
namespace {

using SizeClass = Pickup::SizeClass;

// Fixture for the player and spawn point queries of the game manager. Each test builds its own
// small map through Place and Spawn, and the order of those calls matters, because ties in
// distance are settled by list order.
class SpawnTest : public MatchTest {
 protected:
  void SetUp() override { MakeManagers(); }

  // Adds a player and runs one frame before moving it, so the player is already in the manager's
  // list when this returns. Players are therefore registered in the order of the Place calls.
  template <class T>
  T& Place(const std::string& name, const glm::vec3& at) {
    T& player = AddPlayer<T>(name);
    Step(1);  // registers with the game manager
    player.transform().SetPosition(at);
    return player;
  }

  // Puts the point straight into the manager's list, so list order is call order. A distant point
  // is one outside the house.
  SpawnPoint& Spawn(const glm::vec3& at, bool distant = false) {
    engine::SceneObject& object = world.CreateObject("Spawn " + std::to_string(spawnCount_++));
    object.transform().SetPosition(at);
    SpawnPoint& spawn = object.AddComponent<SpawnPoint>();
    spawn.distant = distant;
    gameManager->activeLevelPlayerSpawns().push_back(&spawn);
    return spawn;
  }

  /// Every point that `pick` returns in many draws.
  template <class Pick>
  std::set<SpawnPoint*> Draws(Pick pick) {
    // A set drops repeats, so a result with one element means that all 300 draws gave the same
    // point. With four equally likely points, the chance of missing one is negligible. A null
    // result would show up as an element too.
    std::set<SpawnPoint*> seen;
    for (int i = 0; i < 300; ++i) seen.insert(pick());
    return seen;
  }

 private:
  int spawnCount_ = 0;
};

TEST_F(SpawnTest, PlayersComeNearestFirstAndOfEqualDistancesTheLaterRegisteredFirst) {
  AIPlayer& a = Place<AIPlayer>("A", {3, 0, 0});
  AIPlayer& b = Place<AIPlayer>("B", {1, 0, 0});
  AIPlayer& c = Place<AIPlayer>("C", {0, 0, -3});  // as far as A
  AIPlayer& d = Place<AIPlayer>("D", {0, 0, 1});   // as far as B
  engine::SceneObject& aside = world.CreateObject("Unregistered");
  // Switched off before the component is added, so this player does not start and stays out of the
  // manager's list.
  aside.SetActive(false);
  AIPlayer& stranger = aside.AddComponent<AIPlayer>();
  const std::vector<engine::Ref<BasePlayer>> registered = gameManager->players;

  struct Case {
    const char* name;
    const BasePlayer* ignoring;
    std::vector<BasePlayer*> expected;
  };
  // A and C are 3 from the origin, B and D are 1. Registered as A, B, C, D, the later of each pair
  // leads: D, B, C, A.
  const Case cases[] = {
      {"none ignored", nullptr, {&d, &b, &c, &a}},
      {"nearest ignored", &d, {&b, &c, &a}},
      {"farthest ignored", &a, {&d, &b, &c}},
      {"a player not in the list", &stranger, {&d, &b, &c, &a}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    EXPECT_EQ(gameManager->PlayersByDistance(glm::vec3(0.0f), k.ignoring), k.expected);
    EXPECT_EQ(gameManager->FindNearestPlayer(glm::vec3(0.0f), k.ignoring), k.expected.front());
  }
  EXPECT_EQ(gameManager->players, registered);  // the source list keeps its order

  // Only the first occurrence of the ignored player goes.
  gameManager->players.push_back(&b);
  // The list now holds A, B, C, D, B, which sorts to B, D, B, C, A. Dropping the first B leaves D,
  // B, C, A. Removing B from the source list before sorting would have put B ahead of D instead.
  EXPECT_EQ(gameManager->PlayersByDistance(glm::vec3(0.0f), &b), (std::vector<BasePlayer*>{&d, &b, &c, &a}));
  EXPECT_EQ(gameManager->FindNearestPlayer({2.9f, 0, 0}, nullptr), &a);
}

TEST_F(SpawnTest, NoOtherPlayerMeansNoNearestPlayer) {
  EXPECT_EQ(gameManager->FindNearestPlayer(glm::vec3(0.0f), nullptr), nullptr);
  Player& human = Place<Player>("Human", {4, 0, 0});
  EXPECT_EQ(gameManager->FindNearestPlayer(glm::vec3(0.0f), nullptr), &human);
  EXPECT_EQ(gameManager->FindNearestPlayer(glm::vec3(0.0f), &human), nullptr);
}

TEST_F(SpawnTest, SpawnPointsComeNearestFirstWithTheSameTieOrder) {
  SpawnPoint& a = Spawn({3, 0, 0});
  SpawnPoint& b = Spawn({1, 0, 0}, true);
  SpawnPoint& c = Spawn({0, 0, -3});
  SpawnPoint& d = Spawn({0, 0, 1});
  EXPECT_EQ(gameManager->SpawnsByDistance(glm::vec3(0.0f), nullptr),
            (std::vector<SpawnPoint*>{&d, &b, &c, &a}));
  EXPECT_EQ(gameManager->SpawnsByDistance(glm::vec3(0.0f), &b), (std::vector<SpawnPoint*>{&d, &c, &a}));
  // Seen from here A is 3 away, B about 3.6 and D 5. C also lies 3 away, level with A, but is the
  // ignored one.
  EXPECT_EQ(gameManager->SpawnsByDistance({3, 0, -3}, &c), (std::vector<SpawnPoint*>{&a, &b, &d}));
}

// Distance to the rival plays no part at a round start: the first inside point is 99 from it and
// the second 98, yet both must turn up.
TEST_F(SpawnTest, ARoundStartDrawsOnlyFromThePointsInsideTheHouse) {
  Player& human = Place<Player>("Human", {0, 0, 0});
  Place<AIPlayer>("Rival", {100, 0, 0});
  SpawnPoint& inside1 = Spawn({1, 0, 0});
  Spawn({50, 0, 0}, true);
  SpawnPoint& inside2 = Spawn({2, 0, 0});
  Spawn({-50, 0, 0}, true);
  for (bool wallsBroken : {false, true}) {
    gameManager->houseWallsBroken = wallsBroken;
    EXPECT_EQ(Draws([&] { return gameManager->FindBestSpawn(human, true); }),
              (std::set<SpawnPoint*>{&inside1, &inside2}))
        << "walls broken " << wallsBroken;
  }
}

TEST_F(SpawnTest, AloneInTheMapAPlayerRespawnsAtAnyPointDistantOrNot) {
  Player& human = Place<Player>("Human", {0, 0, 0});
  EXPECT_EQ(gameManager->FindBestSpawn(human, false), nullptr);  // a map without spawn points
  EXPECT_EQ(gameManager->FindBestSpawn(human, true), nullptr);
  SpawnPoint& inside = Spawn({10, 0, 0});
  SpawnPoint& outside = Spawn({50, 0, 0}, true);
  SpawnPoint& inside2 = Spawn({-10, 0, 0});
  // The outside point is drawn although the test never breaks the walls; with no rival to avoid,
  // the house limit does not apply.
  EXPECT_EQ(Draws([&] { return gameManager->FindBestSpawn(human, false); }),
            (std::set<SpawnPoint*>{&inside, &outside, &inside2}));
}

TEST_F(SpawnTest, ARespawnPicksTheHousePointFarthestFromTheNearestOtherPlayer) {
  Player& human = Place<Player>("Human", {10, 0, 0});  // stands on the best point: it is not an obstacle
  Place<AIPlayer>("Rival", {0, 0, 0});
  Place<AIPlayer>("Rival", {-25, 0, 0});
  Spawn({2, 0, 0});
  SpawnPoint& best = Spawn({10, 0, 0});  // 10 from the first rival
  Spawn({0, 0, 10});                     // as far: the first of equals stays
  Spawn({-16, 0, 0});                    // 16 from the first but 9 from the second
  Spawn({200, 0, 0}, true);              // outside the house while the walls stand
  // Each point counts by its nearest rival: 2, 10, 10 and 9 in order of creation. The choice is
  // not random, so one call is enough.
  EXPECT_EQ(gameManager->FindBestSpawn(human, false), &best);
}

// The inside point is 100 from the rival, farther than any distant one, so the massive cases also
// prove that inside points are left out. Of the two points at 40, the first in the list wins.
TEST_F(SpawnTest, OnceTheWallsAreDownOnlyAMassivePlayerIsSentToTheFarthestDistantPoint) {
  Player& human = Place<Player>("Human", {0, 0, 0});
  Place<AIPlayer>("Rival", {0, 0, 0});
  SpawnPoint& inside = Spawn({100, 0, 0});
  SpawnPoint& near = Spawn({20, 0, 0}, true);
  SpawnPoint& far = Spawn({40, 0, 0}, true);
  SpawnPoint& asFar = Spawn({-40, 0, 0}, true);
  gameManager->houseWallsBroken = true;

  const std::set<SpawnPoint*> anyPoint{&inside, &near, &far, &asFar};
  struct Case {
    SizeClass sizeClass;
    std::set<SpawnPoint*> expected;
  };
  const Case cases[] = {
      {SizeClass::LARGE, anyPoint},
      {SizeClass::HUGE, anyPoint},
      {SizeClass::MASSIVE, {&far}},
      {SizeClass::SKYSCRAPER, {&far}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.sizeClass));
    human.sizeClass = k.sizeClass;
    EXPECT_EQ(Draws([&] { return gameManager->FindBestSpawn(human, false); }), k.expected);
  }
}

TEST_F(SpawnTest, ARivalSwitchedOffStillKeepsRespawnsAwayFromWhereItStands) {
  Player& human = Place<Player>("Human", {0, 0, 0});
  AIPlayer& idle = Place<AIPlayer>("Idle", {30, 0, 0});
  Place<AIPlayer>("Active", {-20, 0, 0});
  Spawn({28, 0, 0});                    // next to the idle rival
  SpawnPoint& best = Spawn({0, 0, 0});  // 20 from the active rival, 30 from the idle one
  idle.sceneObject().SetActive(false);
  Step(1);
  EXPECT_EQ(gameManager->FindNearestPlayer({29, 0, 0}, &human), &idle);
  // The point at 28 is only 2 from the idle rival, so the origin wins with 20. If the idle rival
  // were skipped, the point at 28 would win with 48.
  EXPECT_EQ(gameManager->FindBestSpawn(human, false), &best);
}

TEST_F(SpawnTest, OnScreenMeansInFrontOfTheMainCameraAndInsideTheViewport) {
  engine::SceneObject& target = world.CreateObject("Target");
  EXPECT_FALSE(gameManager->IsOnScreen(target));  // no camera sees anything

  engine::SceneObject& cameraObject = world.CreateObject("Camera");
  cameraObject.SetTag("MainCamera");
  cameraObject.transform().SetPosition({5, 2, -3});
  // The turn and the offset keep the camera's axes apart from the world's, so a check made in
  // world axes would fail the cases below.
  cameraObject.transform().SetEulerAngles({0, 90, 0});
  gameManager->mainCamera = &cameraObject.AddComponent<engine::Camera>();
  const engine::Transform& eye = cameraObject.transform();

  struct Case {
    const char* name;
    glm::vec3 at;
    bool onScreen;
  };
  // One unit aside at depth 10 is about 6 degrees off the axis, 50 units about 79. The points
  // behind need the depth check: projection alone can mirror them into the viewport.
  const Case cases[] = {
      {"straight ahead", eye.position() + eye.forward() * 10.0f, true},
      {"ahead, a little up and right", eye.position() + eye.forward() * 10.0f + eye.right() + eye.up(), true},
      {"straight behind", eye.position() - eye.forward() * 10.0f, false},
      {"behind, a little up and right", eye.position() - eye.forward() * 10.0f + eye.right() + eye.up(),
       false},
      {"ahead, far to the right", eye.position() + eye.forward() * 10.0f + eye.right() * 50.0f, false},
      {"ahead, far above", eye.position() + eye.forward() * 10.0f + eye.up() * 50.0f, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    target.transform().SetPosition(k.at);
    EXPECT_EQ(gameManager->IsOnScreen(target), k.onScreen);
  }
}

}  // namespace
}  // namespace game::match_test
