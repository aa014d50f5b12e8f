// Fading walls (down to their floor while they hide the player, back to opaque with the normal
// shader once they stop), the relay volume, and the small map behaviours.

#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "game/game_setup.h"
#include "game/players/player.h"
#include "game/world/fading_wall.h"
#include "game/world/minor_behaviours.h"
#include "support/test_world.h"

namespace game::world_test {
namespace {

// Checks how a wall fades when it stands between player and camera, then a few small behaviours,
// by building a scene, stepping the simulated clock and reading component state back. The fixture
// sets up physics and its layers first, since the view test finds walls through colliders on the
// wall layer. The wall tests use state gathered once the world has stepped, so a step comes before
// the first look at a wall's materials. Expected values are then read from both the component's
// fields and the renderers' own materials, which have to agree.
class FadingTest : public testing_support::TestWorld {
 protected:
  FadingTest() : physics(world.AddSystem<engine::PhysicsWorld>(world)) {
    RegisterComponents();
    ConfigurePhysicsLayers(physics);
  }

  // A wall model of two renderers on the wall layer, at z = -3 between the player and the camera.
  FadingWall& MakeWall() {
    engine::SceneObject& root = world.CreateObject("Wall");
    engine::SceneObject& model = world.CreateObject("Solid", &root);
    model.SetLayer(layers::kWall);
    model.transform().SetPosition(glm::vec3(0.0f, 1.0f, -3.0f));
    // For a unit box this spans y 0 to 2 and z -3.2 to -2.8, so a level ray at y = 1 from a camera
    // at z = -8 to a player at z = 0 crosses it.
    model.transform().SetLocalScale(glm::vec3(6.0f, 2.0f, 0.4f));
    model.AddComponent<engine::BoxCollider>();
    model.AddComponent<engine::MeshRenderer>();
    world.CreateObject("Trim", &model).AddComponent<engine::MeshRenderer>();
    FadingWall& wall = root.AddComponent<FadingWall>();
    // Has to be set before the first step, by whose end fullMats holds one entry each for Solid
    // and its child Trim.
    wall.fullWall = &model;
    return wall;
  }

  engine::SceneObject& MakeCamera(const glm::vec3& at) {
    engine::SceneObject& camera = world.CreateObject("Camera");
    camera.transform().SetPosition(at);
    camera.transform().LookAt(glm::vec3(0.0f, 1.0f, 0.0f));
    camera.SetTag("MainCamera");
    camera.AddComponent<engine::Camera>();
    return camera;
  }

  static float AlphaOf(const FadingWall& wall, std::size_t i) { return wall.fullMats[i]->material().alpha(); }
  static std::string ShaderOf(const FadingWall& wall, std::size_t i) {
    return wall.fullMats[i]->material().shaderName();
  }

  engine::PhysicsWorld& physics;
};

TEST_F(FadingTest, AWallHidingThePlayerFadesToItsFloorAndComesBackOpaqueWithItsShader) {
  FadingWall& wall = MakeWall();
  MakeCamera(glm::vec3(0.0f, 1.0f, -8.0f));
  engine::SceneObject& human = world.CreateObject("Human");
  human.transform().SetPosition(glm::vec3(0.0f, 1.0f, 0.0f));
  human.AddComponent<Player>();
  Step(1);
  ASSERT_EQ(wall.fullMats.size(), 2u);

  // Waits just over one view-test interval, so a test has run whatever its phase.
  StepSeconds(FadingWall::kViewTestSeconds + 0.05);
  EXPECT_TRUE(wall.fading);
  EXPECT_EQ(ShaderOf(wall, 1), "Transparent");
  StepSeconds(2.0);
  EXPECT_NEAR(wall.alpha, wall.minAlpha, 1e-3f);
  // The near check alone would pass a value slightly under the floor; this one rules that out.
  EXPECT_GE(wall.alpha, wall.minAlpha);
  EXPECT_EQ(AlphaOf(wall, 0), wall.alpha);

  // The view rays stop meeting the wall: it no longer hides the player.
  wall.fullWall->SetLayer(layers::kDefault);
  // Long enough for the next view test to notice, too short for the whole blend back.
  StepSeconds(FadingWall::kViewTestSeconds + 0.05);
  EXPECT_FALSE(wall.fading);
  EXPECT_GT(wall.alpha, wall.minAlpha);
  EXPECT_EQ(ShaderOf(wall, 0), "Transparent");  // still blending in
  StepSeconds(3.0);
  // Compared exactly: the blend has to land on 1, not just approach it.
  EXPECT_EQ(wall.alpha, 1.0f);
  EXPECT_EQ(ShaderOf(wall, 0), "Lit");
  EXPECT_EQ(ShaderOf(wall, 1), "Lit");
  EXPECT_EQ(AlphaOf(wall, 1), 1.0f);
}

TEST_F(FadingTest, AFadeWithoutTheViewRaysBlendsBackAtTheNextViewTest) {
  FadingWall& wall = MakeWall();
  Step(1);
  wall.Fade();  // as a relay volume does; nothing hides the player here
  EXPECT_EQ(ShaderOf(wall, 0), "Transparent");
  StepSeconds(FadingWall::kViewTestSeconds + 0.05);
  EXPECT_FALSE(wall.fading);
  // No step follows, so the shader has to be back by the time the call returns.
  wall.UnFade(true);
  EXPECT_EQ(ShaderOf(wall, 0), "Lit");
}

TEST_F(FadingTest, MinorBehaviours) {
  MovingPlatform& platform = world.CreateObject("Platform").AddComponent<MovingPlatform>();
  platform.movement = glm::vec3(2.0f, 0.0f, 0.0f);
  platform.paused = true;
  Step(30);
  EXPECT_EQ(platform.transform().position().x, 0.0f);
  platform.paused = false;
  // Had the thirty paused steps counted as well, x would be near 3 instead of 2.
  Step(60);
  EXPECT_NEAR(platform.transform().position().x, 2.0f, 0.05f);

  engine::SceneObject& holder = world.CreateObject("Holder");
  holder.SetActive(false);
  engine::SceneObject& only = world.CreateObject("Only", &holder);
  // Its own flag is off too, so activating the parent cannot make activeSelf true; the component
  // has to choose it.
  only.SetActive(false);
  holder.AddComponent<PickModelOnLoad>().models.emplace_back(&only);
  engine::SceneObject& none = world.CreateObject("None");
  none.SetActive(false);
  none.AddComponent<PickModelOnLoad>();  // nothing to show is no fault
  holder.SetActive(true);
  none.SetActive(true);
  EXPECT_TRUE(only.activeSelf());

  engine::SceneObject& iosOnly = world.CreateObject("iOS only");
  iosOnly.AddComponent<DeviceSpecificObject>().showOnAndroid = false;
  engine::SceneObject& everywhere = world.CreateObject("Everywhere");
  everywhere.AddComponent<DeviceSpecificObject>();
  Step(10);
  EXPECT_FALSE(iosOnly.activeSelf());
  EXPECT_TRUE(everywhere.activeSelf());
}

}  // namespace
}  // namespace game::world_test
