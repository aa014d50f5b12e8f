#pragma once
// CarPath: a road path, a chain of CarNodes among its descendants starting at `injectionPoint`.
// When it first activates it walks the chain once and places a car every `spawnGap` units of
// path length (carried across nodes), skipping spots where a car already stands; the cars go
// under its child "Cars" and drive at `carSpeed`.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class CarNode;

class CarPath : public engine::Behaviour {
 public:
  /// A spot with a car collider within this radius is skipped.
  static constexpr float kClearRadius = 4.0f;

  float carSpeed = 12.0f;                                      ///< speed of every car of this path
  float spawnGap = 10.0f;                                      ///< path length between two cars
  std::vector<engine::Ref<engine::SceneObject>> carTemplates;  ///< the car models to copy
  engine::Ref<CarNode> injectionPoint;                         ///< first node of the path

  /// A copy of a random template placed at `pos`; nullptr without templates.
  engine::SceneObject* SpawnCar(const glm::vec3& pos);
  /// Clears `visited` on every active node of the path.
  void ClearTraverse();
  /// "Re-Link Paths": makes every link two-way, forward links staying first.
  void RelinkPaths();
  /// "Limit Paths to 1 Link": every node keeps only its first link.
  void LimitPaths();
  /// "Test Spawn Cars": the placement walk into the child "Test", with no driving.
  void TestSpawnCars();
  /// Does nothing.
  void TraverseNetwork() {}

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  void PlaceCars(const char* holderName, bool driving);
  std::vector<CarNode*> ActiveNodes() const;
};

}  // namespace game
