// Traffic: where the placement walk puts cars along a path, and how a car drives, snaps at
// nodes and turns into the next segment.

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/game_setup.h"
#include "game/world/car.h"
#include "game/world/car_node.h"
#include "game/world/car_path.h"
#include "support/test_world.h"

namespace game::world_test {
namespace {

class TrafficTest : public testing_support::TestWorld {
 protected:
  TrafficTest() : physics(world.AddSystem<engine::PhysicsWorld>(world)) {
    RegisterComponents();
    ConfigurePhysicsLayers(physics);
    carTemplate = &world.CreateObject("Car Template");
    carTemplate->SetActive(false);
  }

  // A path through `points`, each node linked to the next; `loop` links the last to the first.
  CarPath& MakePath(const std::vector<glm::vec3>& points, bool loop) {
    engine::SceneObject& root = world.CreateObject("Street");
    root.SetActive(false);  // wired up before its Start runs
    world.CreateObject("Cars", &root);
    std::vector<CarNode*> nodes;
    for (const glm::vec3& p : points) {
      engine::SceneObject& node = world.CreateObject("Node", &root);
      node.transform().SetPosition(p);
      nodes.push_back(&node.AddComponent<CarNode>());
    }
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) nodes[i]->links.emplace_back(nodes[i + 1]);
    if (loop) nodes.back()->links.emplace_back(nodes.front());
    CarPath& path = root.AddComponent<CarPath>();
    path.carTemplates.emplace_back(carTemplate);
    path.injectionPoint = nodes.front();
    return path;
  }

  std::vector<Car*> Cars(CarPath& path) {
    std::vector<Car*> cars;
    path.sceneObject().Find("Cars")->GetComponentsInChildren(cars);
    return cars;
  }

  engine::PhysicsWorld& physics;
  engine::SceneObject* carTemplate = nullptr;
};

TEST_F(TrafficTest, CarsStandEverySpawnGapAlongThePathAcrossNodesAndPastTakenSpots) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> nodes;
    std::vector<glm::vec3> blocked;  // cars already standing on layer 18
    std::vector<glm::vec3> expected;
  };
  const Case cases[] = {
      {"a 35-unit segment", {{0, 0, 0}, {35, 0, 0}}, {}, {{10, 0, 0}, {20, 0, 0}, {30, 0, 0}}},
      {"nodes 6 apart carry their length",
       {{0, 0, 0}, {6, 0, 0}, {12, 0, 0}, {18, 0, 0}, {24, 0, 0}},
       {},
       {{10, 0, 0}, {20, 0, 0}}},
      {"a turn", {{0, 0, 0}, {6, 0, 0}, {6, 0, 20}}, {}, {{6, 0, 4}, {6, 0, 14}}},
      {"a taken spot is skipped and the next is still a gap on",
       {{0, 0, 0}, {35, 0, 0}},
       {{21, 0, 0}},
       {{10, 0, 0}, {30, 0, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<engine::SceneObject*> blockers;
    for (const glm::vec3& at : c.blocked) {
      engine::SceneObject& blocker = world.CreateObject("Parked");
      blocker.SetLayer(layers::kCar);
      blocker.transform().SetPosition(at);
      blocker.AddComponent<engine::BoxCollider>();
      blockers.push_back(&blocker);
    }
    Step(1);
    CarPath& path = MakePath(c.nodes, false);
    path.sceneObject().SetActive(true);
    Step(1);
    const std::vector<Car*> cars = Cars(path);
    ASSERT_EQ(cars.size(), c.expected.size());
    for (std::size_t i = 0; i < cars.size(); ++i) {
      // The cars have driven one frame since they were placed.
      EXPECT_LT(glm::distance(cars[i]->transform().position(), c.expected[i]), 0.25f) << i;
      EXPECT_EQ(cars[i]->speed, path.carSpeed);
    }
    world.DestroyImmediate(&path.sceneObject());
    for (engine::SceneObject* blocker : blockers) world.DestroyImmediate(blocker);
  }
}

TEST_F(TrafficTest, AClosedLoopIsWalkedOnceAndNoInjectionPointPlacesNothing) {
  CarPath& loop = MakePath({{0, 0, 0}, {20, 0, 0}, {20, 0, 20}, {0, 0, 20}}, true);
  loop.sceneObject().SetActive(true);
  Step(1);
  EXPECT_EQ(Cars(loop).size(), 7u);  // 80 units of loop: a car every 10 up to the start, not on it
  std::vector<CarNode*> nodes;
  loop.sceneObject().GetComponentsInChildren(nodes);
  for (const CarNode* node : nodes) EXPECT_TRUE(node->visited);

  CarPath& empty = MakePath({{0, 0, 50}, {40, 0, 50}}, false);
  empty.injectionPoint = nullptr;
  empty.sceneObject().SetActive(true);
  Step(1);
  EXPECT_TRUE(Cars(empty).empty());
}

TEST_F(TrafficTest, ACarSnapsOntoTheNodeItReachesAndTurnsOverTheFollowingFrames) {
  CarPath& path = MakePath({{0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {10, 0, 30}}, false);
  path.carTemplates.clear();  // the car comes from the test
  path.sceneObject().SetActive(true);
  Step(1);
  std::vector<CarNode*> nodes;
  path.sceneObject().GetComponentsInChildren(nodes);
  engine::SceneObject& body = world.CreateObject("Car");
  body.transform().SetPosition(glm::vec3(9.5f, 0.0f, 0.0f));
  body.transform().LookAt(glm::vec3(10.0f, 0.0f, 0.0f));
  Car& car = body.AddComponent<Car>();
  car.currentNode = nodes[0];
  car.speed = 12.0f;

  Step(1, 0.05);  // 0.6 units: past the second node, half a turn
  EXPECT_EQ(car.currentNode.Get(), nodes[1]);
  EXPECT_LT(glm::distance(body.transform().position(), glm::vec3(10, 0, 0)), 1e-4f);
  const float facingNew = glm::dot(body.transform().forward(), glm::vec3(0, 0, 1));
  EXPECT_GT(facingNew, 0.0f);
  EXPECT_LT(facingNew, 0.999f) << "turned all at once";
  Step(10, 0.05);
  EXPECT_GT(glm::dot(body.transform().forward(), glm::vec3(0, 0, 1)), 0.999f);
  EXPECT_NEAR(body.transform().position().x, 10.0f, 1e-3f);

  // The end of the road: no link, no motion.
  car.currentNode = nodes[3];
  const glm::vec3 stop = body.transform().position();
  Step(5);
  EXPECT_EQ(body.transform().position(), stop);
}

}  // namespace
}  // namespace game::world_test
