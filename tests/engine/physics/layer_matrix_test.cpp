/*
 * Checks the table that says which layers collide, first alone and then inside a running physics
 * world. The matrix tests set pairs directly or load them from JSON, including documents that must
 * be refused as a whole. The filter tests then drop bodies on a floor and judge by their resting
 * height whether a pair was really ignored.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::LayerCollisionMatrix;

// Loader errors are expected here: keep them off the console, the captures still see them.
class MatrixTest : public ::testing::Test {
 protected:
  MatrixTest() { engine::log::SetConsoleEnabled(false); }
  ~MatrixTest() override { engine::log::SetConsoleEnabled(true); }
  engine::log::Capture log;
};

TEST(LayerCollisionMatrix, StartsAllCollidingAndStaysSymmetric) {
  LayerCollisionMatrix matrix;
  EXPECT_TRUE(matrix.Collides(0, 31));
  matrix.SetCollides(10, 13, false);
  EXPECT_FALSE(matrix.Collides(10, 13));
  EXPECT_FALSE(matrix.Collides(13, 10));
  // One cleared pair removes a single bit from the row; the other layers keep colliding.
  EXPECT_EQ(matrix.Row(10), engine::Layers::kAll & ~engine::Layers::Bit(13));
  // Layers run from 0 to 31, and a number outside that range collides with nothing.
  EXPECT_FALSE(matrix.Collides(-1, 0));
  EXPECT_FALSE(matrix.Collides(0, 32));
}

TEST_F(MatrixTest, LoadsPairsByNumberAndName) {
  engine::Layers::SetName(13, "Pickups");
  LayerCollisionMatrix matrix;
  ASSERT_TRUE(matrix.LoadJsonText(R"({
    "collideByDefault": false,
    "collide": [[10, 12], ["Pickups", 10], [12, 12]]
  })"));
  EXPECT_TRUE(matrix.Collides(12, 10));
  EXPECT_TRUE(matrix.Collides(10, 13));
  EXPECT_TRUE(matrix.Collides(12, 12));
  EXPECT_FALSE(matrix.Collides(13, 12));
  EXPECT_FALSE(matrix.Collides(0, 0));

  // Loading starts afresh: the earlier `collideByDefault` of false does not carry over.
  ASSERT_TRUE(matrix.LoadJsonText(R"({"ignore": [["Pickups", "Pickups"]], "collide": [[13, 13]]})"));
  EXPECT_TRUE(matrix.Collides(13, 13)) << "collide pairs apply after ignore pairs";
  EXPECT_TRUE(matrix.Collides(0, 5)) << "collides by default";
  EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);
}

TEST_F(MatrixTest, LoadsFromAFile) {
  const std::string path = ::testing::TempDir() + "/layer_matrix.json";
  std::ofstream(path) << R"({"ignore": [[17, 20]]})";
  LayerCollisionMatrix matrix;
  ASSERT_TRUE(matrix.LoadJsonFile(path));
  EXPECT_FALSE(matrix.Collides(20, 17));
}

class BadMatrixTest : public MatrixTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(BadMatrixTest, IsRejectedWithAMessageAndChangesNothing) {
  LayerCollisionMatrix matrix;
  matrix.SetCollides(3, 4, false);
  const LayerCollisionMatrix before = matrix;
  EXPECT_FALSE(matrix.LoadJsonText(GetParam()));
  EXPECT_EQ(matrix, before);
  // Exactly one message per document, so one mistake does not set off a chain of errors.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 1u);
}

// The last document has a valid pair before the bad one, which catches a loader that applies pairs
// while still reading.
INSTANTIATE_TEST_SUITE_P(Documents, BadMatrixTest,
                         ::testing::Values("not json", "[1, 2]", R"({"collideByDefault": 1})",
                                           R"({"ignore": [[1, 32]]})", R"({"ignore": [["NoSuchLayer", 1]]})",
                                           R"({"ignore": [[1, 2, 3]]})", R"({"collide": {"a": 1}})",
                                           R"({"ignore": [[1, 2], [true, 2]]})"));

using LayerFilterTest = PhysicsTest;

TEST_F(LayerFilterTest, BodiesPassThroughLayersTheMatrixSeparates) {
  Floor(12);
  engine::SceneObject& a = Object("A", {0, 2, 0}, nullptr, 10);
  Sphere(a);
  Body(a);
  engine::SceneObject& b = Object("B", {3, 2, 0}, nullptr, 18);
  Sphere(b);
  Body(b);
  LayerCollisionMatrix matrix;
  // Layer 10 is left alone, so A serves as the control: it stops at its 0.5 m radius while B keeps
  // falling.
  matrix.SetCollides(12, 18, false);
  physics.SetLayerCollisionMatrix(matrix);

  Steps(60);

  EXPECT_NEAR(a.transform().position().y, 0.5f, 0.05f) << "layer 10 rests on the floor";
  EXPECT_LT(b.transform().position().y, -1.0f) << "layer 18 falls through it";
}

TEST_F(LayerFilterTest, ChildCollidersOfOneBodyAreFilteredByTheirOwnLayer) {
  Floor(12);
  engine::SceneObject& car = Object("Car", {0, 3, 0}, nullptr, 10);
  Body(car);
  Box(car);
  // An aerial on a layer the floor ignores, hanging a metre below the car's box.
  engine::SceneObject& aerial = Object("Aerial", {0, 2, 0}, &car, 18);
  // Spans 1.5 to 2.5, right under the car's box. If the floor held it, the car would stop at about
  // 1.5 instead of 0.5.
  Box(aerial, {0.1f, 1, 0.1f});
  physics.IgnoreLayerCollision(12, 18);

  Steps(100);

  EXPECT_NEAR(car.transform().position().y, 0.5f, 0.05f)
      << "resting on its box, the aerial through the floor";
}

}  // namespace
}  // namespace physics_test
