/*
 * Gives the global type registry one name for each of the five physics component classes; a
 * further component class would need a Register line of its own here to be known by name.
 */
#include "engine/physics/register.h"

#include "engine/core/component_types.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace engine::physics {

void RegisterComponents() {
  ComponentTypes& types = ComponentTypes::Global();
  types.Register<Rigidbody>("Rigidbody");
  types.Register<BoxCollider>("BoxCollider");
  types.Register<SphereCollider>("SphereCollider");
  types.Register<CapsuleCollider>("CapsuleCollider");
  types.Register<MeshCollider>("MeshCollider");
}

}  // namespace engine::physics
