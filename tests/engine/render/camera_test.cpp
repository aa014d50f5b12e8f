// Camera projections without a GPU: world to screen and viewport, back through rays, with the
// origin at the bottom left and the aspect taken from the target.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "support/test_world.h"

namespace {

using engine::Camera;
using engine::Screen;

// Screen holds its size in static state, which would leak from one test into the next. Resetting
// before and after each test means the expected numbers can rely on the 540 by 960 size that Reset
// restores.
class CameraTest : public testing_support::TestWorld {
 protected:
  CameraTest() { Screen::Reset(); }
  ~CameraTest() override { Screen::Reset(); }

  // Each call adds a new object with its own camera to the fixture's world; the returned reference
  // lasts only as long as that object does.
  Camera& MakeCamera(glm::vec3 position, glm::vec3 euler, float fov = 60.0f) {
    engine::SceneObject& object = world.CreateObject("Camera");
    object.transform().SetPosition(position);
    object.transform().SetEulerAngles(euler);
    Camera& camera = object.AddComponent<Camera>();
    camera.fieldOfView = fov;
    return camera;
  }
};

// Removes the part of the offset that runs along the ray and measures what is left, which gives
// the true distance only for a unit direction. The ray counts as an endless line, so a point
// behind its origin can also score zero; the callers check the sign separately.
float DistanceToRay(const engine::Ray& ray, const glm::vec3& point) {
  const glm::vec3 along = point - ray.origin;
  return glm::length(along - ray.direction * glm::dot(along, ray.direction));
}

TEST_F(CameraTest, ScreenPointsRoundTripThroughRaysForManyPoses) {
  struct Pose {
    glm::vec3 position, euler;
    float fov;
  };
  // The yaws cover four quarter turns and the last pose adds roll, so a mixed-up axis or sign
  // cannot cancel out in all of them.
  const Pose poses[] = {{{0, 20, -20}, {45, 0, 0}, 40},
                        {{5, 8, 3}, {45, 90, 0}, 25},
                        {{-3, 12, 10}, {60, 180, 0}, 60},
                        {{2, 1, -4}, {10, 270, 15}, 75}};
  for (const Pose& pose : poses) {
    Camera& camera = MakeCamera(pose.position, pose.euler, pose.fov);
    const engine::Transform& t = camera.transform();
    // Points in front of the camera, spread over the view.
    for (const glm::vec3 offset : {glm::vec3(0, 0, 10), glm::vec3(1.5f, -1, 6), glm::vec3(-2, 2.5f, 15)}) {
      // Built from the camera's own axes, so offset.z is the distance along its forward direction.
      // The z of a screen point must return that same distance in world units, not a depth buffer
      // value.
      const glm::vec3 point =
          t.position() + t.right() * offset.x + t.up() * offset.y + t.forward() * offset.z;
      const glm::vec3 screen = camera.WorldToScreenPoint(point);
      EXPECT_NEAR(screen.z, offset.z, 1e-3f);
      const glm::vec3 back = camera.ScreenToWorldPoint(screen);
      EXPECT_LT(glm::distance(back, point), 1e-3f) << "pose yaw " << pose.euler.y;
      // Depth is dropped here, so the ray can only be asked to pass through the point, not to end
      // at it.
      const engine::Ray ray = camera.ScreenPointToRay({screen.x, screen.y});
      EXPECT_LT(DistanceToRay(ray, point), 1e-3f);
      EXPECT_GT(glm::dot(point - ray.origin, ray.direction), 0.0f);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    }
    // Both camera and t refer into this object, so nothing may use them after this line.
    world.DestroyImmediate(&camera.sceneObject());
  }
}

TEST_F(CameraTest, ScreenOriginIsBottomLeftWithYUp) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  const glm::vec3 centre = camera.WorldToScreenPoint({0, 0, 10});
  // Half of the default 540 by 960 screen.
  EXPECT_NEAR(centre.x, 270.0f, 1e-3f);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3f);
  const glm::vec3 right = camera.WorldToScreenPoint({1, 0, 10});
  const glm::vec3 above = camera.WorldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, centre.x);
  EXPECT_NEAR(right.y, centre.y, 1e-3f);
  EXPECT_GT(above.y, centre.y);
  EXPECT_NEAR(above.x, centre.x, 1e-3f);
  // Rays through the bottom-left pixel corner point down and to the left.
  const engine::Ray corner = camera.ScreenPointToRay({0, 0});
  EXPECT_LT(corner.direction.x, 0.0f);
  EXPECT_LT(corner.direction.y, 0.0f);
}

TEST_F(CameraTest, ViewportEdgesFollowVerticalFieldOfViewAndScreenAspect) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0}, 40.0f);
  const float d = 12.0f;
  // The field of view is the full vertical angle, so half of 40 degrees is used: 12 * tan(20°) is
  // about 4.37 up, and 4.37 * 0.5625 gives about 2.46 sideways.
  const float halfHeight = d * std::tan(glm::radians(20.0f));
  const float halfWidth = halfHeight * 540.0f / 960.0f;
  const glm::vec3 topRight = camera.WorldToViewportPoint({halfWidth, halfHeight, d});
  EXPECT_NEAR(topRight.x, 1.0f, 1e-4f);
  EXPECT_NEAR(topRight.y, 1.0f, 1e-4f);
  EXPECT_NEAR(topRight.z, d, 1e-4f);
  const glm::vec3 bottomLeft = camera.WorldToViewportPoint({-halfWidth, -halfHeight, d});
  EXPECT_NEAR(bottomLeft.x, 0.0f, 1e-4f);
  EXPECT_NEAR(bottomLeft.y, 0.0f, 1e-4f);

  const engine::Ray middle = camera.ViewportPointToRay({0.5f, 0.5f});
  // Rays start on the near plane rather than at the camera's position, so the origin lies
  // nearClipPlane ahead.
  EXPECT_LT(glm::distance(middle.origin, glm::vec3(0, 0, camera.nearClipPlane)), 1e-5f);
  EXPECT_LT(glm::distance(middle.direction, glm::vec3(0, 0, 1)), 1e-5f);
}

TEST_F(CameraTest, AspectComesFromTheScreenOrTheTargetTexture) {
  Camera& camera = MakeCamera({0, 0, 0}, {0, 0, 0});
  EXPECT_FLOAT_EQ(camera.aspect(), 540.0f / 960.0f);
  // The camera is not told of the change; its width and projection have to follow the screen at
  // the next call.
  Screen::SetSize({1080, 1920});
  EXPECT_EQ(camera.pixelWidth(), 1080);
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 5}).x, 540.0f, 1e-3f);
  camera.targetTexture = engine::RenderTexture::Create(256, 128);
  // 256 / 128 is 2, and the centre height below becomes 128 / 2 = 64. Once a target is set, the
  // 1080 by 1920 screen no longer counts.
  EXPECT_FLOAT_EQ(camera.aspect(), 2.0f);
  EXPECT_NEAR(camera.WorldToScreenPoint({0, 0, 5}).y, 64.0f, 1e-3f);
}

TEST_F(CameraTest, MainIsTheTaggedCameraAndCamerasDrawByDepth) {
  Camera& back = MakeCamera({0, 0, 0}, {0, 0, 0});
  back.depth = 5.0f;
  Camera& main = MakeCamera({0, 0, 0}, {0, 0, 0});
  main.sceneObject().SetTag("MainCamera");
  main.depth = 1.0f;
  Camera& off = MakeCamera({0, 0, 0}, {0, 0, 0});
  // The lowest depth of the three, so this camera would head the list if disabled ones were kept.
  off.depth = -3.0f;
  off.SetEnabled(false);

  EXPECT_EQ(Camera::main(world), &main);
  const std::vector<Camera*> order = Camera::AllCameras(world);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &main);
  EXPECT_EQ(order[1], &back);
  main.SetEnabled(false);
  // With the tagged camera disabled there is no fallback, even though the untagged one is still
  // enabled.
  EXPECT_EQ(Camera::main(world), nullptr);
}

}  // namespace
