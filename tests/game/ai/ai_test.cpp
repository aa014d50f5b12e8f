// Rivals: the state machine and its log, perception, the round's identities, the score gifts and
// the pickup hunt.

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/ai/ai_node.h"
#include "game/ai/color_manager.h"
#include "game/ai/new_ai.h"
#include "game/economy/skin_manager.h"
#include "game/players/player_skin.h"
#include "game/players/players_fixture.h"

namespace game::players_test {
namespace {

using SC = Pickup::SizeClass;

// A state that answers every event with a fresh copy of itself and records what it saw.
class EchoState final : public AI::BaseState {
 public:
  explicit EchoState(std::vector<std::string>* seen) : seen_(seen) {}
  std::unique_ptr<BaseState> handleEvent(AIPlayer&, std::string_view evt, engine::SceneObject*) override {
    // Null means "stay in this state": the caller must neither swap the state nor log a
    // transition.
    if (evt == "Ignore") return nullptr;
    return std::make_unique<EchoState>(seen_);
  }
  void enter(AIPlayer&, std::string_view evt, BaseState* last) override {
    seen_->push_back("enter " + std::string(evt) + (last ? " from a state" : " from none"));
  }
  void exit(AIPlayer&) override { seen_->push_back("exit"); }
  std::string debug() const override { return "Echo"; }
  std::string className() const override { return "Echo"; }

 private:
  // Not owned. Each successor gets the same pointer, so the record runs on across transitions and
  // must outlive the rival's last EchoState.
  std::vector<std::string>* seen_;
};

class AiTest : public PlayersTest {
 protected:
  AIPlayer& Rival(const glm::vec3& at = {6, 0, 0}) {
    AIPlayer& rival = Vacuum<AIPlayer>(at, "Rival");
    return rival;
  }
  // Call this only while the rival's current state is a NewAI, since the cast result is
  // dereferenced unchecked. The reference is good until the rival changes state, as the state
  // object is then replaced.
  AI::NewAI& Brain(AIPlayer& rival) { return *dynamic_cast<AI::NewAI*>(rival.currentState()); }
  engine::SceneObject& Wall(const glm::vec3& at, const glm::vec3& size) {
    engine::SceneObject& wall = world.CreateObject("Wall", game_);
    wall.SetLayer(layers::kWall);
    wall.transform().SetPosition(at);
    wall.AddComponent<engine::BoxCollider>().SetSize(size);
    return wall;
  }
};

TEST_F(AiTest, TransitionsAreLoggedTenDeepAndAnIgnoredEventChangesNothing) {
  AIPlayer& rival = Rival();
  Step(1);
  std::vector<std::string> seen;
  AIPlayer fresh;  // never started: no state yet
  (void)fresh;
  rival.ForceState(std::make_unique<EchoState>(&seen));
  // The state being replaced is not an EchoState, so its exit leaves no trace here; only the entry
  // of the new one is recorded.
  EXPECT_EQ(seen, (std::vector<std::string>{"enter ForceState from a state"}));
  EXPECT_EQ(rival.debugEvents.back(), "ForceState() => Echo");

  AI::BaseState* before = rival.currentState();
  EXPECT_EQ(rival.handleEvent("Ignore", nullptr), nullptr);
  EXPECT_EQ(rival.currentState(), before);
  EXPECT_EQ(rival.debugEvents.size(), 1u);

  // Together with the ForceState line this makes 13 entries. The log keeps the last ten, so
  // ForceState, E0 and E1 drop out and E2 becomes the oldest.
  for (int i = 0; i < 12; ++i) rival.handleEvent("E" + std::to_string(i), nullptr);
  ASSERT_EQ(rival.debugEvents.size(), AIPlayer::kDebugEventCount);
  EXPECT_EQ(rival.debugEvents.front(), "Echo => E2 => Echo");
  EXPECT_EQ(rival.debugEvents.back(), "Echo => E11 => Echo");
  EXPECT_NE(rival.debug().find("Echo\n\nEvents:\nEcho => E2 => Echo\n"), std::string::npos);
}

TEST_F(AiTest, ForceStateOnARivalWithoutAStateCallsNoExitAndPassesNoPrevious) {
  engine::SceneObject& object = world.CreateObject("Bare", game_);
  // Inactive before the component is added, so the rival does not start and get a first state;
  // ForceState then finds nothing to exit.
  object.SetActive(false);
  AIPlayer& bare = object.AddComponent<AIPlayer>();
  std::vector<std::string> seen;
  bare.ForceState(std::make_unique<EchoState>(&seen));
  EXPECT_EQ(seen, (std::vector<std::string>{"enter ForceState from none"}));
}

TEST_F(AiTest, LineOfSightIsBlockedByWallsAndPickupsButAPickupSeesItself) {
  AIPlayer& rival = Rival({0, 0, 0});
  Pickup& pickup = Thing(1, 0, 6, 0.6f);
  Step(2);
  // The pickup at z = 6 lies on the line from the rival at the origin to z = 10. The next check
  // aims at the pickup itself, which must not count as its own obstacle.
  EXPECT_TRUE(rival.IsVisible(glm::vec3(0, 0, 10), nullptr) == false);  // the pickup is in the way
  EXPECT_TRUE(rival.IsVisible(pickup.sceneObject()));
  EXPECT_TRUE(rival.IsVisible(glm::vec3(6, 0, 0), nullptr));
  // Stands at x = 3, half way to the point at x = 6 that was visible a line earlier, so the wall
  // alone explains the change.
  Wall({3, 0.5f, 0}, {0.4f, 2, 2});
  Step(1);
  EXPECT_FALSE(rival.IsVisible(glm::vec3(6, 0, 0), nullptr));
  // The largest float stands for "nothing in the way".
  EXPECT_EQ(rival.MoveableDistance({1, 0, 0}), std::numeric_limits<float>::max());  // walls are not 8 or 9
}

TEST_F(AiTest, ARivalThatIsNotPlayingNeitherMovesNorRunsItsFrameStep) {
  ActivateMap(true);
  AIPlayer& rival = Rival();
  BeginRound();
  for (BasePlayer::State state : {BasePlayer::State::MENU, BasePlayer::State::GAMEOVER}) {
    rival.playerState = state;
    rival.sizeClass = SC::LARGE;  // the frame step would ease the scale towards it
    const glm::vec3 at = rival.transform().position();
    const glm::vec3 scale = rival.transform().localScale();
    StepSeconds(1.0);
    EXPECT_EQ(rival.transform().position(), at);
    EXPECT_EQ(rival.transform().localScale(), scale);
  }
}

TEST_F(AiTest, EachRivalOfARoundGetsItsOwnNameSkinAndFlag) {
  engine::SceneObject& managers = *world.Find("Managers");
  auto& colors = managers.AddComponent<ColorManager>();
  colors.flags = {"flag_de", "flag_fr", "flag_it"};
  colors.ResetRandomFlags();
  auto& skins = managers.AddComponent<SkinManager>();
  // With "Default" ruled out, two skins remain for two rivals, so a skin handed out twice would
  // show up as a clash below.
  for (const char* name : {"Default", "Kitty", "Robo"}) skins.skins.push_back(HooverCharacter{.name = name});
  skins.ResetUniqueSkins();
  AIPlayer& a = Rival({4, 0, 0});
  AIPlayer& b = Rival({-4, 0, 0});
  Step(1);
  a.Reset();
  b.Reset();
  EXPECT_NE(a.playerName(), b.playerName());
  ASSERT_TRUE(a.skin && b.skin);
  EXPECT_NE(a.skin->shownSkin(), b.skin->shownSkin());
  EXPECT_NE(a.skin->shownSkin(), "Default");  // never the player's own skin
  EXPECT_NE(a.flag->sprite, b.flag->sprite);
}

TEST_F(AiTest, ColorManagerHandsOutEveryNameOnceAndRefillsAnEmptyPool) {
  auto& colors = world.CreateObject("Colors").AddComponent<ColorManager>();
  ASSERT_EQ(colors.randomNames.size(), 150u);
  std::set<std::string> names;
  for (int i = 0; i < 150; ++i) names.insert(colors.uniqueRandomName());
  // A set drops duplicates, so 150 draws leave 150 entries only if no name was repeated.
  EXPECT_EQ(names.size(), 150u);
  for (const std::string& name : names) {
    EXPECT_GE(name.size(), 6u);
    EXPECT_LE(name.size(), 16u);
  }
  const std::string more = colors.uniqueRandomName();  // the pool starts again
  // The 151st draw can come only from a refilled pool, so it must be a name already seen.
  EXPECT_TRUE(names.count(more));
  EXPECT_TRUE(names.count(colors.randomName()));
}

// Score gifts: the rival off screen (the camera looks away), the human with a known score.
class GiftTest : public AiTest {
 protected:
  void SetUp() override {
    // The order matters: the human and the rival exist before the round begins, and the timers are
    // set after it so that BeginRound cannot overwrite them. With 80 of 100 left the round is in
    // its first half.
    ActivateMap(true);
    human = &Vacuum();
    rival = &Rival({0, 0, 40});
    BeginRound();
    gameManager->roundTimer = 100.0f;
    gameManager->_roundTimer = 80.0f;  // most of the round left
    // The camera looks away from the rival: it is off screen.
    world.Find("Round Camera")
        ->transform()
        .SetPositionAndRotation({0, 10, -200}, engine::QuatFromEuler({0, 180, 0}));
    // Gives the rival a fresh NewAI, which Brain relies on in the tests below.
    rival->ForceState(std::make_unique<AI::NewAI>(world.random()));
    rival->playerState = BasePlayer::State::MENU;  // gifts run by hand below
  }
  // One gift check; returns the growth and the points it gave.
  std::pair<int, double> GiftOnce() {
    AI::NewAI& brain = Brain(*rival);
    // A time in the past makes the gift check due in this very frame.
    brain.nextCheatTime = -1.0f;
    const int level = rival->sizeLevel;
    const double score = rival->score();
    const SC sizeClass = rival->sizeClass;
    brain.frame(*rival);
    // Levels are comparable only within one size class, so -1 reports that the rival changed class
    // and the growth cannot be read.
    const int growth = rival->sizeClass == sizeClass ? rival->sizeLevel - level : -1;
    return {growth, rival->score() - score};
  }
  Player* human = nullptr;
  AIPlayer* rival = nullptr;
};

TEST_F(GiftTest, AFarLeadInTheFirstHalfStopsGiftsAndTheSecondHalfBringsThemBack) {
  human->score(100);
  // The rival leads 301 to 100, and the score stays ahead in the second check too: only the timer
  // changes, to 40 of 100 left, so the half of the round decides.
  rival->score(301);
  EXPECT_EQ(GiftOnce().second, 0.0);
  gameManager->_roundTimer = 40.0f;  // second half
  EXPECT_GT(GiftOnce().second, 0.0);
}

TEST_F(GiftTest, GrowthMultipliersFollowTheClassGapForStrongAndWeakRivals) {
  struct Case {
    float intelligence;
    int rivalClass, humanClass, factor;
  };
  // Strong rivals (1.0) trailing by two classes get factor 3, by one class 2, otherwise 1. Weak
  // rivals (0.3) trailing by three classes get 4, by two or one 2, level 1.
  const Case cases[] = {{1.0f, 2, 4, 3}, {1.0f, 2, 3, 2}, {1.0f, 3, 3, 1}, {1.0f, 4, 3, 1},
                        {0.3f, 2, 5, 4}, {0.3f, 2, 4, 2}, {0.3f, 2, 3, 2}, {0.3f, 3, 3, 1}};
  rival->sizeLevel = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.intelligence << " " << c.rivalClass << " vs " << c.humanClass);
    rival->intelligence = c.intelligence;
    human->sizeClass = static_cast<SC>(c.humanClass);
    for (int i = 0; i < 20; ++i) {
      // GiftOnce changes class, level and score, so all three are put back before each draw; the
      // case would otherwise drift away from its class gap.
      rival->sizeClass = static_cast<SC>(c.rivalClass);
      rival->sizeLevel = 0;
      rival->score(0);  // no lead that would stop the gifts
      const auto [growth, points] = GiftOnce();
      if (growth < 0) continue;  // grew a class: the growth is not readable
      ASSERT_EQ(growth % c.factor, 0);
      // Dividing by the factor recovers the random base growth. For class 2 it lies from 1 to 3,
      // so with factor 3 the rival grows by 3, 6 or 9 levels; for class 3 the base runs from 2 to
      // 4.
      const int g = growth / c.factor;
      EXPECT_GE(g, (c.rivalClass + 1) / 2);
      EXPECT_LT(g, c.rivalClass + 2);
    }
  }
}

TEST_F(GiftTest, AStrongRivalTrailingTheHumanGetsDoubledPointsTimesItsHelp) {
  rival->intelligence = 1.0f;
  human->score(1000);
  rival->score(0);
  // Equal classes make the growth factor 1, so the growth read back is the base growth itself.
  human->sizeClass = rival->sizeClass = SC::LARGE;  // growth g, points 2 x g x help
  const float help = Brain(*rival).decentAIScoringHelp;
  EXPECT_GE(help, 0.6f);
  EXPECT_LE(help, 1.1f);
  for (int i = 0; i < 20; ++i) {
    rival->sizeLevel = 0;
    const auto [growth, points] = GiftOnce();
    ASSERT_GT(growth, 0);
    // Points are rounded up: a growth of 3 with a help of 0.75 gives 4.5, so 5 points.
    EXPECT_EQ(points, std::ceil(2.0f * static_cast<float>(growth) * help));
  }
}

TEST_F(GiftTest, AnOnScreenRivalGetsNothingButItsNextCheckIsScheduled) {
  // From (0, 20, 20), pitched 45 degrees down, the view drops 20 while going 20 forward and so
  // meets the rival at (0, 0, 40).
  world.Find("Round Camera")
      ->transform()
      .SetPositionAndRotation({0, 20, 20}, engine::QuatFromEuler({45, 0, 0}));
  ASSERT_TRUE(gameManager->IsOnScreen(rival->sceneObject()));
  const auto [growth, points] = GiftOnce();
  EXPECT_EQ(growth, 0);
  EXPECT_EQ(points, 0.0);
  // GiftOnce had set this time to -1, so a value ahead of the clock shows that the check ran and
  // was rescheduled without a gift.
  EXPECT_GT(Brain(*rival).nextCheatTime, static_cast<float>(world.time().time()));
}

class HuntTest : public AiTest {
 protected:
  void SetUp() override {
    rival = &Rival({0, 0, 0});
    // Lets the rival start and take its own first state before that state is replaced by a known
    // NewAI.
    Step(2);
    rival->ForceState(std::make_unique<AI::NewAI>(world.random()));
  }
  AI::NewAI& Search() {
    AI::NewAI& brain = Brain(*rival);
    // Makes the search due now; the result is then read from nearestPickup of the returned state.
    brain.nextPickupSearchTime = -1.0f;
    brain.FindPickups(*rival);
    return brain;
  }
  AIPlayer* rival = nullptr;
};

TEST_F(HuntTest, PickupsOnTheFloorLevelOrAboveTheRivalsClassAreNeverTargeted) {
  Pickup& sunk = Thing(1, 0, 3);
  Pickup& big = Thing(3, 2, 3);
  Step(2);
  sunk.sceneObject().transform().SetPosition({0, 0, 3});  // height 0
  // Kinematic, so that physics cannot push the pickup off height 0 before the search.
  sunk.body->SetIsKinematic(true);
  Step(1);
  EXPECT_FALSE(Search().nearestPickup);
  // The control: same class as the sunk pickup but left at its spawn height. Finding it shows that
  // the search works and that the other two were rejected for what they are.
  Pickup& fit = Thing(1, -2, 3);
  Step(2);
  EXPECT_EQ(Search().nearestPickup.Get(), &fit);
  (void)big;
}

TEST_F(HuntTest, WithTwoCandidatesTheRivalHomesOnTheNearestFromTheNextFrame) {
  Pickup& near = Thing(1, 0, 7);
  Thing(1, 3, 9);
  Step(2);
  // The candidates lie 7 and about 9.5 away, the second being at (3, 9). The search only picks the
  // target; the heading towards it, straight along z, is set by the frame call below.
  AI::NewAI& brain = Search();
  ASSERT_EQ(brain.nearestPickup.Get(), &near);
  brain.frame(*rival);
  EXPECT_NEAR(glm::distance(brain.direction, glm::vec3(0, 0, 1)), 0.0f, 0.02f);
}

TEST_F(HuntTest, ARivalThatCannotSwallowItsTargetWithinTwoSecondsGivesUp) {
  Pickup& target = Thing(1, 0, 3);
  Step(2);
  // A kinematic body does not answer to forces, so suction cannot draw the target in and the rival
  // has to run out of patience.
  target.body->SetIsKinematic(true);
  AI::NewAI& brain = Search();
  ASSERT_EQ(brain.nearestPickup.Get(), &target);
  // Moves the timed change of direction far beyond the test, so that it cannot interfere with the
  // hunt.
  brain.nextDirectionChange = 1e9f;
  for (int i = 0; i < 150 && brain.nearestPickup; ++i) {
    brain.frame(*rival);
    Step(1);
  }
  EXPECT_FALSE(brain.nearestPickup);
  EXPECT_GE(brain.timeHooveringNearby, 0.0f);
}

TEST_F(HuntTest, ALargeRivalWithNoCountedNodeHeadsInARandomHorizontalDirection) {
  engine::SceneObject& point = world.CreateObject("Node", game_);
  point.transform().SetPosition({20, 0, 0});
  point.AddComponent<AINode>();
  // The sole node, and no pickup is counted there yet, so it must not attract the rival.
  gameManager->aiNodesOutside = {&point};
  rival->sizeClass = SC::MASSIVE;
  AI::NewAI& brain = Brain(*rival);
  std::set<int> headings;
  for (int i = 0; i < 10; ++i) {
    brain.SetRandomDirection(*rival, "test");
    EXPECT_EQ(brain.direction.y, 0.0f);
    EXPECT_NEAR(glm::length(brain.direction), 1.0f, 1e-4f);
    // Buckets the angle in tenths of a radian, about 63 buckets for a full turn. Heading for the
    // node each time would fill a single one.
    headings.insert(static_cast<int>(std::round(std::atan2(brain.direction.z, brain.direction.x) * 10)));
  }
  EXPECT_GT(headings.size(), 5u);  // not the node's one heading

  Thing(3, 21, 0);  // now the node counts a pickup a massive rival may take
  Step(2);
  // Refreshes the node's count by hand. The pickup is one unit from the node, which now qualifies,
  // so the heading becomes the unit vector from the origin to (20, 0, 0).
  point.GetComponent<AINode>()->Scan();
  brain.SetRandomDirection(*rival, "test");
  EXPECT_NEAR(glm::distance(brain.direction, glm::vec3(1, 0, 0)), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace game::players_test
