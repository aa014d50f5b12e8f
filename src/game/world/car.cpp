#include "game/world/car.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/pickup.h"

namespace game {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

glm::vec3 Unit(const glm::vec3& v) {
  const float length = glm::length(v);
  return length > 1e-6f ? v / length : glm::vec3(0.0f);
}
}  // namespace

void Car::Reflect(engine::FieldVisitor& v) {
  v.Field("speed", speed);
  v.Field("turnSpeed", turnSpeed);
  v.Field("currentNode", currentNode);
}

glm::vec3 Car::direction() const {
  const CarNode* next = nextNode();
  if (!next) return glm::vec3(0.0f);
  return next->transform().position() - currentNode->transform().position();
}

void Car::OnDestroy() {
  // Suction moves a caught car onto the pickups layer before it removes the driver.
  if (sceneObject().layer() == Pickup::kPickupsLayer) engine::log::Debug("Car '{}' caught", name());
}

void Car::Update() {
  if (!currentNode || !nextNode()) return;  // a node without a link is the end of the road
  engine::Transform& t = transform();
  const float dt = static_cast<float>(world().time().deltaTime());

  glm::vec3 heading = Unit(direction());
  t.SetPosition(t.position() + heading * speed * dt);

  // The side offset keeps the test vector from vanishing when the car stands on the node.
  const glm::vec3 side = glm::cross(heading, kUp);
  const glm::vec3 test = nextNode()->transform().position() + side;
  if (glm::dot(heading, Unit(t.position() - test)) >= 0.0f) {
    currentNode = nextNode();
    t.SetPosition(currentNode->transform().position());
    heading = Unit(direction());
  }

  if (heading == glm::vec3(0.0f)) return;
  const float factor = std::clamp(dt * turnSpeed, 0.0f, 1.0f);
  const glm::quat target = glm::quatLookAtLH(heading, kUp);
  t.SetRotation(glm::slerp(t.rotation(), target, factor));
}

}  // namespace game
