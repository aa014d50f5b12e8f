// Pickups: their value by kind and class, what they set up when they start, and the removal of
// those that leave the world.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/match/match_fixture.h"
#include "game/world/pickup.h"
#include "game/world/pickup_watch.h"

namespace game::world_test {
namespace {

using SC = Pickup::SizeClass;

// Checks what a pickup is worth, what it sets up on its first step and when the world removes it.
// Each test makes pickups, changes their public fields before stepping, and then looks at the
// result. The removal tests count game time against a check every half second, so their step
// lengths decide which check sees the pickup.
class PickupTest : public match_test::MatchTest {
 protected:
  PickupTest() : physics(world.AddSystem<engine::PhysicsWorld>(world)) { ConfigurePhysicsLayers(physics); }
  Pickup& Make(SC size = SC::TINY) {
    Pickup& pickup = world.CreateObject("Thing").AddComponent<Pickup>();
    pickup.size = size;
    return pickup;
  }
  engine::PhysicsWorld& physics;
};

TEST_F(PickupTest, TheValueComesFromTheRangeOfItsKindAndClass) {
  struct Case {
    SC size;
    bool car, person;
    int lo, hi;
  };
  // A car takes the car range whatever its size or person flag, and a person takes the person
  // range over the size. MAX and numbers outside the listed classes are worth 0.
  const Case cases[] = {
      {SC::TINY, false, false, 10, 10},
      {SC::MASSIVE, false, false, 500, 500},
      {SC::SKYSCRAPER, false, false, 10000, 50000},
      {SC::TINY, true, false, 1000, 5000},
      {SC::TINY, true, true, 1000, 5000},
      {SC::LARGE, false, true, 100, 1000},
      {SC::MAX, false, false, 0, 0},
      {static_cast<SC>(0), false, false, 0, 0},
      {static_cast<SC>(42), false, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.size) << " car " << c.car << " person "
                                    << c.person);
    Pickup& pickup = Make(c.size);
    pickup.isCar = c.car;
    pickup.isPerson = c.person;
    // The value is drawn at random, so fifty draws probe the range; where lo equals hi they pin it
    // exactly.
    for (int i = 0; i < 50; ++i) {
      const int value = pickup.GetMoneyValue();
      EXPECT_GE(value, c.lo);
      EXPECT_LE(value, c.hi);
    }
  }
}

TEST_F(PickupTest, ARangeGivenUpsideDownOrHugeStillDrawsBetweenItsEnds) {
  auto& costs = services->settings->gameplaySettings.costSettings;
  costs.pickupValueSmall = OrvaneMinMaxSetting(300, 200);
  // Both ends clamp to the largest int, so each draw is that one number. A plain cast of such a
  // float to int is undefined in C++.
  costs.pickupValueHuge = OrvaneMinMaxSetting(1e12f, 2e12f);  // past the int range: saturates
  Pickup& small = Make(SC::SMALL);
  Pickup& huge = Make(SC::HUGE);
  for (int i = 0; i < 20; ++i) {
    const int value = small.GetMoneyValue();
    EXPECT_GE(value, 200);
    EXPECT_LE(value, 300);
    EXPECT_EQ(huge.GetMoneyValue(), std::numeric_limits<int>::max());
  }
}

TEST_F(PickupTest, StartingGivesABodyOfFixedMassAColliderAndThePickupsLayer) {
  Pickup& bare = Make();
  Pickup& withBody = Make();
  // Differs from kMass on purpose: starting has to overwrite the mass while keeping this body, not
  // adding a second one.
  withBody.sceneObject().AddComponent<engine::Rigidbody>().SetMass(7.0f);
  Pickup& meshy = Make();
  meshy.useMeshCollider = true;
  Pickup& still = Make();
  still.startStatic = true;
  Step(1);

  for (Pickup* pickup : {&bare, &withBody, &meshy, &still}) {
    ASSERT_TRUE(pickup->body);
    EXPECT_FLOAT_EQ(pickup->body->mass(), Pickup::kMass);
    EXPECT_EQ(pickup->sceneObject().layer(), layers::kPickups);
    // Asks for the base type, so a box or a mesh collider will do.
    EXPECT_NE(pickup->sceneObject().GetComponent<engine::Collider>(), nullptr);
  }
  EXPECT_EQ(withBody.body.Get(), withBody.sceneObject().GetComponent<engine::Rigidbody>());
  EXPECT_TRUE(bare.collider);
  EXPECT_FALSE(bare.body->isKinematic());
  EXPECT_FALSE(meshy.collider);  // the mesh collider is not the pickup's box
  EXPECT_NE(meshy.sceneObject().GetComponent<engine::MeshCollider>(), nullptr);
  // The mesh collider alone makes the body kinematic; startStatic was not set here.
  EXPECT_TRUE(meshy.body->isKinematic());
  EXPECT_TRUE(still.body->isKinematic());
}

TEST_F(PickupTest, APickupBelowTheWorldGoesAtTheNextHalfSecondCheckAndNotWhilePaused) {
  Pickup& pickup = Make();
  pickup.startStatic = true;  // it stays where it is put
  // The Ref turns false once the object is destroyed, while the plain reference would dangle, so
  // later checks go through the Ref.
  engine::Ref<engine::SceneObject> object(&pickup.sceneObject());
  Step(1);
  StepSeconds(0.1);
  object->transform().SetPosition({0, -2, 0});
  // About 0.3 s have passed, short of the check at 0.5 s.
  StepSeconds(0.2);
  EXPECT_TRUE(object);  // the next check is due at 0.5 s
  world.time().SetTimeScale(0.0);
  StepSeconds(2.0);
  EXPECT_TRUE(object);  // game time stands still: no check
  world.time().SetTimeScale(1.0);
  // Brings game time to about 0.8 s, past the check that the pause held back.
  StepSeconds(0.5);
  EXPECT_FALSE(object);
}

TEST_F(PickupTest, AStillPickupIsCheckedWhereItStandsAndAgainOnceSuctionHasTakenIt) {
  Pickup& pickup = Make();
  pickup.startStatic = true;
  engine::Ref<engine::SceneObject> object(&pickup.sceneObject());
  Step(1);
  StepSeconds(0.6);  // its first check found it in the world
  object->transform().SetPosition({0, -2, 0});
  StepSeconds(1.0);
  EXPECT_TRUE(object);  // held still, it is not looked at again

  pickup.sucked = true;  // as the suction does when it first takes a thing
  pickup.body->SetIsKinematic(false);
  // Puts the pickup back under the watch, which had let it go after finding it still.
  PickupWatch::Of(world).Resume(pickup);
  // Longer than the half-second interval, so one check falls inside it whatever its phase.
  StepSeconds(0.6);
  EXPECT_FALSE(object);
}

}  // namespace
}  // namespace game::world_test
