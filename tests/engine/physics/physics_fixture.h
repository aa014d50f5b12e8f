#pragma once
// A TestWorld with a PhysicsWorld, helpers that build small scenes, and a component that writes
// down the trigger calls its object receives.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"
#include "support/test_world.h"

namespace physics_test {

/// Writes "<receiver> enter|exit <other>" to a shared list and runs optional extra actions.
class TriggerRecorder : public engine::Component {
 public:
  explicit TriggerRecorder(std::vector<std::string>* events) : events_(events) {}
  void OnTriggerEnter(engine::Collider& other) override {
    events_->push_back(name() + " enter " + other.name());
    if (onEnter) onEnter(other);
  }
  void OnTriggerExit(engine::Collider& other) override {
    events_->push_back(name() + " exit " + other.name());
    if (onExit) onExit(other);
  }
  std::function<void(engine::Collider&)> onEnter;
  std::function<void(engine::Collider&)> onExit;

 private:
  std::vector<std::string>* events_;
};

/// Calls a function in each FixedUpdate (forces belong there).
class FixedAction : public engine::Component {
 public:
  explicit FixedAction(std::function<void()> action) : action_(std::move(action)) {}
  void FixedUpdate() override { action_(); }

 private:
  std::function<void()> action_;
};

/// Names a parameterised case after its `name` member.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
  return param.param.name;
}

/// Holds the trigger log. A base listed before the world, so it outlives the world's teardown,
/// which still tells surviving objects of the exits of those destroyed before them.
struct TriggerLog {
  std::vector<std::string> events;
};

class PhysicsTest : public TriggerLog, public testing_support::TestWorld {
 protected:
  static constexpr double kStep = engine::Time::kDefaultFixedDeltaTime;

  PhysicsTest() : physics(world.AddSystem<engine::PhysicsWorld>(world)) {
    world.RunFrame(0.0);  // frame 0 keeps game time at 0 and owes no step
  }

  /// Runs `steps` frames of exactly one physics step each.
  void Steps(int steps) { Step(steps, kStep); }

  engine::SceneObject& Object(const std::string& name, const glm::vec3& position,
                              engine::SceneObject* parent = nullptr, int layer = 0) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.SetLayer(layer);
    object.transform().SetPosition(position);
    return object;
  }
  engine::BoxCollider& Box(engine::SceneObject& object, const glm::vec3& size = glm::vec3(1.0f)) {
    auto& box = object.AddComponent<engine::BoxCollider>();
    box.SetSize(size);
    return box;
  }
  engine::SphereCollider& Sphere(engine::SceneObject& object, float radius = 0.5f) {
    auto& sphere = object.AddComponent<engine::SphereCollider>();
    sphere.SetRadius(radius);
    return sphere;
  }
  /// A static box with its top face at y = 0, wide enough for anything the tests drop.
  engine::SceneObject& Floor(int layer = 0) {
    engine::SceneObject& floor = Object("Floor", {0, -0.5f, 0}, nullptr, layer);
    Box(floor, {100, 1, 100});
    return floor;
  }
  engine::Rigidbody& Body(engine::SceneObject& object, float mass = 1.0f) {
    auto& body = object.AddComponent<engine::Rigidbody>();
    body.SetMass(mass);
    return body;
  }
  TriggerRecorder& Recorder(engine::SceneObject& object) {
    return object.AddComponent<TriggerRecorder>(&events);
  }

  engine::PhysicsWorld& physics;
};

}  // namespace physics_test
