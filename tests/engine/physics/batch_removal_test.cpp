#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::RaycastHit;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What stays: a floor, a table with a resting box on it, and a trigger zone holding a resting
// crumb. What goes, under one "Map" root: a grid of pieces of every kind the world places (static
// boxes, sleeping dynamic bodies, kinematic bodies with a child collider, static triggers), some
// of them inside the zone.
class BatchRemovalTest : public PhysicsTest {
 protected:
  static constexpr int kZoneLayer = 14;
  static constexpr int kCrumbLayer = 13;

  BatchRemovalTest()
      : floor(Floor()),
        table(Object("Table", {20, 0.5f, 0})),
        box(Object("Box", {20, 1.25f, 0})),
        zone(Object("Zone", {-20, 0.9f, 0}, nullptr, kZoneLayer)),
        crumb(Object("Crumb", {-20, 0.1f, 0}, nullptr, kCrumbLayer)),
        map(Object("Map", {0, 0, 0})) {
    Box(table);
    Box(box, glm::vec3(0.5f));
    boxBody = &Body(box);
    Box(zone, {4, 2, 4}).SetIsTrigger(true);
    zoneLog = &Recorder(zone);
    Box(crumb, glm::vec3(0.2f));
    Body(crumb);
  }

  /// Fills the map with `pieces` pieces in a row along z, two of them inside the zone, and lets
  /// everything come to rest.
  void BuildMap(int pieces) {
    for (int i = 0; i < pieces; ++i) {
      const glm::vec3 at = i < 2 ? glm::vec3(-21.0f + 2.0f * static_cast<float>(i), 0.25f, 1)
                                 : glm::vec3(0, 0.25f, 3.0f + static_cast<float>(i));
      engine::SceneObject& piece = Object("Piece" + std::to_string(i), at, &map, kCrumbLayer);
      switch (i % 4) {
        case 0:
          Box(piece, glm::vec3(0.5f));
          break;
        case 1:
          Box(piece, glm::vec3(0.5f));
          Body(piece);
          break;
        case 2: {
          Body(piece).SetIsKinematic(true);
          Box(Object("Part", at + glm::vec3(0, 0.5f, 0), &piece, kCrumbLayer), glm::vec3(0.3f));
          break;
        }
        case 3:
          Sphere(piece, 0.25f).SetIsTrigger(true);
          break;
      }
    }
    Steps(200);  // every body asleep
    ASSERT_TRUE(boxBody->IsSleeping());
    events.clear();
  }

  std::vector<std::string> Overlapping(const glm::vec3& center, const glm::vec3& halfExtents) {
    Collider* found[256];
    const int count = physics.OverlapBox(center, halfExtents, found, 256);
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i) names.push_back(found[i]->name());
    return names;
  }

  /// Everything in the world's bounds, the floor (whose top is at 0) left out.
  std::vector<std::string> EverythingAboveTheFloor() {
    std::vector<std::string> names = Overlapping({0, 5.005f, 0}, {60, 4.995f, 200});
    std::sort(names.begin(), names.end());
    return names;
  }

  engine::SceneObject& floor;
  engine::SceneObject& table;
  engine::SceneObject& box;
  engine::SceneObject& zone;
  engine::SceneObject& crumb;
  engine::SceneObject& map;
  engine::Rigidbody* boxBody = nullptr;
  TriggerRecorder* zoneLog = nullptr;
};

enum class Batch { DestroyImmediate, Destroy, Deactivate };

struct BatchCase {
  const char* name;
  int pieces;  // a few go one by one; many go by building the broadphase again
  Batch how;
};

class BatchRemovalCases : public BatchRemovalTest, public ::testing::WithParamInterface<BatchCase> {
 protected:
  void RemoveMap() {
    switch (GetParam().how) {
      case Batch::DestroyImmediate:
        world.DestroyImmediate(&map);
        break;
      case Batch::Destroy:
        world.Destroy(&map);
        Steps(1);
        break;
      case Batch::Deactivate:
        map.SetActive(false);
        break;
    }
  }
};

TEST_P(BatchRemovalCases, WhatStaysIsStillFoundCollidesAndTriggers) {
  BuildMap(GetParam().pieces);
  const std::size_t colliders = physics.colliderCount();
  RemoveMap();

  // The zone heard each of its two pieces leave, once; nothing of the map is left to find.
  EXPECT_THAT(events, ElementsAre("Zone exit Piece0", "Zone exit Piece1"));
  EXPECT_EQ(physics.triggerPairCount(), 2u);  // the floor and the crumb, still inside
  EXPECT_EQ(physics.bodyCount(), 2u);
  EXPECT_EQ(physics.colliderCount(), colliders - static_cast<std::size_t>(GetParam().pieces));
  EXPECT_THAT(EverythingAboveTheFloor(), ElementsAre("Box", "Crumb", "Table", "Zone"));
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 10, 5}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.sceneObject, &floor) << "the ray falls through where the map was";
  ASSERT_TRUE(physics.Raycast({20, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.sceneObject, &box);

  // The resting box is still held by the table once woken, and a new ball lands on the box.
  events.clear();
  boxBody->WakeUp();
  engine::SceneObject& ball = Object("Ball", {20, 3, 0});
  Sphere(ball, 0.25f);
  engine::Rigidbody& ballBody = Body(ball);
  Steps(120);
  EXPECT_NEAR(box.transform().position().y, 1.25f, 0.02f);
  EXPECT_NEAR(ballBody.position().y, 1.75f, 0.03f);

  // The zone still tracks what stays: the crumb leaves it once, the ball enters it once.
  crumb.transform().SetPosition({-20, 0.1f, 10});
  ball.transform().SetPosition({-20, 0.5f, 0});
  ballBody.SetUseGravity(false);
  Steps(3);
  EXPECT_THAT(events, ElementsAre("Zone exit Crumb", "Zone enter Ball"));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, BatchRemovalCases,
    ::testing::Values(BatchCase{"FewDestroyedAtOnce", 3, Batch::DestroyImmediate},
                      BatchCase{"ManyDestroyedAtOnce", 120, Batch::DestroyImmediate},
                      BatchCase{"ManyDestroyedAtTheFramesEnd", 120, Batch::Destroy},
                      BatchCase{"ManyDeactivated", 120, Batch::Deactivate}),
    CaseName<BatchCase>);

// A hook that runs while its subtree is being taken out: it asks the world what is where.
class AskWhileLeaving : public engine::Component {
 public:
  std::function<void()> ask;
  void OnDisable() override {
    if (ask) ask();
  }
};

TEST_F(BatchRemovalTest, QueriesDuringTheBatchSeeNothingThatLeftBeforeThem) {
  BuildMap(120);
  // Last in the map's walk, so every piece has left when it asks.
  auto& asker = Object("Asker", {0, 0, 0}, &map).AddComponent<AskWhileLeaving>();
  std::vector<std::string> seen;
  bool rayHitFloor = false;
  asker.ask = [&] {
    seen = EverythingAboveTheFloor();
    RaycastHit hit;
    rayHitFloor = physics.Raycast({0, 10, 5}, {0, -1, 0}, hit) && hit.sceneObject == &floor;
  };
  world.DestroyImmediate(&map);
  EXPECT_THAT(seen, ElementsAre("Box", "Crumb", "Table", "Zone"));
  EXPECT_TRUE(rayHitFloor);
}

TEST_F(BatchRemovalTest, RemovingEverythingLeavesAWorldThatWorksAfresh) {
  BuildMap(120);
  for (engine::SceneObject* root : std::vector<engine::SceneObject*>(world.activeScene().roots)) {
    if (root) world.Destroy(root);
  }
  Steps(1);
  EXPECT_EQ(physics.bodyCount(), 0u);
  EXPECT_EQ(physics.colliderCount(), 0u);
  EXPECT_EQ(physics.triggerPairCount(), 0u);
  RaycastHit hit;
  EXPECT_FALSE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_THAT(EverythingAboveTheFloor(), IsEmpty());

  Floor();
  engine::SceneObject& ball = Object("Ball", {0, 2, 0});
  Sphere(ball, 0.5f);
  engine::Rigidbody& ballBody = Body(ball);
  Steps(120);
  EXPECT_NEAR(ballBody.position().y, 0.5f, 0.03f);
  ASSERT_TRUE(physics.Raycast({0, 10, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.sceneObject, &ball);
}

TEST_F(BatchRemovalTest, ATriggerHandlerMayTearTheMapDownDuringTheStep) {
  BuildMap(120);
  // A runner enters the zone; the zone's handler destroys the whole map then and there, and
  // another runner entering in the same step is still announced.
  std::vector<engine::SceneObject*> runners;
  for (const char* name : {"RunnerA", "RunnerB"}) {
    engine::SceneObject& runner = Object(name, {runners.empty() ? -21.0f : -19.0f, 5, 0}, nullptr, kCrumbLayer);
    Sphere(runner, 0.2f);
    Body(runner).SetUseGravity(false);
    runners.push_back(&runner);
  }
  Steps(1);
  zoneLog->onEnter = [&](Collider& other) {
    if (other.name() == "RunnerA") world.DestroyImmediate(&map);
  };
  for (engine::SceneObject* runner : runners) runner->transform().SetPosition(runner->transform().position() - glm::vec3(0, 4.5f, 0));
  Steps(1);
  EXPECT_THAT(events, ElementsAre("Zone enter RunnerA", "Zone exit Piece0", "Zone exit Piece1", "Zone enter RunnerB"));

  events.clear();
  Steps(60);
  for (engine::SceneObject* runner : runners) runner->transform().SetPosition(runner->transform().position() + glm::vec3(0, 0, 20));
  Steps(2);
  EXPECT_THAT(events, ElementsAre("Zone exit RunnerA", "Zone exit RunnerB"));
  EXPECT_THAT(EverythingAboveTheFloor(), ElementsAre("Box", "Crumb", "RunnerA", "RunnerB", "Table", "Zone"));
}

}  // namespace
}  // namespace physics_test
