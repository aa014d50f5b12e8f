// Eating players, falling, death and respawn.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "game/world/greyscale.h"
#include "players_fixture.h"

namespace game::players_test {
namespace {

using SC = Pickup::SizeClass;

// These tests set classes, flags and scores straight on the vacuums, so each rule is checked
// without first having to play up to it. The size rule is asked through CanEat, the score chain
// through ConsumePlayer, and death through a real fall in the physics world.
class EatingTest : public PlayersTest {};

TEST_F(EatingTest, WhoMayEatWhom) {
  struct Case {
    bool strict;
    int eater;
    int victim;
    bool victimIsHuman;
    bool eats;
  };
  // A rival may be eaten at equal class (3 eats 3) unless the strict flag is on, when the eater
  // must be larger (4 eats 3). A human victim needs a lead of two classes in both modes: 4 against
  // 3 is refused, 5 against 3 is allowed.
  const Case cases[] = {
      {false, 3, 3, false, true}, {false, 2, 3, false, false}, {false, 4, 3, true, false},
      {false, 5, 3, true, true},  {true, 4, 3, false, true},   {true, 3, 3, false, false},
      {true, 4, 2, true, true},   {true, 4, 3, true, false},   {true, 5, 3, true, true},
  };
  Player& human = Vacuum();
  AIPlayer& a = Vacuum<AIPlayer>({5, 0, 0}, "A");
  AIPlayer& b = Vacuum<AIPlayer>({-5, 0, 0}, "B");
  Step(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.strict << " " << c.eater << " eats " << c.victim
                                    << (c.victimIsHuman ? " human" : " rival"));
    gameManager->onlyEatPlayersSmaller = c.strict;
    BasePlayer& victim = c.victimIsHuman ? static_cast<BasePlayer&>(human) : b;
    a.sizeClass = static_cast<SC>(c.eater);
    victim.sizeClass = static_cast<SC>(c.victim);
    EXPECT_EQ(a.CanEat(victim), c.eats);
  }
  EXPECT_FALSE(a.CanEat(a));
  a.sizeClass = SC::SKYSCRAPER;
  // b still has class 3 from the last rival row. Its flag is cleared again before a is marked
  // dead, or the last check would be refused on b's account and say nothing about a dead eater.
  b.dead = true;
  EXPECT_FALSE(a.CanEat(b));
  b.dead = false;
  a.dead = true;
  EXPECT_FALSE(a.CanEat(b));
}

TEST_F(EatingTest, EatingWithinThreeSecondsChainsTheMultiplier) {
  Player& eater = Vacuum();
  eater.sizeClass = SC::SKYSCRAPER;
  std::vector<AIPlayer*> victims;
  for (int i = 0; i < 4; ++i) victims.push_back(&Vacuum<AIPlayer>({4.0f * (i + 1), 0, 0}, "Victim"));
  BeginRound();
  StepSeconds(3.5);  // past the first three seconds of game time

  std::vector<double> gains;
  for (int i = 0; i < 4; ++i) {
    // The third meal comes 4 s after the first but only 2 s after the second and still pays 30, so
    // the window runs from the previous meal.
    if (i == 3) StepSeconds(3.1);  // a pause of three seconds or more starts again
    const double before = eater.score();
    ASSERT_TRUE(eater.ConsumePlayer(victims[static_cast<std::size_t>(i)]));
    gains.push_back(eater.score() - before);
    EXPECT_TRUE(victims[static_cast<std::size_t>(i)]->isDead());
    EXPECT_FALSE(eater.ConsumePlayer(victims[static_cast<std::size_t>(i)]));  // the dead cannot be eaten
    // There is no wait after the third meal, which keeps the pause before the fourth at 3.1 s.
    if (i < 2) StepSeconds(2.0);
  }
  EXPECT_EQ(gains, (std::vector<double>{10, 20, 30, 10}));
  std::vector<std::string> texts;
  for (const auto& marker : ui->markers) texts.push_back(marker.text);
  // Eight calls leave four markers, so a refused meal shows nothing.
  EXPECT_EQ(texts, (std::vector<std::string>{"+10 Sucked Up!", "+20 Multi Suck!", "+30 Multi Suck!",
                                             "+10 Sucked Up!"}));
}

TEST_F(EatingTest, AFallKillsTheVacuumWhichComesBackFiveRealSecondsLaterEvenWhilePaused) {
  Player& human = Vacuum();
  engine::SceneObject& spawn = world.CreateObject("Spawn", game_);
  // The spawn lies away from the origin, where the vacuum falls, so its position tells whether it
  // was moved.
  spawn.transform().SetPosition({8, 0, 8});
  gameManager->activeLevelPlayerSpawns().emplace_back(&spawn.AddComponent<SpawnPoint>());
  BeginRound();
  human.sizeClass = SC::MEDIUM;
  human.score(123);

  // A hole under the vacuum: the floor is only solid elsewhere, so drop the vacuum through a
  // fall volume by moving the floor away.
  world.DestroyImmediate(world.Find("Floor"));
  engine::SceneObject& hole = world.CreateObject("Hole", game_);
  hole.SetLayer(layers::kFall);
  hole.transform().SetPosition({0, 0, 0});
  hole.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
  Steps(2);
  ASSERT_TRUE(human.falling);
  StepSeconds(1.0);
  ASSERT_TRUE(human.isDead());
  EXPECT_NE(human.camera->GetComponent<Greyscale>(), nullptr);
  const double diedAt = world.time().realtimeSinceStartup();

  // Pausing before the wait shows that the respawn counts on the real clock.
  gameManager->SetPaused(true);
  StepSeconds(4.5);
  EXPECT_TRUE(human.isDead());
  StepSeconds(0.6);
  EXPECT_FALSE(human.isDead());
  // The waits add up to 4.5 + 0.6 = 5.1 s, within the 0.2 s allowed.
  EXPECT_NEAR(world.time().realtimeSinceStartup() - diedAt, 5.0, 0.2);
  EXPECT_FALSE(human.falling);
  EXPECT_EQ(human.sizeClass, SC::MEDIUM);
  EXPECT_EQ(human.score(), 123);
  EXPECT_EQ(human.transform().position(), glm::vec3(8, 0, 8));
  EXPECT_EQ(human.camera->GetComponent<Greyscale>(), nullptr);
  human.OnRespawn();  // a second respawn does nothing
  EXPECT_EQ(human.transform().position(), glm::vec3(8, 0, 8));
}

}  // namespace
}  // namespace game::players_test
