/*
 * Checks which objects hear of trigger entries and exits, in what order and how often. Recorders
 * append lines such as "Zone enter Ball" to a shared event list, and tests compare that list with
 * the exact sequence expected after moving, disabling or destroying something and running steps.
 * Many also check that the physics world's pair count agrees, so a pair cannot linger unannounced.
 * Some install an onEnter handler that changes the scene while events are still being delivered.
 * The last test builds its own world to observe what its destruction announces.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// A static trigger zone at the origin and a weightless ball on layer 10 that starts outside it.
class TriggerTest : public PhysicsTest {
 protected:
  // The zone spans -1 to 1 on each axis and the ball's radius is 0.5, so they meet once the ball's
  // centre comes within 1.5 of the origin along x. It starts at -3, clear of the zone.
  TriggerTest()
      : zone(Object("Zone", {0, 0, 0}, nullptr, 14)),
        ball(Object("Ball", {-3, 0, 0}, nullptr, 10)),
        zoneBox(Box(zone, {2, 2, 2})),
        ballSphere(Sphere(ball, 0.5f)),
        ballBody(Body(ball)) {
    zoneBox.SetIsTrigger(true);
    ballBody.SetUseGravity(false);
    zoneLog = &Recorder(zone);
    ballLog = &Recorder(ball);
  }

  /// Places the ball inside the zone and runs a step, clearing what that announced.
  void BallInside() {
    // The exact match also fixes the delivery order that other tests build on: the trigger's side
    // hears first, then the other object. A handler installed beforehand runs during this step.
    ball.transform().SetPosition({0, 0, 0});
    Steps(1);
    ASSERT_THAT(events, ElementsAre("Zone enter Ball", "Ball enter Zone"));
    events.clear();
  }

  // Members are initialised in the order declared here, whatever the constructor's list says. The
  // objects must stay above the colliders and body that are added to them.
  engine::SceneObject& zone;
  engine::SceneObject& ball;
  engine::BoxCollider& zoneBox;
  engine::SphereCollider& ballSphere;
  engine::Rigidbody& ballBody;
  TriggerRecorder* zoneLog;
  TriggerRecorder* ballLog;
};

TEST_F(TriggerTest, PassingThroughAnnouncesEntryAndExitOnceEach) {
  ballBody.SetVelocity({5, 0, 0});
  // At 0.1 m per step the ball touches the zone after about 15 steps and leaves it after about 45;
  // the remaining steps would reveal a repeated event.
  Steps(100);  // 10 m: in, through and well out
  EXPECT_THAT(events, ElementsAre("Zone enter Ball", "Ball enter Zone", "Zone exit Ball", "Ball exit Zone"));
  EXPECT_EQ(physics.triggerPairCount(), 0u);
}

// An entry on a child's collider is told to the child first and then to the object holding the
// body. The crumb hears one event, naming the collider's object and not the body's.
TEST_F(TriggerTest, TheBodysObjectHearsOfItsChildsTrigger) {
  engine::SceneObject& vacuum = Object("Vacuum", {5, 0, 0});
  engine::Rigidbody& body = Body(vacuum);
  body.SetUseGravity(false);
  engine::SceneObject& mouth = Object("Mouth", {5, 0, 1}, &vacuum);
  Box(mouth).SetIsTrigger(true);
  engine::SceneObject& crumb = Object("Crumb", {5, 0, 3}, nullptr, 13);
  Sphere(crumb, 0.2f);
  Recorder(vacuum);
  Recorder(mouth);
  Recorder(crumb);
  Steps(1);
  ASSERT_THAT(events, IsEmpty());

  body.SetVelocity({0, 0, 5});
  // After 2 m the mouth is centred on the crumb, so the pair is still open and no exit is
  // expected.
  Steps(20);  // the mouth reaches the crumb after about 1.3 m

  EXPECT_THAT(events, ElementsAre("Mouth enter Crumb", "Vacuum enter Crumb", "Crumb enter Mouth"));
}

// The mouth overlaps the box on its parent from the start, but both belong to one body, so the
// overlap must not count as an entry.
TEST_F(TriggerTest, SolidPartsOfTheSameBodyNeverTriggerEachOther) {
  engine::SceneObject& vacuum = Object("Vacuum", {5, 0, 0});
  Body(vacuum).SetUseGravity(false);
  Box(vacuum);
  engine::SceneObject& mouth = Object("Mouth", {5, 0, 0.5f}, &vacuum);
  Box(mouth).SetIsTrigger(true);
  Recorder(vacuum);
  Steps(5);
  EXPECT_THAT(events, IsEmpty());
}

enum class Leave { Destroy, DestroyImmediate, Deactivate, DisableCollider, DestroyCollider };

struct LeaveCase {
  const char* name;
  Leave how;
};

class TriggerLeaveTest : public TriggerTest, public ::testing::WithParamInterface<LeaveCase> {};

// Each way of leaving must end the pair with one exit for the zone. The ball hears nothing even
// where its object lives on and only its collider is gone.
TEST_P(TriggerLeaveTest, TheSurvivorHearsTheExitOnceAndTheLeaverNothing) {
  BallInside();
  switch (GetParam().how) {
    case Leave::Destroy:
      world.Destroy(&ball);
      break;
    case Leave::DestroyImmediate:
      world.DestroyImmediate(&ball);
      break;
    case Leave::Deactivate:
      ball.SetActive(false);
      break;
    case Leave::DisableCollider:
      ballSphere.SetEnabled(false);
      break;
    case Leave::DestroyCollider:
      world.Destroy(&ballSphere);
      break;
  }
  Steps(5);
  EXPECT_THAT(events, ElementsAre("Zone exit Ball"));
  EXPECT_EQ(physics.triggerPairCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Ways, TriggerLeaveTest,
                         ::testing::Values(LeaveCase{"Destroy", Leave::Destroy},
                                           LeaveCase{"DestroyImmediate", Leave::DestroyImmediate},
                                           LeaveCase{"Deactivate", Leave::Deactivate},
                                           LeaveCase{"DisableCollider", Leave::DisableCollider},
                                           LeaveCase{"DestroyCollider", Leave::DestroyCollider}),
                         CaseName<LeaveCase>);

// Deactivation must forget the pair completely. The ball returns to the same spot, so a remembered
// pair would suppress the new entry.
TEST_F(TriggerTest, ComingBackAfterDeactivationEntersAgain) {
  BallInside();
  ball.SetActive(false);
  Steps(1);
  ball.SetActive(true);
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone exit Ball", "Zone enter Ball", "Ball enter Zone"));
}

TEST_F(TriggerTest, DestroyingTheTriggerTellsTheBall) {
  BallInside();
  world.Destroy(&zone);
  Steps(3);
  EXPECT_THAT(events, ElementsAre("Ball exit Zone"));
}

TEST_F(TriggerTest, HandlersMayDestroyWhatTheyMeetDuringDelivery) {
  // Three crumbs arrive in the same step; the zone swallows each at once.
  std::vector<engine::SceneObject*> crumbs;
  for (int i = 0; i < 3; ++i) {
    engine::SceneObject& crumb =
        Object("Crumb" + std::to_string(i), {4, 0, static_cast<float>(i) * 0.3f}, nullptr, 13);
    Sphere(crumb, 0.1f);
    Recorder(crumb);
    crumbs.push_back(&crumb);
  }
  zoneLog->onEnter = [&](engine::Collider& other) { world.DestroyImmediate(&other.sceneObject()); };
  // Lets the crumbs register outside the zone, so that moving all three afterwards makes them
  // arrive within one step.
  Steps(1);
  // All moves happen before the next step, because the handler destroys the crumbs during it and
  // these pointers are dangling from then on.
  for (engine::SceneObject* crumb : crumbs)
    crumb->transform().SetPosition(crumb->transform().position() - glm::vec3(4, 0, 0));
  Steps(3);

  // The zone, told of each entry, hears each exit as its crumb goes; the crumbs are gone before
  // their turn and hear nothing.
  EXPECT_THAT(events, ElementsAre("Zone enter Crumb0", "Zone exit Crumb0", "Zone enter Crumb1",
                                  "Zone exit Crumb1", "Zone enter Crumb2", "Zone exit Crumb2"));
  EXPECT_EQ(physics.triggerPairCount(), 0u);
}

TEST_F(TriggerTest, OneShotTriggerThatSwitchesItselfOffLeavesNoHalfPair) {
  zoneLog->onEnter = [this](engine::Collider&) { zoneBox.SetEnabled(false); };
  ball.transform().SetPosition({0, 0, 0});
  Steps(3);
  // The ball never heard of the entry, so it is owed no exit either.
  EXPECT_THAT(events, ElementsAre("Zone enter Ball"));
  EXPECT_EQ(physics.triggerPairCount(), 0u);
}

TEST_F(TriggerTest, HandlerMovingTheOtherToAnIgnoredLayerEndsThePair) {
  physics.IgnoreLayerCollision(14, 0);
  // Layer 14 still meets layer 10, so the entry goes through; the handler then puts the ball on a
  // layer the zone ignores. Both objects survive, so unlike a destroyed ball, this one hears its
  // exit.
  zoneLog->onEnter = [](engine::Collider& other) { other.sceneObject().SetLayer(0); };
  BallInside();
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone exit Ball", "Ball exit Zone"));
  Steps(3);
  EXPECT_EQ(events.size(), 2u) << "no new entry while the layers ignore each other";
}

TEST_F(TriggerTest, IgnoredLayersNeverTrigger) {
  physics.IgnoreLayerCollision(14, 10);
  ball.transform().SetPosition({0, 0, 0});
  Steps(3);
  EXPECT_THAT(events, IsEmpty());
  // Passing false lifts the ignore. The ball has not moved since, so the change of rule alone must
  // be enough to open the pair.
  physics.IgnoreLayerCollision(14, 10, false);
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone enter Ball", "Ball enter Zone"));
}

// Neither object has a rigid body, so the overlap has to be found because a static shape moved,
// not because a body was simulated.
TEST_F(TriggerTest, StaticTriggerMovedOntoAStaticColliderTriggers) {
  engine::SceneObject& rug = Object("Rug", {0, 0, 10});
  Box(rug);
  Recorder(rug);
  zone.transform().SetPosition({0, 0, 10});
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone enter Rug", "Rug enter Zone"));
}

// Covers pairs that stop being simulated: sleeping, kinematic and static partners must neither
// drop out nor be announced again while still. Afterwards one partner of each kind moves, and only
// its own pair may change.
TEST_F(TriggerTest, StillPairsKeepTheirStateUntilOneSideMoves) {
  Floor();
  engine::SceneObject& crumb = Object("Crumb", {0.5f, 0.3f, 0}, nullptr, 13);  // drops into the zone
  Box(crumb, glm::vec3(0.2f));
  engine::Rigidbody& crumbBody = Body(crumb);
  engine::SceneObject& cart = Object("Cart", {-0.5f, 0.3f, 0}, nullptr, 13);  // rests in it
  Box(cart, glm::vec3(0.2f));
  Body(cart).SetIsKinematic(true);
  engine::SceneObject& rug = Object("Rug", {0, 0.2f, 10});  // static, elsewhere
  Box(rug, glm::vec3(0.2f));
  Steps(300);  // long past the time still bodies need to fall asleep
  EXPECT_THAT(events, ElementsAre("Zone enter Floor", "Zone enter Crumb", "Zone enter Cart"));
  EXPECT_TRUE(crumbBody.IsSleeping());
  EXPECT_EQ(physics.triggerPairCount(), 3u);

  events.clear();
  rug.transform().SetPosition({0, 0.2f, 0.5f});
  Steps(1);
  cart.transform().SetPosition({-0.5f, 0.3f, 5});
  Steps(1);
  crumbBody.SetVelocity({0, 0, 10});
  // At 10 m/s the crumb covers nearly 2 m in ten steps, and it needs 1.1 m for its trailing edge
  // to clear the zone. Floor and rug remain, hence two pairs.
  Steps(10);
  EXPECT_THAT(events, ElementsAre("Zone enter Rug", "Zone exit Cart", "Zone exit Crumb"));
  EXPECT_EQ(physics.triggerPairCount(), 2u);
}

TEST_F(TriggerTest, AHandlerRemovingAnEarlierComponentSkipsNoLaterOne) {
  // The zone's components: Collider, zoneLog, then a recorder that drops zoneLog, then a third.
  std::vector<std::string> later;
  auto& dropper = zone.AddComponent<TriggerRecorder>(&later);
  zone.AddComponent<TriggerRecorder>(&later);
  // Removing an earlier component shifts the later ones down a place, so a delivery loop that
  // simply counted on would skip the third recorder. Two identical lines show that both later
  // recorders were told.
  dropper.onEnter = [this](engine::Collider&) { world.DestroyImmediate(zoneLog); };
  ball.transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_THAT(later, ElementsAre("Zone enter Ball", "Zone enter Ball"));
}

TEST_F(TriggerTest, SimultaneousEntriesComeInRegistrationOrder) {
  // The names are out of alphabetical order and the crumbs share one position, so neither sorting
  // by name nor geometry could produce the expected sequence by itself.
  for (const char* name : {"C", "A", "B"}) {
    engine::SceneObject& crumb = Object(name, {0, 5, 0}, nullptr, 13);
    Sphere(crumb, 0.1f);
  }
  Steps(1);
  for (const char* name : {"C", "A", "B"}) world.Find(name)->transform().SetPosition({0, 0, 0});
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone enter C", "Zone enter A", "Zone enter B"));
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {

// At the world's end everything goes at once: no object hears of the others leaving.
TEST(TriggerTeardown, AWorldThatEndsAnnouncesNoExits) {
  // Declared outside the inner scope because the recorders write to it through a pointer, possibly
  // while the world is being destroyed.
  std::vector<std::string> events;
  {
    engine::World world;
    world.AddSystem<engine::PhysicsWorld>(world);
    engine::SceneObject& zone = world.CreateObject("Zone");
    auto& box = zone.AddComponent<engine::BoxCollider>();
    box.SetIsTrigger(true);
    zone.AddComponent<TriggerRecorder>(&events);
    engine::SceneObject& ball = world.CreateObject("Ball");
    ball.AddComponent<engine::SphereCollider>();
    ball.AddComponent<engine::Rigidbody>().SetUseGravity(false);
    ball.AddComponent<TriggerRecorder>(&events);
    for (int i = 0; i < 3; ++i) world.RunFrame(0.02);
    ASSERT_THAT(events, ElementsAre("Zone enter Ball", "Ball enter Zone"));
  }
  // Still just the two entries asserted before the world ended, so its destruction added nothing.
  EXPECT_EQ(events.size(), 2u);
}

}  // namespace
}  // namespace physics_test
