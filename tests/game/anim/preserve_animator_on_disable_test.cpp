// Animation parameters carried across a deactivation.

#include <gmock/gmock.h>

#include "engine/anim/animator.h"
#include "game/anim/preserve_animator_on_disable.h"
#include "support/test_world.h"

namespace game {
namespace {

class PreserveAnimatorTest : public testing_support::TestWorld {
 protected:
  // The controller is set in the constructor body because the members below, the animator among
  // them, are initialised before it runs.
  PreserveAnimatorTest() {
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->AddFloat("Speed", 1.0f);
    controller->AddInt("Stage", 0);
    controller->AddBool("Available", false);
    controller->AddTrigger("Buy");
    controller->AddState("Idle", nullptr);
    animator.SetController(controller);
    Step();
  }

  // Each value differs from the controller's defaults of 1.0, 0 and false, so a restored parameter
  // can be told from a reset one.
  void SetNonDefaults(float speed, int stage) {
    animator.SetFloat("Speed", speed);
    animator.SetInteger("Stage", stage);
    animator.SetBool("Available", true);
    animator.SetTrigger("Buy");
  }

  // Declaration order matters here: the animator and the preserver are added to the object that
  // the first member refers to.
  engine::SceneObject& object = world.CreateObject("Button");
  engine::Animator& animator = object.AddComponent<engine::Animator>();
  PreserveAnimatorOnDisable& preserve = object.AddComponent<PreserveAnimatorOnDisable>();
};

TEST_F(PreserveAnimatorTest, ValuesSavedBeforeDeactivationComeBackButTriggersDoNot) {
  SetNonDefaults(2.5f, 3);
  // The save has to come before SetActive(false), since deactivation puts the parameters back to
  // their defaults.
  preserve.OnAnimDisable();
  // The trigger is counted among the saved entries; it is left out only when values are written
  // back.
  ASSERT_EQ(preserve.parms.size(), 4u);
  object.SetActive(false);
  object.SetActive(true);

  EXPECT_EQ(animator.GetFloat("Speed"), 2.5f);
  EXPECT_EQ(animator.GetInteger("Stage"), 3);
  EXPECT_TRUE(animator.GetBool("Available"));
  EXPECT_FALSE(animator.GetBool("Buy")) << "a trigger is never restored";
  // Enabling uses the saved entries up, so a later enabling has nothing old to apply.
  EXPECT_TRUE(preserve.parms.empty());
  EXPECT_TRUE(log.Contains("PreserveAnimatorOnDisable: saving 4 parameters"));
}

TEST_F(PreserveAnimatorTest, WithoutASaveEnablingChangesNothing) {
  SetNonDefaults(2.5f, 3);
  object.SetActive(false);  // the controller resets its parameters
  object.SetActive(true);
  EXPECT_EQ(animator.GetFloat("Speed"), 1.0f);
  EXPECT_EQ(animator.GetInteger("Stage"), 0);
  EXPECT_FALSE(animator.GetBool("Available"));
}

TEST_F(PreserveAnimatorTest, TwoSavesAreBothAppliedInOrderSoTheLaterWins) {
  SetNonDefaults(2.0f, 1);
  preserve.OnAnimDisable();
  SetNonDefaults(7.0f, 9);
  preserve.OnAnimDisable();
  // A second save appends to the first instead of replacing it, giving 4 + 4 entries. Applied from
  // front to back, Speed is set to 2 and then to 7.
  EXPECT_EQ(preserve.parms.size(), 8u);
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(animator.GetFloat("Speed"), 7.0f);
  EXPECT_EQ(animator.GetInteger("Stage"), 9);
}

}  // namespace
}  // namespace game
