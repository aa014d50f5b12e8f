/*
 * Start launches a coroutine that refreshes the pickup list through Scan, and
 * SuitableNearbyPickups counts from that stored list.
 */
#include "game/ai/ai_node.h"

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"

namespace game {

void AINode::Reflect(engine::FieldVisitor& v) {
  v.Field("makeScanData", makeScanData);
  v.Field("scanRadius", scanRadius);
}

void AINode::Start() {
  StartCoroutine(ScanEvery());
}

engine::Routine AINode::ScanEvery() {
  // Scans before the first wait, so the list is filled without delay.
  while (true) {
    Scan();
    co_await engine::WaitSeconds{kScanSeconds};
  }
}

void AINode::Scan() {
  const auto* physics = world().GetSystem<engine::PhysicsWorld>();
  if (!physics) return;
  std::array<engine::Collider*, kCapacity> found{};
  const int count = physics->OverlapSphere(transform().position(), scanRadius, found.data(), kCapacity,
                                           engine::Layers::Bit(Pickup::kPickupsLayer), false);
  // Slots past the last hit are cleared, so pickups from an earlier scan do not linger.
  for (int i = 0; i < kCapacity; ++i)
    colliderTest[static_cast<std::size_t>(i)] = i < count ? found[static_cast<std::size_t>(i)] : nullptr;
}

int AINode::SuitableNearbyPickups(Pickup::SizeClass size) const {
  int count = 0;
  for (const engine::Ref<engine::Collider>& collider : colliderTest) {
    if (!collider) continue;
    const Pickup* pickup = collider->sceneObject().GetComponentInParent<Pickup>();
    // Enabled is tested at counting time, which drops pickups disabled since the scan. Sizes
    // compare by enum order.
    if (pickup && pickup->enabled() && static_cast<int>(pickup->size) <= static_cast<int>(size)) ++count;
  }
  return count;
}

}  // namespace game
