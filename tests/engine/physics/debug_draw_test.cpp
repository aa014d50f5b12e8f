/*
 * Checks the line list the physics world offers for debug drawing: empty while drawing is off,
 * twelve edges per box while it is on, with triggers in another colour. Edges are sorted by
 * position, since the list carries no owner.
 */
#include <gtest/gtest.h>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using DebugDrawTest = PhysicsTest;

bool Within(const glm::vec3& p, const glm::vec3& min, const glm::vec3& max) {
  // Absorbs rounding, as the endpoints lie exactly on the box limits.
  constexpr float kSlack = 1e-4f;
  return glm::all(glm::greaterThanEqual(p, min - kSlack)) && glm::all(glm::lessThanEqual(p, max + kSlack));
}

TEST_F(DebugDrawTest, OutlinesCollidersOnlyWhileSwitchedOn) {
  Box(Object("Crate", {0, 0, 0}), {2, 1, 1});
  Box(Object("Zone", {10, 0, 0})).SetIsTrigger(true);
  // Starts with a stale line to show that the call clears the list instead of appending to it.
  std::vector<engine::DebugLine> lines{engine::DebugLine{}};
  physics.DebugLines(lines);
  EXPECT_TRUE(lines.empty()) << "off by default, and the list is replaced";

  physics.SetDebugDraw(true);
  physics.DebugLines(lines);
  ASSERT_EQ(lines.size(), 24u) << "twelve edges per box";
  int crateEdges = 0, zoneEdges = 0;
  for (const engine::DebugLine& line : lines) {
    const float length = glm::length(line.to - line.from);
    if (Within(line.from, {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f}) &&
        Within(line.to, {-1, -0.5f, -0.5f}, {1, 0.5f, 0.5f})) {
      ++crateEdges;
      // A 2 by 1 by 1 box has only edges of 2 m and 1 m, so a face diagonal would fail here.
      EXPECT_TRUE(std::abs(length - 2) < 1e-4f || std::abs(length - 1) < 1e-4f);
      EXPECT_EQ(line.color, glm::vec3(0.3f, 0.9f, 0.3f));
    } else if (Within(line.from, {9.5f, -0.5f, -0.5f}, {10.5f, 0.5f, 0.5f})) {
      ++zoneEdges;
      EXPECT_EQ(line.color, glm::vec3(1.0f, 0.3f, 1.0f));
    }
  }
  EXPECT_EQ(crateEdges, 12);
  EXPECT_EQ(zoneEdges, 12);

  physics.SetDebugDraw(false);
  physics.DebugLines(lines);
  EXPECT_TRUE(lines.empty());
}

TEST_F(DebugDrawTest, BodyOutlinesFollowTheBody) {
  engine::SceneObject& ball = Object("Ball", {0, 10, 0});
  Box(ball);
  Body(ball);
  physics.SetDebugDraw(true);
  Steps(20);
  std::vector<engine::DebugLine> lines;
  physics.DebugLines(lines);
  ASSERT_EQ(lines.size(), 12u);
  const float y = ball.transform().position().y;
  ASSERT_LT(y, 9.5f);
  for (const engine::DebugLine& line : lines) {
    // Endpoints are corners, half a metre above or below the centre; an outline left at height 10
    // would fail.
    EXPECT_NEAR(line.from.y, y, 0.5f + 1e-4f);
    EXPECT_NEAR(line.to.y, y, 0.5f + 1e-4f);
  }
}

}  // namespace
}  // namespace physics_test
