/*
 * Prepares a pickup for physics and suction. Start makes sure there is a body and a collider,
 * moves the object to the pickups layer and lastly hands it to the watch, which destroys it if it
 * falls out of the world.
 */
#include "game/world/pickup.h"
#include "game/world/pickup_watch.h"

#include "engine/core/layers.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/mesh_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/match/game_manager.h"

namespace game {

void Pickup::Reflect(engine::FieldVisitor& v) {
  v.Field("size", size);
  v.Field("customMessages", customMessages);
  v.Field("body", body);
  v.Field("collider", collider);
  v.Field("useMeshCollider", useMeshCollider);
  v.Field("startStatic", startStatic);
  v.Field("deParentOnSuck", deParentOnSuck);
  v.Field("dampenOnSuck", dampenOnSuck);
  v.Field("forceOnePoint", forceOnePoint);
  v.Field("dontCountTowardSizeUp", dontCountTowardSizeUp);
  v.Field("extraGravity", extraGravity);
  v.Field("isCar", isCar);
  v.Field("isPerson", isPerson);
  v.Field("sucked", sucked);
  v.Field("pointsMultiplier", pointsMultiplier);
  v.Field("idleModeMoneyOverride", idleModeMoneyOverride);
  v.Field("isEiffelTower", isEiffelTower);
  v.Field("isStatueLiberty", isStatueLiberty);
}

int Pickup::GetMoneyValue() const {
  return GameManager::GetPickupValue(*this);
}

void Pickup::Start() {
  engine::SceneObject& object = sceneObject();
  engine::Rigidbody* rigidbody = object.GetComponent<engine::Rigidbody>();
  // A body already on the object is reused, but its mass is still overwritten below.
  if (!rigidbody) rigidbody = &object.AddComponent<engine::Rigidbody>();
  body = rigidbody;
  rigidbody->SetMass(kMass);
  if (startStatic) rigidbody->SetIsKinematic(true);

  // A collider of any type skips both branches, and `collider` then keeps whatever it held.
  if (!object.GetComponent<engine::Collider>()) {
    if (useMeshCollider) {
      object.AddComponent<engine::MeshCollider>();
      // Kinematic even without `startStatic`. Since still() reads only `startStatic`, the watch
      // goes on checking such a pickup rather than dropping it after the first look.
      rigidbody->SetIsKinematic(true);
    } else {
      collider = &object.AddComponent<engine::BoxCollider>();
    }
  }
  object.SetLayer(kPickupsLayer);
  PickupWatch::Of(world()).Watch(*this);
}

}  // namespace game
