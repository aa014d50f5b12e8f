/*
 * Fills a road with cars by following first links from the injection point and laying spots at
 * equal path length, each copy turned along its segment. Start does this with driving cars, while
 * the reflected actions place cars that stand still or rewrite the links being followed. The
 * `visited` flags are state shared by the walk and ClearTraverse: they must be cleared before a
 * walk, since they are what ends it on a closed loop.
 */
#include "game/world/car_path.h"

#include <algorithm>
#include <array>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "game/game_setup.h"
#include "game/world/car.h"
#include "game/world/car_node.h"

namespace game {

void CarPath::Reflect(engine::FieldVisitor& v) {
  v.Field("carSpeed", carSpeed);
  v.Field("spawnGap", spawnGap);
  v.Field("carTemplates", carTemplates);
  v.Field("injectionPoint", injectionPoint);
  v.Action("RelinkPaths", [this] { RelinkPaths(); });
  v.Action("LimitPaths", [this] { LimitPaths(); });
  v.Action("TestSpawnCars", [this] { TestSpawnCars(); });
}

void CarPath::Start() {
  PlaceCars("Cars", true);
}

std::vector<CarNode*> CarPath::ActiveNodes() const {
  std::vector<CarNode*> nodes;
  sceneObject().GetComponentsInChildren(nodes);
  return nodes;
}

engine::SceneObject* CarPath::SpawnCar(const glm::vec3& pos) {
  // Empty references are dropped first, so the random index can only land on a live template.
  std::vector<engine::SceneObject*> templates;
  for (const engine::Ref<engine::SceneObject>& t : carTemplates) {
    if (t) templates.push_back(t.Get());
  }
  if (templates.empty()) return nullptr;
  engine::World& w = world();
  engine::SceneObject* chosen =
      templates[static_cast<std::size_t>(w.random().Range(0, static_cast<int>(templates.size())))];
  engine::SceneObject& copy = w.Instantiate(*chosen, pos, chosen->transform().rotation());
  copy.SetActive(true);
  return &copy;
}

void CarPath::ClearTraverse() {
  for (CarNode* node : ActiveNodes()) node->visited = false;
}

void CarPath::RelinkPaths() {
  for (CarNode* n : ActiveNodes()) {
    const std::vector<engine::Ref<CarNode>> forward = n->links;
    for (const engine::Ref<CarNode>& m : forward) {
      if (!m) continue;
      auto& back = m->links;
      // The back link is appended, so an existing first link keeps its place. With A to B to C, B
      // ends up with C then A, but C had no links and gets B as its first, so cars reaching C then
      // drive back.
      if (std::find(back.begin(), back.end(), engine::Ref<CarNode>(n)) == back.end()) back.emplace_back(n);
    }
  }
}

void CarPath::LimitPaths() {
  for (CarNode* n : ActiveNodes()) {
    if (n->links.size() > 1) n->links.resize(1);
  }
}

void CarPath::TestSpawnCars() {
  PlaceCars("Test", false);
}

void CarPath::PlaceCars(const char* holderName, bool driving) {
  ClearTraverse();
  engine::SceneObject* holder = sceneObject().Find(holderName);
  if (!holder) holder = &world().CreateObject(holderName, &sceneObject());
  auto* physics = world().GetSystem<engine::PhysicsWorld>();
  // A gap of 0 would leave `p` where it is and the inner loop would never end, hence the early
  // return.
  if (spawnGap <= 0.0f) {
    engine::log::Warn("Car path '{}' has a spawn gap of {}; it places no cars", name(), spawnGap);
    return;
  }

  CarNode* node = injectionPoint.Get();
  float carried = 0.0f;
  while (node && node->next() && !node->visited) {
    CarNode* next = node->next();
    const glm::vec3 target = next->transform().position();
    glm::vec3 p = node->transform().position();
    // With a gap of 10 and segments of 25 and 12, cars land at 10 and 20, 5 is carried over, and
    // the next car stands 5 into the second segment. `carried` never exceeds the gap, so a
    // zero-length segment skips this loop and normalize gets no zero vector.
    while (carried + glm::distance(p, target) > spawnGap) {
      p += glm::normalize(target - p) * (spawnGap - carried);
      std::array<engine::Collider*, 1> found{};
      const bool taken = physics && physics->OverlapSphere(p, kClearRadius, found.data(), 1,
                                                           engine::Layers::Bit(layers::kCar)) > 0;
      if (!taken) {
        if (engine::SceneObject* car = SpawnCar(p)) {
          const glm::vec3 heading = glm::normalize(target - node->transform().position());
          car->transform().SetRotation(glm::quatLookAtLH(heading, glm::vec3(0.0f, 1.0f, 0.0f)));
          car->SetParent(holder, true);
          if (driving) {
            Car& driver = car->AddComponent<Car>();
            driver.currentNode = node;
            driver.speed = carSpeed;
          }
        }
      }
      // Reset even when the spot was taken or no copy was made, so a skipped spot leaves a hole
      // and the later spots do not shift.
      carried = 0.0f;
    }
    carried += glm::distance(p, target);
    node->visited = true;
    node = next;
  }
}

}  // namespace game
