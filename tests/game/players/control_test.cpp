// Steering by drag relative to the camera, the round camera, and the small display components.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "game/players/camera_fov.h"
#include "players_fixture.h"

namespace game::players_test {
namespace {

class ControlTest : public PlayersTest {
 protected:
  glm::vec2 Centre() const { return glm::vec2(engine::Screen::size()) * 0.5f; }
  void Hold(glm::vec2 from, glm::vec2 to) {
    input.PushPointerDown(from);  // a press and a move in one frame: the press is the origin
    input.PushPointerMove(to);
  }
};

TEST_F(ControlTest, ADragMovesTheVacuumAwayFromTheViewerWhateverSideTheCameraIsOn) {
  struct Case {
    float yaw;
    glm::vec2 drag;  // screen pixels, y up
    glm::vec3 world;
  };
  const Case cases[] = {{0, {0, 1}, {0, 0, 1}},    {0, {1, 0}, {1, 0, 0}},   {180, {1, 0}, {-1, 0, 0}},
                        {180, {0, 1}, {0, 0, -1}}, {90, {0, 1}, {1, 0, 0}},  {90, {1, 0}, {0, 0, -1}},
                        {270, {0, 1}, {-1, 0, 0}}, {270, {1, 0}, {0, 0, 1}}, {0, {0, 0}, {0, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.yaw << " " << c.drag.x << "," << c.drag.y);
    const glm::vec3 d = Player::DragDirection(c.drag.x, c.drag.y, c.yaw);
    EXPECT_NEAR(glm::distance(d, c.world), 0.0f, 1e-6f);
  }
}

TEST_F(ControlTest, ShortAndLongDragsPushEquallyAndTheCameraYawTurnsTheSteering) {
  std::vector<float> speeds;
  for (float length : {1.0f, 400.0f}) {
    for (const engine::Ref<BasePlayer>& p : std::vector(gameManager->players)) {
      if (p) world.DestroyImmediate(&p->sceneObject());
    }
    Player& human = Vacuum();
    BeginRound();
    human.setCameraAngle.y = 180.0f;
    Hold(Centre(), Centre() + glm::vec2(length, 0));  // drag right
    Steps(30);
    const glm::vec3 v = human.body->velocity();
    EXPECT_LT(v.x, -0.5f);  // towards world -x with the camera at yaw 180
    EXPECT_NEAR(v.z, 0.0f, 1e-3f);
    speeds.push_back(glm::length(v));
    input.PushPointerUp(Centre());
    Step(1);
  }
  EXPECT_NEAR(speeds[0], speeds[1], 1e-4f);
}

TEST_F(ControlTest, ATouchBegunBeforeGoKeepsItsStartPoint) {
  Player& human = Vacuum();
  Step(1);
  input.PushPointerDown(Centre());
  Step(1);
  input.PushPointerMove(Centre() + glm::vec2(0, 200));
  Steps(10);
  EXPECT_NEAR(glm::length(human.body->velocity()), 0.0f, 1e-4f);  // not yet playing
  BeginRound();
  Steps(20);
  EXPECT_GT(human.body->velocity().z, 0.5f);  // steered from where the finger first touched
  EXPECT_EQ(human.clickPos, Centre());
}

TEST_F(ControlTest, AtTheEndOfTheRoundTheCameraAndTheJoystickStop) {
  Player& human = Vacuum();
  engine::SceneObject& joystick = world.CreateObject("Handle");
  ui->joystickHandle = &joystick.AddComponent<engine::RectTransform>();
  BeginRound();
  Hold(Centre(), Centre() + glm::vec2(100, 0));
  Steps(10);
  EXPECT_EQ(ui->joystickHandle->anchoredPosition, glm::vec2(12, 0));

  const float moving = glm::length(human.body->velocity());
  EventManager::Event(kOnLevelProgress);
  ASSERT_EQ(human.playerState, BasePlayer::State::GAMEOVER);
  const glm::vec3 camera = human.camera->transform().position();
  input.PushPointerMove(Centre() + glm::vec2(0, -100));
  Steps(30);
  EXPECT_EQ(human.camera->transform().position(), camera);
  EXPECT_EQ(ui->joystickHandle->anchoredPosition, glm::vec2(12, 0));  // keeps its last place
  EXPECT_LT(glm::length(human.body->velocity()), 0.1f * moving);      // no push: drag stops it
}

TEST_F(ControlTest, WhileFallingNeitherTheCameraNorTheInputIsProcessed) {
  Player& human = Vacuum();
  BeginRound();
  Steps(5);
  human.falling = true;
  const glm::vec3 camera = human.camera->transform().position();
  Hold(Centre(), Centre() + glm::vec2(0, 100));
  Steps(20);
  EXPECT_EQ(human.camera->transform().position(), camera);
  EXPECT_NEAR(human.body->velocity().z, 0.0f, 1e-4f);
}

TEST_F(ControlTest, CenterCameraLooksDownFromOneOfFourSidesAtTheRightDistance) {
  Player& human = Vacuum({3, 0, -2});
  Step(1);
  for (int i = 0; i < 12; ++i) {
    human.CenterCamera();
    const float yaw = human.setCameraAngle.y;
    EXPECT_TRUE(yaw == 0 || yaw == 90 || yaw == 180 || yaw == 270) << yaw;
    const engine::Transform& t = human.camera->transform();
    const glm::vec3 expected = glm::vec3(3, Player::kCameraHeight, -2) - t.forward() * human.cameraDistance;
    EXPECT_NEAR(glm::distance(t.position(), expected), 0.0f, 1e-3f);
  }
}

TEST_F(ControlTest, CameraFovKeepsTheViewAcrossTheShorterSideOnEveryScreenShape) {
  struct Case {
    float aspect, vertical;
  };
  // Portrait keeps 25 degrees across its width; landscape across its height, so a wide window
  // shows the phone's view of the vacuum turned on its side (not a 14 degree close-up).
  const Case cases[] = {{0.5f, 47.8f},        {9.0f / 16.0f, 43.0f}, {9.0f / 22.0f, 56.9f},
                        {1.0f, 25.0f},        {16.0f / 9.0f, 25.0f}, {21.0f / 9.0f, 25.0f},
                        {4.0f / 3.0f, 25.0f}, {0.0f, 25.0f}};  // a target without a size yet
  for (const Case& c : cases) {
    SCOPED_TRACE(c.aspect);
    const float vertical = CameraFOV::VerticalFov(25.0f, c.aspect);
    EXPECT_NEAR(vertical, c.vertical, 0.05f);
    if (c.aspect <= 0.0f) continue;
    // What the shorter side shows: the horizontal angle on a tall screen, the vertical on a wide one.
    const float across = glm::degrees(2.0f * std::atan(std::tan(glm::radians(vertical) / 2.0f) * c.aspect));
    EXPECT_NEAR(std::min(across, vertical), 25.0f, 0.05f);
  }
}

}  // namespace
}  // namespace game::players_test
