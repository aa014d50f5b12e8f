#pragma once
// PhysicsWorld: the world system that runs Bullet for one engine::World. Add it with
// world.AddSystem<PhysicsWorld>(world); Rigidbody and Collider components find it themselves.
//
// Each physics step (PhysicsStep, after the FixedUpdate pass):
//   1. transforms moved, rescaled or reparented by game code since the last step teleport their
//      bodies and colliders (the world watches its transforms through a TransformChangeList, so
//      only changed ones are visited), pending MovePosition/MoveRotation apply;
//   2. drag, then the step's torques, then one Bullet step of time().fixedDeltaTime();
//   3. dynamic bodies that moved write their pose back to their transforms;
//   4. trigger exits, then entries, are delivered (see TriggerTracker).
//
// The cost of a step follows what moves. Sleeping bodies, kinematic bodies left alone (they fall
// asleep as dynamic ones do) and static colliders and triggers are not simulated: a static
// collider or trigger takes part in the one step after it was placed or moved, and a pair whose
// sides both rest keeps its contacts and its trigger state. Changing a body's parts (a child
// collider moved or rescaled) drops the body's contacts and wakes it. Once warm, a step
// allocates nothing of its own (Bullet still does when new contact pairs form).
//
// Objects leaving the simulation in a destroy batch (a subtree destroyed or deactivated, the
// frame's deferred destroys, an unloaded scene) go together when the batch ends; until then they
// take part in no pair, query or callback. A batch that takes most of the world (a round reset)
// builds the broadphase again from what stays, so it costs what leaves, not thousands of tree
// removals that each walk cold memory.
//
// Contacts and trigger overlaps only happen between layers the collision matrix lets touch.
// A trigger overlaps every collider the matrix allows, static ones included, so a trigger moved
// by game code (without a body) still finds static pickups. Parts of one body never meet.
// Queries read the poses of the last step (or of the last SyncTransforms call), test the true
// shapes, honour a layer mask, include triggers unless told not to, and allocate nothing.

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/layers.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/layer_collision_matrix.h"
#include "engine/physics/physics_types.h"
#include "engine/physics/trigger_tracker.h"

class btCollisionAlgorithm;
class btCollisionObject;
class btCollisionShape;
class btCollisionDispatcher;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btRigidBody;
class btDiscreteDynamicsWorld;
class btSequentialImpulseConstraintSolver;

namespace engine {

namespace physics::detail {
class DebugLineCollector;
struct QueryVolume;
}  // namespace physics::detail

class Collider;
class Rigidbody;
class Transform;

class PhysicsWorld final : public WorldSystem {
 public:
  /// The default ray length: no limit.
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  /// Creates the simulation and takes in the bodies and colliders already active in `world`.
  explicit PhysicsWorld(World& world);
  /// Lets go of whatever is still registered (normally nothing: objects die before systems).
  ~PhysicsWorld() override;
  /// Not copyable: components point at their world.
  PhysicsWorld(const PhysicsWorld&) = delete;
  /// Not assignable either.
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// One fixed step: sync moved transforms, simulate, write poses back, deliver trigger events.
  void PhysicsStep() override;
  /// From here until EndDestroyBatch, objects leaving the simulation stay in Bullet, passed over
  /// by pairs, queries and callbacks, and go together when the batch ends.
  void BeginDestroyBatch() override;
  /// Takes the batch's leaving objects out of Bullet: one by one when they are few, otherwise by
  /// building the broadphase's trees again from the objects that stay.
  void EndDestroyBatch() override;

  /// Gravity acceleration, (0, -9.81, 0) by default.
  glm::vec3 gravity() const { return gravity_; }
  /// Changes gravity for every body that uses it.
  void SetGravity(const glm::vec3& gravity);

  /// Which layers touch.
  const LayerCollisionMatrix& layerCollisionMatrix() const { return matrix_; }
  /// Replaces the matrix; existing contacts and overlaps are filtered again at once.
  void SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix);
  /// Makes layers `a` and `b` ignore each other (or touch again with `ignore` false).
  void IgnoreLayerCollision(int a, int b, bool ignore = true);
  /// True when layers `a` and `b` ignore each other.
  bool GetIgnoreLayerCollision(int a, int b) const { return !matrix_.Collides(a, b); }

  /// Applies transforms moved by game code to the simulation now (the step does it by itself);
  /// call it when a query in the same step must see those moves.
  void SyncTransforms();

  /// Colliders whose shapes meet the world axis-aligned box, written to `results` (at most
  /// `capacity`, later hits dropped). Returns how many were written.
  int OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, Collider** results, int capacity,
                 LayerMask mask = Layers::kAll, bool includeTriggers = true) const;
  /// Colliders whose shapes meet the sphere, as OverlapBox.
  int OverlapSphere(const glm::vec3& center, float radius, Collider** results, int capacity,
                    LayerMask mask = Layers::kAll, bool includeTriggers = true) const;
  /// The first collider along the ray within `maxDistance` (kInfinity: no limit). A ray that
  /// starts inside a shape does not hit that shape.
  bool Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
               float maxDistance = kInfinity, LayerMask mask = Layers::kAll,
               bool includeTriggers = true) const;

  /// Turns collider debug drawing on or off (off by default).
  void SetDebugDraw(bool enabled) { debugDraw_ = enabled; }
  /// True while debug drawing is on.
  bool debugDraw() const { return debugDraw_; }
  /// Replaces `out` with the outline segments of every placed collider (none while debug drawing
  /// is off). Colours: static green, dynamic yellow, sleeping grey, kinematic blue, trigger magenta.
  void DebugLines(std::vector<DebugLine>& out) const;

  /// Bodies in the simulation.
  std::size_t bodyCount() const { return bodies_.size(); }
  /// Colliders registered with this world.
  std::size_t colliderCount() const { return colliders_.size(); }
  /// Trigger pairs currently overlapping (announced and not yet exited).
  std::size_t triggerPairCount() const { return triggers_.activePairCount(); }

 private:
  friend class Collider;
  friend class Rigidbody;

  struct ColliderSlot {
    Collider* collider;
    const Transform* transform;
    std::uint64_t stamp;  // the transform's change stamp as last synced
  };
  struct PairFilter;
  struct PairWatch;
  struct Dispatcher;
  struct Dynamics;
  struct BodyMotion;
  struct BodyParts;
  struct BodyObject;
  struct Scratch;
  struct OverlapQuery;
  struct RayQuery;

  // Component hooks.
  void RegisterCollider(Collider& collider);
  void UnregisterCollider(Collider& collider, bool notify = true);
  void RebuildCollider(Collider& collider);
  void ColliderLayerChanged(Collider& collider);
  bool ColliderBounds(const Collider& collider, glm::vec3& min, glm::vec3& max) const;
  void RegisterBody(Rigidbody& body);
  void UnregisterBody(Rigidbody& body);
  void BodySettingsChanged(Rigidbody& body);
  void BodyKinematicChanged(Rigidbody& body);

  // Placement of colliders in the simulation.
  Rigidbody* FindBody(const Collider& collider) const;
  void Place(Collider& collider);
  void Detach(Collider& collider);
  void Refresh(Collider& collider);
  void BodyPartsChanged(Rigidbody& body);
  void MarkMassDirty(Rigidbody& body);
  void UpdateMass(Rigidbody& body);
  void ReAdd(btCollisionObject& object);
  void RebalanceWhenSettled();
  /// Rebalances the broadphase's trees over the objects now in the world. Still objects settle
  /// into their tree in the order they arrive, which can leave it deep; one rebalance once they
  /// are in keeps every later query and removal among thousands of them logarithmic.
  void RebalanceBroadphase();
  void Wake(Rigidbody& body);
  void NoteAwake(Rigidbody& body);
  void AddToBullet(btRigidBody& object);
  void NoteKinematicAwake(btRigidBody& object);
  void UpdateAwakeBounds();
  void SaveKinematicMotion(float dt);
  void QueueMove(Rigidbody& body);
  void Stir(Collider& collider);
  void Settle();
  void MoveFollowers(Rigidbody& body, bool teleport);
  void TeleportBody(Rigidbody& body);
  void ApplyMove(Rigidbody& body);
  void Refilter(LayerMask layers);
  // Taking objects out of Bullet.
  void Remove(std::unique_ptr<btRigidBody>& object);
  void FinishLeaving();
  void DropLeavingAtOnce();
  // What leaving physics reads of a body's or a collider's Bullet side, for their
  // PrefetchTeardown (only prefetches).
  static void PrefetchLeaving(const btRigidBody* object);
  static void PrefetchLeaving(const btCollisionShape* shape);

  // The step.
  void ApplyDrag(float dt);
  void WriteBack();

  // Trigger pairs Bullet examined or let go of, for the TriggerTracker.
  void ExamineTriggerPair(const btCollisionObject& a, const btCollisionObject& b,
                          btCollisionAlgorithm* algorithm);
  template <class Visit>
  static void ForEachPart(const btCollisionObject& object, Visit&& visit);

  // Filtering, also reached from Bullet's callbacks.
  bool NeedPair(const btCollisionObject& a, const btCollisionObject& b) const;
  void LayersOf(const btCollisionObject& object, LayerMask& bits, LayerMask& touches) const;
  static bool ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b);
  static Collider* ColliderOf(const btCollisionObject& object, int childIndex);

  // Queries.
  int Overlap(const physics::detail::QueryVolume& volume, Collider** results, int capacity, LayerMask mask,
              bool includeTriggers) const;
  void OverlapObject(const btCollisionObject& object, OverlapQuery& query) const;
  void RayObject(const btCollisionObject& object, RayQuery& query) const;

  World& world_;
  glm::vec3 gravity_{0.0f, -9.81f, 0.0f};
  LayerCollisionMatrix matrix_;
  // Declared before Bullet's parts, which point at them, so that they are freed after them.
  std::unique_ptr<PairFilter> filter_;
  std::unique_ptr<PairWatch> pairWatch_;
  std::unique_ptr<physics::detail::DebugLineCollector> debugDrawer_;
  std::unique_ptr<Scratch> scratch_;  // query stacks, reused so queries never allocate
  std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  static constexpr int kRebalanceAfterArrivals = 512;
  int stillLeavesAtRebalance_ = 0;  // objects in the broadphase's still tree when it was rebuilt
  int stillLeavesLastStep_ = 0;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btDiscreteDynamicsWorld> dynamics_;

  std::vector<Rigidbody*> bodies_;
  std::vector<ColliderSlot> colliders_;
  std::vector<Rigidbody*> massDirty_;
  std::vector<Rigidbody*> moved_;
  std::vector<Rigidbody*> awake_;      // bodies that may be awake: woken by us, or active after the last step
  std::vector<Rigidbody*> moves_;      // bodies with a pending MovePosition/MoveRotation
  std::vector<Rigidbody*> stepAwake_;  // reported awake during the running step
  std::vector<btRigidBody*> kinematicAwake_;  // awake kinematic bodies and parts
  std::vector<Collider*> stirred_;  // static objects taking part in the next step (null: left since)
  // Objects taken out of the simulation during a destroy batch, still in Bullet until it ends.
  // A batch that takes at least a quarter of Bullet's objects (and kBulkLeaving or more) drops
  // them at once: removing thousands of leaves from the broadphase's trees one by one costs far
  // more than building the trees again from the few that stay.
  static constexpr int kBulkLeaving = 64;
  btRigidBody* leaving_ = nullptr;  // owned; a list through the objects' user pointers
  int leavingCount_ = 0;
  bool batching_ = false;
  TransformChangeList changes_;
  TriggerTracker triggers_;
  std::uint64_t nextSerial_ = 0;
  int nextBodyId_ = 1;
  bool debugDraw_ = false;
};

}  // namespace engine
