#pragma once
// Registers the physics component types with engine::ComponentTypes, so scenes can load them
// and copies can make them.

namespace engine::physics {

/// Registers Rigidbody, BoxCollider, SphereCollider, CapsuleCollider and MeshCollider.
void RegisterComponents();

}  // namespace engine::physics
