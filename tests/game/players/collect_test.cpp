// The mouth: what a swallowed pickup gives, the markers, the rival's lead rule, and a rival's
// hose as a kill.

#include <gtest/gtest.h>

#include "engine/physics/collider.h"
#include "game/economy/currency.h"
#include "game/players/hoover_collect.h"
#include "game/players/player_ref.h"
#include "players_fixture.h"

namespace game::players_test {
namespace {

class CollectTest : public PlayersTest {
 protected:
  HooverCollect& Mouth(BasePlayer& player) {
    return *player.sceneObject().GetComponentInChildren<HooverCollect>();
  }
  // A pickup that started (its body and collider exist), far from any nozzle.
  Pickup& Ready(int sizeClass, float x = 30.0f) {
    Pickup& pickup = Thing(sizeClass, x, 30.0f);
    Step(1);
    return pickup;
  }
  engine::Collider& ColliderOf(Pickup& pickup) {
    return *pickup.sceneObject().GetComponent<engine::Collider>();
  }
};

TEST_F(CollectTest, ASwallowedPickupGivesItsValueAndGrowthAndShrinksAway) {
  struct Case {
    int sizeClass;
    bool forceOnePoint, dontCount;
    int growth, points;
  };
  // Default values: tiny 10, small 25, medium 50.
  const Case cases[] = {
      {1, false, false, 1, 10}, {3, false, false, 3, 50}, {3, true, false, 1, 50}, {2, false, true, 0, 25}};
  Player& human = Vacuum();
  human.sizeClass = Pickup::SizeClass::MEDIUM;
  BeginRound();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sizeClass * 100 + c.forceOnePoint * 10 + c.dontCount);
    Pickup& pickup = Ready(c.sizeClass);
    pickup.forceOnePoint = c.forceOnePoint;
    pickup.dontCountTowardSizeUp = c.dontCount;
    human.sizeLevel = 0;
    const double score = human.score();
    const int count = human.numPickups;
    engine::Ref<engine::SceneObject> item(&pickup.sceneObject());

    Mouth(human).OnTriggerEnter(ColliderOf(pickup));
    EXPECT_EQ(human.sizeLevel, c.growth);
    EXPECT_EQ(human.score() - score, c.points);
    EXPECT_EQ(human.numPickups, count + 1);
    EXPECT_EQ(item->layer(), layers::kDefault);
    Mouth(human).OnTriggerEnter(ColliderOf(pickup));  // a second contact counts nothing
    EXPECT_EQ(human.numPickups, count + 1);
    StepSeconds(0.3);
    EXPECT_FALSE(item);  // shrunk into the mouth and gone
  }
  EXPECT_EQ(Progress("eat1000"), 4);
}

TEST_F(CollectTest, APickupAboveTheVacuumsClassIsNotSwallowed) {
  Player& human = Vacuum();
  BeginRound();
  Pickup& big = Ready(2);
  Mouth(human).OnTriggerEnter(ColliderOf(big));
  EXPECT_EQ(human.numPickups, 0);
  EXPECT_EQ(big.sceneObject().layer(), Pickup::kPickupsLayer);
}

TEST_F(CollectTest, CustomMessagesShowOnlyInEnglishButAlwaysCount) {
  Player& human = Vacuum();
  BeginRound();
  for (const char* collect : {"Collect", "Einsammeln"}) {
    SCOPED_TRACE(collect);
    services->texts["COLLECT_DIALOG_SINGLE"] = collect;
    ui->markers.clear();
    Pickup& plain = Ready(1);
    Pickup& chatty = Ready(1, 31.0f);
    chatty.customMessages = {"Yum!"};
    const double score = human.score();
    Mouth(human).OnTriggerEnter(ColliderOf(plain));
    Mouth(human).OnTriggerEnter(ColliderOf(chatty));
    EXPECT_EQ(human.score() - score, 20);
    std::vector<std::string> texts;
    for (const auto& marker : ui->markers) texts.push_back(marker.text);
    const std::string value = Currency::Format(10, 1, true);
    if (std::string(collect) == "Collect") {
      EXPECT_EQ(texts, (std::vector<std::string>{value, value + " Yum!"}));
    } else {
      EXPECT_EQ(texts, (std::vector<std::string>{value}));
    }
  }
}

TEST_F(CollectTest, ARivalFarAheadInTheFirstHalfOfTheRoundGainsNothing) {
  struct Case {
    float remaining;  // share of the round left
    double lead;
    bool gains;
  };
  const Case cases[] = {{0.8f, 250, false}, {0.8f, 200, true}, {0.5f, 250, true}, {0.2f, 1000, true}};
  Player& human = Vacuum();
  AIPlayer& rival = Vacuum<AIPlayer>({5, 0, 0}, "Rival");
  BeginRound();
  rival.sceneObject().SetActive(true);  // the round switches rivals off; a rival map keeps them
  gameManager->roundTimer = 100.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.remaining * 1000 + c.lead);
    gameManager->_roundTimer = c.remaining * 100.0f;
    rival.score(human.score() + c.lead);
    const double before = rival.score();
    Pickup& pickup = Ready(1);
    engine::Ref<engine::SceneObject> item(&pickup.sceneObject());
    Mouth(rival).OnTriggerEnter(ColliderOf(pickup));
    EXPECT_EQ(rival.score() > before, c.gains);
    EXPECT_EQ(item->layer(), layers::kDefault);  // gone either way
  }
}

TEST_F(CollectTest, AHoseInTheMouthIsAKill) {
  gameManager->playersCanEatEachOther = true;
  Player& human = Vacuum();
  AIPlayer& rival = Vacuum<AIPlayer>({5, 0, 0}, "Rival");
  BeginRound();
  rival.sceneObject().SetActive(true);
  rival.ForceState(std::make_unique<AI::BaseState>());  // no steering and no score gifts of its own
  rival.sizeClass = Pickup::SizeClass::LARGE;  // two classes above the human
  StepSeconds(3.1);  // past the first three seconds of game time, which would count as a chain
  engine::Collider* hose = human.trailBone1->GetComponent<engine::Collider>();
  ASSERT_NE(hose, nullptr);
  ASSERT_EQ(human.trailBone1->GetComponent<PlayerRef>()->ply.Get(), &human);
  Mouth(rival).OnTriggerEnter(*hose);
  EXPECT_TRUE(human.isDead());
  EXPECT_EQ(rival.score(), 10);
}

}  // namespace
}  // namespace game::players_test
