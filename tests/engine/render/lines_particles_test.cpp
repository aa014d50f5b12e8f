// Line ribbons and particles on the CPU: ribbons face the eye at the requested widths and
// colours, particles live, fall and die as set.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/dynamic_geometry.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "support/test_world.h"

namespace {

using engine::DynamicVertex;

// Width and colour blend from start to end by position along the line. With widths 0.4 and 0.2,
// the middle point at x = 5 gets 0.3, which puts its edges 0.15 to either side.
TEST(RibbonTest, FacesTheEyeAtTheBlendedWidthAndColour) {
  std::vector<DynamicVertex> out;
  const glm::vec4 red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  // A line along X seen from straight above: the ribbon lies flat, spread across Z.
  engine::AppendRibbon({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 0.4f, 0.2f, red, blue, {5, 50, 0}, out);
  // Each segment is written as two separate triangles, six vertices, so three points give 12.
  ASSERT_EQ(out.size(), 12u);  // two quads
  float widestStart = 0.0f, widestEnd = 0.0f;
  for (const DynamicVertex& v : out) {
    EXPECT_NEAR(v.position.y, 0.0f, 1e-5f);
    if (v.position.x < 1e-4f) {
      // The edges lie half a width to either side of the line, hence the doubling.
      widestStart = std::max(widestStart, std::abs(v.position.z) * 2.0f);
      EXPECT_EQ(v.color, red);
    }
    if (v.position.x > 10.0f - 1e-4f) {
      widestEnd = std::max(widestEnd, std::abs(v.position.z) * 2.0f);
      EXPECT_EQ(v.color, blue);
    }
    if (std::abs(v.position.x - 5.0f) < 1e-4f) {
      EXPECT_NEAR(std::abs(v.position.z), 0.15f, 1e-5f);
    }
  }
  EXPECT_NEAR(widestStart, 0.4f, 1e-5f);
  EXPECT_NEAR(widestEnd, 0.2f, 1e-5f);

  // Seen from the side (along Z) the same line stands up, spread across Y.
  out.clear();
  // Only the eye has moved, yet the ribbon turns to face it: the spread is at right angles to both
  // the line and the view direction. The two edges lie at y = 0.2 and y = -0.2.
  engine::AppendRibbon({{0, 0, 0}, {10, 0, 0}}, 0.4f, 0.4f, red, red, {5, 0, -50}, out);
  for (const DynamicVertex& v : out) {
    EXPECT_NEAR(v.position.z, 0.0f, 1e-5f);
    EXPECT_NEAR(std::abs(v.position.y), 0.2f, 1e-5f);
  }
}

TEST(RibbonTest, NeedsTwoDistinctPoints) {
  std::vector<DynamicVertex> out;
  engine::AppendRibbon({{1, 1, 1}}, 1, 1, glm::vec4(1), glm::vec4(1), {0, 10, 0}, out);
  // Two equal points give a segment with no direction, so there is nothing to spread the width
  // across. It must add no vertices instead of NaN positions.
  engine::AppendRibbon({{1, 1, 1}, {1, 1, 1}}, 1, 1, glm::vec4(1), glm::vec4(1), {0, 10, 0}, out);
  EXPECT_TRUE(out.empty());
}

class ParticleTest : public testing_support::TestWorld {
 protected:
  // The object stands away from the world origin, so a test can tell whether particles start at
  // the object or at zero.
  engine::ParticleSystem& Make() {
    engine::SceneObject& object = world.CreateObject("Sparks");
    object.transform().SetPosition({1, 2, 3});
    return object.AddComponent<engine::ParticleSystem>();
  }
};

TEST_F(ParticleTest, EmittedParticlesFlyInTheConeFallAndDie) {
  engine::ParticleSystem& sparks = Make();
  sparks.startSpeed = 4.0f;
  sparks.coneAngle = 30.0f;
  sparks.startLifetime = 1.0f;
  sparks.gravityModifier = 2.0f;
  sparks.startColor = {1, 1, 0, 1};
  // Emit creates its particles at once, without waiting for a Simulate call.
  sparks.Emit(200);
  ASSERT_EQ(sparks.particleCount(), 200);
  for (const engine::Particle& p : sparks.particles()) {
    EXPECT_EQ(p.position, glm::vec3(1, 2, 3));
    EXPECT_NEAR(glm::length(p.velocity), 4.0f, 1e-4f);
    // coneAngle is measured from the axis, here world up, to the side of the cone. A smaller angle
    // has a larger cosine, so no particle may fall below cos(30°), about 0.866.
    EXPECT_GE(glm::dot(glm::normalize(p.velocity), glm::vec3(0, 1, 0)),
              std::cos(glm::radians(30.0f)) - 1e-4f);
  }
  // A copy, because Simulate changes the particles in place. The comparison by index also needs
  // their order kept while none die.
  const std::vector<engine::Particle> before = sparks.particles();
  sparks.Simulate(0.1f);
  ASSERT_EQ(sparks.particleCount(), 200);
  for (std::size_t i = 0; i < before.size(); ++i) {
    // Gravity is scaled by the modifier, so 0.1 s takes 9.81 * 2 * 0.1 = 1.962 off the upward
    // speed.
    EXPECT_NEAR(sparks.particles()[i].velocity.y, before[i].velocity.y - 9.81f * 2.0f * 0.1f, 1e-4f);
  }
  // Fading out: half-way through its life a particle shows half its alpha.
  sparks.Simulate(0.4f);
  EXPECT_NEAR(sparks.DisplayColor(sparks.particles()[0]).a, 0.5f, 1e-4f);
  // Brings the total age to 0.1 + 0.4 + 0.5 = 1 s, the full lifetime, at which point all are
  // removed.
  sparks.Simulate(0.5f);
  EXPECT_EQ(sparks.particleCount(), 0);
}

TEST_F(ParticleTest, EmissionStopsAtTheCapAndRateEmitsOverTime) {
  engine::ParticleSystem& dust = Make();
  dust.maxParticles = 30;
  dust.Emit(50);
  // The 20 particles over the cap are dropped.
  EXPECT_EQ(dust.particleCount(), 30);
  dust.Clear();
  dust.maxParticles = 1000;
  dust.startLifetime = 10.0f;
  dust.rate = 20.0f;
  // 20 per second times 0.05 s is one particle a step, so ten steps give 10. The 10 s lifetime
  // keeps any from dying meanwhile.
  for (int i = 0; i < 10; ++i) dust.Simulate(0.05f);
  EXPECT_EQ(dust.particleCount(), 10);
}

TEST_F(ParticleTest, LocalLinesFollowTheirObject) {
  engine::SceneObject& hose = world.CreateObject("Hose");
  hose.transform().SetPosition({10, 0, 0});
  auto& line = hose.AddComponent<engine::LineRenderer>();
  line.SetPositionCount(2);
  line.SetPosition(1, {0, 0, 2});
  line.SetPosition(5, {9, 9, 9});  // out of range: ignored
  line.useWorldSpace = false;
  // The stored point (0, 0, 2) is shifted by the object's position of (10, 0, 0). The flag is read
  // at each call, so switching it below returns the stored point unchanged.
  EXPECT_EQ(line.WorldPositions()[1], glm::vec3(10, 0, 2));
  line.useWorldSpace = true;
  EXPECT_EQ(line.WorldPositions()[1], glm::vec3(0, 0, 2));
}

}  // namespace
