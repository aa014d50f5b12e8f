#pragma once
// Car: a vehicle of the traffic. Each frame it drives along the segment from `currentNode` to
// that node's first link at constant speed, snaps onto the next node when it reaches the plane
// through it, and turns smoothly toward the segment it drives. Suction that reaches a car takes
// it out of the traffic for good: its disabled Pickup is switched on and this component removed.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/world/car_node.h"

namespace game {

class Car : public engine::Behaviour {
 public:
  float speed = 12.0f;               ///< driving speed, units per second
  float turnSpeed = 10.0f;           ///< turning rate factor
  engine::Ref<CarNode> currentNode;  ///< the node at the start of the segment driven

  /// The first link of the current node, or nullptr.
  CarNode* nextNode() const { return currentNode ? currentNode->next() : nullptr; }
  /// From the current node to the next, not normalised; zero without a next node.
  glm::vec3 direction() const;

  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;
  void OnDestroy() override;
};

}  // namespace game
