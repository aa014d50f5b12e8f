#pragma once
// AINode: a navigation point of the map that knows the pickups around it, so that a large rival
// can head for the richest one. Its list is filled by an overlap query when the map loads and
// again about every 2.5 seconds of game time; counting it costs no query.

#include <array>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/world/pickup.h"

namespace engine {
class Collider;
}

namespace game {

class AINode : public engine::Behaviour {
 public:
  static constexpr int kCapacity = 32;
  static constexpr double kScanSeconds = 2.5;

  bool makeScanData = false;                                          ///< authoring flag; not read
  float scanRadius = 10.0f;                                           ///< how far around the point it looks
  std::array<engine::Ref<engine::Collider>, kCapacity> colliderTest;  ///< pickups around the point

  /// The enabled pickups of `size` or smaller in the list.
  int SuitableNearbyPickups(Pickup::SizeClass size) const;
  /// Fills the list from an overlap query around the point.
  void Scan();

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  engine::Routine ScanEvery();
};

}  // namespace game
