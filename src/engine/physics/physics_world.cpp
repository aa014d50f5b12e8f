#include "engine/physics/physics_world.h"

#include <btBulletDynamicsCommon.h>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btSimulationIslandManager.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/prefetch.h"
#include "engine/core/scene_object.h"
#include "engine/physics/bullet_convert.h"
#include "engine/physics/collider.h"
#include "engine/physics/debug_line_collector.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/shape_overlap.h"

namespace engine {

using physics::detail::Pose;
using physics::detail::QueryVolume;
using physics::detail::ToBt;
using physics::detail::ToGlm;

namespace {

// What a Bullet object of ours is, kept in its user index.
constexpr int kBodyObject = 1 << 0;     // the user pointer is a Rigidbody, the shape its compound
constexpr int kTriggerObject = 1 << 1;  // a trigger collider: overlaps only
constexpr int kFixedObject = 1 << 2;    // solid and never moved by the solver (static or kinematic)
// Taken out of the simulation during a destroy batch and still in Bullet until the batch ends:
// the only kind it then has; its user pointer names the next leaving object.
constexpr int kLeavingObject = 1 << 3;

// A kinematic object's user index 3: listed as awake, or asleep and out of Bullet's body list.
constexpr int kKinematicListed = 1;
constexpr int kKinematicParked = 2;

// Below these speeds for Bullet's deactivation time a body falls asleep. Bullet's own defaults
// (0.8 m/s) would put slow but moving bodies to sleep.
constexpr float kSleepLinearSpeed = 0.1f;
constexpr float kSleepAngularSpeed = 0.1f;

const btVector3 kStaticColor(0.3f, 0.9f, 0.3f);
const btVector3 kDynamicColor(1.0f, 0.85f, 0.2f);
const btVector3 kSleepingColor(0.55f, 0.55f, 0.55f);
const btVector3 kKinematicColor(0.3f, 0.6f, 1.0f);
const btVector3 kTriggerColor(1.0f, 0.3f, 1.0f);

btVector3 LinearFactor(RigidbodyConstraints c) {
  return btVector3(HasAll(c, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
                   HasAll(c, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
                   HasAll(c, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f);
}

btVector3 AngularFactor(RigidbodyConstraints c) {
  return btVector3(HasAll(c, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
                   HasAll(c, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
                   HasAll(c, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f);
}

bool IsLeaving(const btCollisionObject& object) {
  return (object.getUserIndex() & kLeavingObject) != 0;
}

bool IsLeaving(const btBroadphaseProxy& proxy) {
  return IsLeaving(*static_cast<const btCollisionObject*>(proxy.m_clientObject));
}

// Each Bullet body of ours keeps its place in Bullet's body list (-1: not listed), which Bullet
// would otherwise look for from the front.
struct ListedBody : btRigidBody {
  using btRigidBody::btRigidBody;
  // The line of user data that leaving physics reads and writes.
  void PrefetchUserData() const {
    __builtin_prefetch(&m_userObjectPointer);
    __builtin_prefetch(&m_userIndex3);
  }
  int listedAt = -1;
};

ListedBody& Listed(btRigidBody& body) {
  return static_cast<ListedBody&>(body);
}

int ChildIndex(const btCompoundShape& compound, const btCollisionShape* shape) {
  for (int i = 0; i < compound.getNumChildShapes(); ++i) {
    if (compound.getChildShape(i) == shape) return i;
  }
  return -1;
}

}  // namespace

// ---- Bullet plumbing ---------------------------------------------------------------------------

struct PhysicsWorld::PairFilter final : btOverlapFilterCallback {
  explicit PairFilter(const PhysicsWorld& owner) : world(owner) {}
  bool needBroadphaseCollision(btBroadphaseProxy* a, btBroadphaseProxy* b) const override {
    return world.NeedPair(*static_cast<const btCollisionObject*>(a->m_clientObject),
                          *static_cast<const btCollisionObject*>(b->m_clientObject));
  }
  const PhysicsWorld& world;
};

// Bullet lets go of a pair when the two bounds part or an object leaves; a trigger pair so lost
// has ended.
struct PhysicsWorld::PairWatch final : btOverlappingPairCallback {
  explicit PairWatch(PhysicsWorld& owner) : world(owner) {}
  btBroadphasePair* addOverlappingPair(btBroadphaseProxy*, btBroadphaseProxy*) override { return nullptr; }
  void* removeOverlappingPair(btBroadphaseProxy* a, btBroadphaseProxy* b, btDispatcher*) override {
    const auto& objectA = *static_cast<const btCollisionObject*>(a->m_clientObject);
    const auto& objectB = *static_cast<const btCollisionObject*>(b->m_clientObject);
    const int kinds = objectA.getUserIndex() | objectB.getUserIndex();
    // A leaving collider's trigger pairs ended when it left the tracker.
    if ((kinds & kTriggerObject) && !(kinds & kLeavingObject)) world.ExamineTriggerPair(objectA, objectB, nullptr);
    return nullptr;
  }
  void removeOverlappingPairsContainingProxy(btBroadphaseProxy*, btDispatcher*) override {}
  PhysicsWorld& world;
};

// Bullet's dispatcher with a near callback that hands each trigger pair it examined to the
// tracker: pairs of resting objects are not examined, and keep their state.
struct PhysicsWorld::Dispatcher final : btCollisionDispatcher {
  Dispatcher(btCollisionConfiguration* configuration, PhysicsWorld& owner)
      : btCollisionDispatcher(configuration), world(owner) {
    setNearCallback(&Dispatcher::Near);
  }
  static void Near(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info) {
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
    const auto& a = *static_cast<const btCollisionObject*>(pair.m_pProxy0->m_clientObject);
    const auto& b = *static_cast<const btCollisionObject*>(pair.m_pProxy1->m_clientObject);
    if (!((a.getUserIndex() | b.getUserIndex()) & kTriggerObject) || !dispatcher.needsCollision(&a, &b))
      return;
    auto& self = static_cast<Dispatcher&>(dispatcher);
    self.world.ExamineTriggerPair(a, b, pair.m_algorithm);
    self.examined.push_back(pair);
  }
  // Trigger pairs whose sides both rest after the step need no contacts: the tracker keeps their
  // state, and Bullet would otherwise carry their manifolds through every later step.
  void ForgetRestingTriggerPairs(btOverlappingPairCache& cache) {
    for (int i = 0; i < examined.size(); ++i) {
      const btBroadphasePair& seen = examined[i];
      const auto* a = static_cast<const btCollisionObject*>(seen.m_pProxy0->m_clientObject);
      const auto* b = static_cast<const btCollisionObject*>(seen.m_pProxy1->m_clientObject);
      if (a->isActive() || b->isActive()) continue;
      if (btBroadphasePair* pair = cache.findPair(seen.m_pProxy0, seen.m_pProxy1); pair && pair->m_algorithm)
        cache.cleanOverlappingPair(*pair, this);
    }
    examined.resize(0);
  }
  PhysicsWorld& world;
  btAlignedObjectArray<btBroadphasePair> examined;  // trigger pairs looked at in this step
};

// Bullet reports each awake dynamic body after the step here; those are the ones to write back.
struct PhysicsWorld::BodyMotion final : btMotionState {
  BodyMotion(PhysicsWorld& owner, Rigidbody& moved) : world(owner), body(moved) {}
  void getWorldTransform(btTransform& pose) const override { pose = body.body_->getWorldTransform(); }
  void setWorldTransform(const btTransform&) override { world.stepAwake_.push_back(&body); }
  PhysicsWorld& world;
  Rigidbody& body;
};

// A Rigidbody's Bullet side in one allocation: its compound of parts, its motion state and the
// Bullet body (made after the compound it is built on, freed before it).
struct PhysicsWorld::BodyParts {
  BodyParts(PhysicsWorld& world, Rigidbody& body) : motion(world, body) {}
  btCompoundShape compound{/*enableDynamicAabbTree=*/false};
  BodyMotion motion;
};

struct PhysicsWorld::BodyObject final : BodyParts, ListedBody {
  BodyObject(PhysicsWorld& world, Rigidbody& body) : BodyParts(world, body), ListedBody(Info(body.mass_, compound)) {}
  static btRigidBody::btRigidBodyConstructionInfo Info(float mass, btCompoundShape& shape) {
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, &shape, btVector3(1, 1, 1));
    info.m_linearDamping = 0;  // drag is ours, see ApplyDrag
    info.m_angularDamping = 0;
    info.m_linearSleepingThreshold = kSleepLinearSpeed;
    info.m_angularSleepingThreshold = kSleepAngularSpeed;
    return info;
  }
  BT_DECLARE_ALIGNED_ALLOCATOR();
};

// Bullet's world, minus the per-step work it does for every object, awake or not: it would damp
// and predict each dynamic body, refresh each awake object's bounds and save each kinematic
// body's motion by walking all objects. Resting objects have no velocity and unchanged bounds;
// the awake ones are known to the PhysicsWorld (and whatever it moves, it re-bounds at once).
struct PhysicsWorld::Dynamics final : btDiscreteDynamicsWorld {
  Dynamics(btDispatcher* dispatcher, btBroadphaseInterface* broadphase, btConstraintSolver* solver,
           btCollisionConfiguration* configuration, PhysicsWorld& owner)
      : btDiscreteDynamicsWorld(dispatcher, broadphase, solver, configuration), world(owner) {
    // The world frees its island manager the way it made it: aligned, destructor first.
    m_islandManager->~btSimulationIslandManager();
    btAlignedFree(m_islandManager);
    m_islandManager = new (btAlignedAlloc(sizeof(Islands), 16)) Islands;
  }

  // Bullet's island pass walks every object of the world twice a step to find the dynamic
  // bodies, which are the only ones islands are made of; they are all in the body list, so the
  // pass walks that instead. Static and kinematic objects keep the island tag -1 they are made
  // with (a body that stops being dynamic is still listed, and gets it, at its next pass).
  struct Islands final : btSimulationIslandManager {
    static btAlignedObjectArray<btRigidBody*>& Bodies(btCollisionWorld* world) {
      return static_cast<Dynamics*>(world)->m_nonStaticRigidBodies;
    }
    void updateActivationState(btCollisionWorld* collisionWorld, btDispatcher* dispatcher) override {
      btAlignedObjectArray<btRigidBody*>& bodies = Bodies(collisionWorld);
      int index = 0;
      for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bodies[i];
        if (!body.isStaticOrKinematicObject()) body.setIslandTag(index++);
        body.setCompanionId(-1);
        body.setHitFraction(btScalar(1));
      }
      initUnionFind(index);
      findUnions(dispatcher, collisionWorld);
    }
    void storeIslandActivationState(btCollisionWorld* collisionWorld) override {
      btAlignedObjectArray<btRigidBody*>& bodies = Bodies(collisionWorld);
      int index = 0;
      for (int i = 0; i < bodies.size(); ++i) {
        btRigidBody& body = *bodies[i];
        if (body.isStaticOrKinematicObject()) {
          body.setIslandTag(-1);
          body.setCompanionId(-2);
          continue;
        }
        body.setIslandTag(getUnionFind().find(index));
        getUnionFind().getElement(index).m_sz = body.getWorldArrayIndex();
        body.setCompanionId(-1);
        ++index;
      }
    }
  };
  void updateAabbs() override { world.UpdateAwakeBounds(); }
  // Bullet looks for a body in its list from the front, which makes building, hiding or
  // tearing down a map quadratic; each listed body keeps its place instead (ListedBody). The
  // list is reordered the way Bullet's own removal does (the last takes the place of the one
  // removed).
  void addRigidBody(btRigidBody* body) override {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body);
    if (m_nonStaticRigidBodies.size() > before) Listed(*body).listedAt = before;
  }
  void addRigidBody(btRigidBody* body, int group, int mask) override {
    const int before = m_nonStaticRigidBodies.size();
    btDiscreteDynamicsWorld::addRigidBody(body, group, mask);
    if (m_nonStaticRigidBodies.size() > before) Listed(*body).listedAt = before;
  }
  void removeRigidBody(btRigidBody* body) override {
    Unlist(body);
    btCollisionWorld::removeCollisionObject(body);
  }
  // Sleeping kinematic objects sit out of the body list Bullet walks several times a step;
  // nothing in a step concerns them until game code moves them (which wakes them).
  void DropParked() {
    int kept = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (body->getUserIndex3() != kKinematicParked) {
        m_nonStaticRigidBodies[kept] = body;
        Listed(*body).listedAt = kept++;
      } else {
        body->setIslandTag(-1);  // islands no longer see it
        Listed(*body).listedAt = -1;
      }
    }
    m_nonStaticRigidBodies.resize(kept);
  }
  void Unpark(btRigidBody& object) {
    if (!object.getBroadphaseHandle() || Listed(object).listedAt >= 0) return;
    Listed(object).listedAt = m_nonStaticRigidBodies.size();
    m_nonStaticRigidBodies.push_back(&object);
  }
  void Unlist(btRigidBody* body) {
    const int at = Listed(*body).listedAt;
    if (at < 0) return;
    Listed(*body).listedAt = -1;
    const int last = m_nonStaticRigidBodies.size() - 1;
    if (at != last) {
      m_nonStaticRigidBodies[at] = m_nonStaticRigidBodies[last];
      Listed(*m_nonStaticRigidBodies[at]).listedAt = at;
    }
    m_nonStaticRigidBodies.pop_back();
  }
  // Keeps the objects and bodies that stay, in their order, and frees the leaving objects with
  // their proxies (btDbvtProxy, which has nothing to destroy).
  void KeepStaying() {
    int kept = 0;
    const int count = m_collisionObjects.size();
    for (int i = 0; i < count; ++i) {
      // The objects are scattered; fetching a few ahead overlaps their misses.
      if (i + 4 < count) __builtin_prefetch(m_collisionObjects[i + 4]);
      if (i + 2 < count) __builtin_prefetch(m_collisionObjects[i + 2]->getBroadphaseHandle());
      btCollisionObject* object = m_collisionObjects[i];
      if (!IsLeaving(*object)) {
        object->setWorldArrayIndex(kept);
        m_collisionObjects[kept++] = object;
        continue;
      }
      auto& body = static_cast<ListedBody&>(*object);
      if (body.listedAt >= 0) m_nonStaticRigidBodies[body.listedAt] = nullptr;
      btAlignedFree(object->getBroadphaseHandle());
      delete &body;
    }
    m_collisionObjects.resize(kept);
    kept = 0;
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody* body = m_nonStaticRigidBodies[i];
      if (!body) continue;
      Listed(*body).listedAt = kept;
      m_nonStaticRigidBodies[kept++] = body;
    }
    m_nonStaticRigidBodies.resize(kept);
  }
  void saveKinematicState(btScalar timeStep) override { world.SaveKinematicMotion(timeStep); }
  void predictUnconstraintMotion(btScalar timeStep) override {
    for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
      btRigidBody& body = *m_nonStaticRigidBodies[i];
      if (body.isStaticOrKinematicObject() || !body.isActive()) continue;
      body.applyDamping(timeStep);
      body.predictIntegratedTransform(timeStep, body.getInterpolationWorldTransform());
    }
  }
  PhysicsWorld& world;
};

struct PhysicsWorld::Scratch {
  btAlignedObjectArray<const btDbvtNode*> stack;
  btManifoldArray manifolds;
  btAlignedObjectArray<btDbvtVolume> volumes;  // leaf bounds while the trees are built again
  btAlignedObjectArray<btDbvtNode*> nodes;     // a tree's nodes while it is freed
};

PhysicsWorld::PhysicsWorld(World& world)
    : world_(world),
      filter_(std::make_unique<PairFilter>(*this)),
      pairWatch_(std::make_unique<PairWatch>(*this)),
      scratch_(std::make_unique<Scratch>()) {
  btDefaultCollisionConstructionInfo info;
  // Room for the contact pairs of a few hundred moving bodies among thousands of static ones
  // without falling back to the heap during a step.
  info.m_defaultMaxPersistentManifoldPoolSize = 8192;
  info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
  configuration_ = std::make_unique<btDefaultCollisionConfiguration>(info);
  dispatcher_ = std::make_unique<Dispatcher>(configuration_.get(), *this);
  broadphase_ = std::make_unique<btDbvtBroadphase>();
  // The tree of still objects is rebalanced as they settle into it, not a further percent of it
  // every step: with thousands of resting pickups that upkeep would be most of an idle step.
  broadphase_->m_fupdates = 0;
  broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
  broadphase_->getOverlappingPairCache()->setInternalGhostPairCallback(pairWatch_.get());
  solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
  dynamics_ = std::make_unique<Dynamics>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                         configuration_.get(), *this);
  dynamics_->setGravity(ToBt(gravity_));
  // Static colliders are many and still; their bounds are refreshed when we move them, and
  // sleeping bodies keep theirs.
  dynamics_->setForceUpdateAllAabbs(false);
  debugDrawer_ = std::make_unique<physics::detail::DebugLineCollector>();
  dynamics_->setDebugDrawer(debugDrawer_.get());
  // Colliders of one body can sit on different layers: filter each child pair too.
  gCompoundChildShapePairCallback = &PhysicsWorld::ChildShapesMayTouch;
  gCompoundCompoundChildShapePairCallback = &PhysicsWorld::ChildShapesMayTouch;
  scratch_->stack.reserve(256);
  scratch_->manifolds.reserve(16);

  // Components that went live before this system existed.
  std::vector<Rigidbody*> bodies;
  world_.FindObjectsOfType(bodies);
  for (Rigidbody* body : bodies) {
    if (body->isActiveAndEnabled()) RegisterBody(*body);
  }
  std::vector<Collider*> colliders;
  world_.FindObjectsOfType(colliders);
  for (Collider* collider : colliders) {
    if (collider->isActiveAndEnabled()) RegisterCollider(*collider);
  }
}

PhysicsWorld::~PhysicsWorld() {
  batching_ = false;
  FinishLeaving();
  // The world frees its objects before its systems, so normally nothing is left here.
  while (!colliders_.empty()) UnregisterCollider(*colliders_.back().collider, false);
  while (!bodies_.empty()) UnregisterBody(*bodies_.back());
}

// ---- settings ----------------------------------------------------------------------------------

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  gravity_ = gravity;
  dynamics_->setGravity(ToBt(gravity));
  // Bullet only updates awake bodies; sleeping ones must not wake to the old pull.
  for (Rigidbody* body : bodies_) {
    if (body->useGravity_ && !body->isKinematic_) body->body_->setGravity(ToBt(gravity));
  }
}

void PhysicsWorld::SetLayerCollisionMatrix(const LayerCollisionMatrix& matrix) {
  matrix_ = matrix;
  Refilter(Layers::kAll);
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore) {
  if (matrix_.Collides(a, b) == !ignore) return;
  matrix_.SetCollides(a, b, !ignore);
  Refilter(Layers::Bit(a) | Layers::Bit(b));
}

void PhysicsWorld::Refilter(LayerMask layers) {
  // Pairs are filtered when Bullet creates them; putting an object back makes it pair afresh.
  for (Rigidbody* body : bodies_) {
    LayerMask touches = 0;
    for (const Collider* c : body->colliders_) {
      if (c->placement_ == Collider::Placement::Compound) touches |= matrix_.Row(c->layer_);
    }
    body->layerMask_ = touches;
    if ((body->layerBits_ & layers) && body->inWorld_) ReAdd(*body->body_);
  }
  for (const ColliderSlot& slot : colliders_) {
    Collider& c = *slot.collider;
    if (c.object_ && (Layers::Bit(c.layer_) & layers)) ReAdd(*c.object_);
  }
}

// ---- registration ------------------------------------------------------------------------------

void PhysicsWorld::RegisterCollider(Collider& collider) {
  if (collider.physics_) return;
  collider.physics_ = this;
  collider.serial_ = ++nextSerial_;
  collider.layer_ = collider.sceneObject().layer();
  collider.triggerPairs_ = 0;
  collider.slot_ = static_cast<int>(colliders_.size());
  colliders_.push_back(ColliderSlot{&collider, &collider.transform(), collider.transform().changeStamp()});
  changes_.Watch(collider.transform());
  Place(collider);
}

void PhysicsWorld::UnregisterCollider(Collider& collider, bool notify) {
  if (collider.physics_ != this) return;
  Detach(collider);
  collider.shape_.reset();
  const auto slot = static_cast<std::size_t>(collider.slot_);
  colliders_[slot] = colliders_.back();
  colliders_[slot].collider->slot_ = static_cast<int>(slot);
  colliders_.pop_back();
  changes_.Unwatch(collider.transform());
  collider.slot_ = -1;
  collider.physics_ = nullptr;
  // Last, so that the survivors' handlers already see the collider gone from physics.
  triggers_.Remove(collider, notify);
}

void PhysicsWorld::RebuildCollider(Collider& collider) {
  Detach(collider);
  collider.shape_.reset();
  Place(collider);
  colliders_[static_cast<std::size_t>(collider.slot_)].stamp = collider.transform().changeStamp();
}

void PhysicsWorld::ColliderLayerChanged(Collider& collider) {
  collider.layer_ = collider.sceneObject().layer();
  if (collider.placement_ == Collider::Placement::Compound) {
    BodyPartsChanged(*collider.body_);
  } else if (collider.object_) {
    ReAdd(*collider.object_);
  }
}

bool PhysicsWorld::ColliderBounds(const Collider& collider, glm::vec3& min, glm::vec3& max) const {
  btTransform world;
  switch (collider.placement_) {
    case Collider::Placement::None:
      return false;
    case Collider::Placement::Compound: {
      const Rigidbody& body = *collider.body_;
      const int index = ChildIndex(*body.compound_, collider.shape_.get());
      world = body.body_->getWorldTransform() * body.compound_->getChildTransform(index);
      break;
    }
    case Collider::Placement::Follower:
    case Collider::Placement::Static:
      world = collider.object_->getWorldTransform();
      break;
  }
  btVector3 lo, hi;
  collider.shape_->getAabb(world, lo, hi);
  min = ToGlm(lo);
  max = ToGlm(hi);
  return true;
}

void PhysicsWorld::RegisterBody(Rigidbody& body) {
  if (body.physics_) return;
  body.physics_ = this;
  body.id_ = nextBodyId_++;
  auto object = std::make_unique<BodyObject>(*this, body);
  BodyObject& parts = *object;
  body.compound_ = &parts.compound;
  body.body_ = std::move(object);
  btRigidBody& rb = *body.body_;
  rb.setUserPointer(&body);
  rb.setUserIndex2(body.id_);
  // Bullet's gyroscopic term also bypasses the rotation locks; casual bodies do without it.
  rb.setFlags(rb.getFlags() & ~BT_ENABLE_GYROSCOPIC_FORCE_IMPLICIT_BODY);
  const Pose pose{body.transform().position(), body.transform().rotation()};
  rb.setWorldTransform(ToBt(pose));
  rb.setInterpolationWorldTransform(ToBt(pose));
  rb.setMotionState(&parts.motion);  // it reads the pose just set
  changes_.Watch(body.transform());
  body.stamp_ = body.transform().changeStamp();
  body.writtenPosition_ = pose.position;
  body.writtenRotation_ = pose.rotation;
  body.slot_ = static_cast<int>(bodies_.size());
  bodies_.push_back(&body);

  // Take over the colliders below that now belong to this body rather than to one further up.
  std::vector<Collider*> below;
  body.sceneObject().GetComponentsInChildren(below);
  for (Collider* c : below) {
    if (c->physics_ == this && c->body_ != &body && FindBody(*c) == &body) {
      Detach(*c);
      Place(*c);
    }
  }
  BodySettingsChanged(body);
  AddToBullet(rb);
  body.inWorld_ = true;
  rb.setLinearVelocity(ToBt(body.pendingVelocity_) * rb.getLinearFactor());
  rb.setAngularVelocity(ToBt(body.pendingAngularVelocity_) * rb.getAngularFactor());
  Wake(body);
}

void PhysicsWorld::UnregisterBody(Rigidbody& body) {
  if (body.physics_ != this) return;
  if (body.body_->getUserIndex3() == kKinematicListed) std::erase(kinematicAwake_, body.body_.get());
  if (body.inWorld_) Remove(body.body_);  // from here body_ is gone (its motion state with it)
  body.inWorld_ = false;
  body.physics_ = nullptr;  // from here FindBody looks past this body
  std::erase(massDirty_, &body);
  body.massDirty_ = false;
  if (body.listedAwake_) std::erase(awake_, &body);
  body.listedAwake_ = false;
  if (body.hasMovePosition_ || body.hasMoveRotation_) std::erase(moves_, &body);
  std::erase(moved_, &body);
  changes_.Unwatch(body.transform());

  // Its colliders go to the next body up, or become static. Parts of its compound are let go
  // as they are: the compound goes with the body.
  const std::vector<Collider*> parts = std::move(body.colliders_);
  for (Collider* c : parts) {
    if (c->placement_ != Collider::Placement::Compound) {
      Detach(*c);
      continue;
    }
    c->placement_ = Collider::Placement::None;
    c->body_ = nullptr;
  }
  for (Collider* c : parts) {
    if (c->physics_ == this) Place(*c);
  }

  const auto slot = static_cast<std::size_t>(body.slot_);
  bodies_[slot] = bodies_.back();
  bodies_[slot]->slot_ = static_cast<int>(slot);
  bodies_.pop_back();
  body.slot_ = -1;
  body.colliders_.clear();
  body.body_.reset();
  body.compound_ = nullptr;
  body.pendingVelocity_ = glm::vec3(0.0f);
  body.pendingAngularVelocity_ = glm::vec3(0.0f);
  body.pendingSpin_ = glm::vec3(0.0f);
  body.hasMovePosition_ = body.hasMoveRotation_ = false;
}

void PhysicsWorld::BodySettingsChanged(Rigidbody& body) {
  btRigidBody& rb = *body.body_;
  int flags = rb.getCollisionFlags() &
              ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  // Kinematic bodies may sleep as dynamic ones do: each move by game code wakes them (Wake), and
  // Bullet lets them sleep once they have been still for its deactivation time.
  if (body.isKinematic_) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
  rb.setUserIndex(kBodyObject | (body.isKinematic_ ? kFixedObject : 0));
  body.massDirty_ = true;
  UpdateMass(body);
  rb.setCollisionFlags(flags);
  if (body.useGravity_ && !body.isKinematic_) {
    rb.setFlags(rb.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(ToBt(gravity_));
  } else {
    rb.setFlags(rb.getFlags() | BT_DISABLE_WORLD_GRAVITY);
    rb.setGravity(btVector3(0, 0, 0));
  }
  // Locked axes hold their velocity at zero from now on.
  rb.setLinearVelocity(rb.getLinearVelocity() * rb.getLinearFactor());
  rb.setAngularVelocity(rb.getAngularVelocity() * rb.getAngularFactor());
  if (body.inWorld_) Wake(body);
}

void PhysicsWorld::BodyKinematicChanged(Rigidbody& body) {
  // Bullet keeps static, kinematic and dynamic bodies in different lists: take it out to switch.
  if (body.inWorld_) dynamics_->removeRigidBody(body.body_.get());
  body.inWorld_ = false;
  // Concave parts change form (hull for dynamic, triangles for kinematic).
  const std::vector<Collider*> parts = body.colliders_;
  for (Collider* c : parts) Detach(*c);
  BodySettingsChanged(body);
  for (Collider* c : parts) Place(*c);
  UpdateMass(body);
  if (body.isKinematic_) {
    body.body_->setLinearVelocity(btVector3(0, 0, 0));
    body.body_->setAngularVelocity(btVector3(0, 0, 0));
  }
  AddToBullet(*body.body_);
  body.inWorld_ = true;
  Wake(body);
}

// ---- placement ---------------------------------------------------------------------------------

namespace {

// World pose of a collider's shape: its object's pose moved by the scaled centre.
Pose ShapeWorldPose(const Collider& collider, const glm::vec3& center) {
  const Transform& t = collider.transform();
  const glm::quat rotation = t.rotation();
  return Pose{t.position() + rotation * (center * t.lossyScale()), rotation};
}

}  // namespace

Rigidbody* PhysicsWorld::FindBody(const Collider& collider) const {
  for (const SceneObject* o = &collider.sceneObject(); o; o = o->parent()) {
    for (const auto& component : o->components()) {
      if (auto* body = dynamic_cast<Rigidbody*>(component.get()); body && body->physics_ == this) return body;
    }
  }
  return nullptr;
}

namespace {

Pose RelativePose(const Collider& collider, const glm::vec3& center, const Rigidbody& body) {
  const Transform& t = collider.transform();
  if (&collider.sceneObject() == &body.sceneObject())
    return Pose{center * t.lossyScale(), glm::quat(1, 0, 0, 0)};
  const Pose shape = ShapeWorldPose(collider, center);
  const glm::quat inverse = glm::inverse(body.transform().rotation());
  return Pose{inverse * (shape.position - body.transform().position()),
              glm::normalize(inverse * shape.rotation)};
}

}  // namespace

void PhysicsWorld::Place(Collider& collider) {
  if (collider.placement_ != Collider::Placement::None) return;
  if (!collider.sceneObject().activeInHierarchy()) return;  // on its way out
  Rigidbody* body = FindBody(collider);
  const bool moving = body && !body->isKinematic_;
  const glm::vec3 scale = collider.transform().lossyScale();
  if (!collider.shape_ || scale != collider.builtScale_ || moving != collider.builtForMovingBody_) {
    collider.shape_.reset();  // before CreateShape, which may replace what the old shape reads
    collider.shape_ = collider.CreateShape(scale, moving);
    collider.builtScale_ = scale;
    collider.builtForMovingBody_ = moving;
    if (collider.shape_) collider.shape_->setUserPointer(&collider);
  }
  if (!collider.shape_) return;
  const glm::vec3 center = collider.shapeCenter();

  if (body && !collider.isTrigger_ && !collider.shape_->isConcave()) {
    const Pose local = RelativePose(collider, center, *body);
    collider.localPosition_ = local.position;
    collider.localRotation_ = local.rotation;
    body->compound_->addChildShape(ToBt(local), collider.shape_.get());
    collider.placement_ = Collider::Placement::Compound;
    collider.body_ = body;
    body->colliders_.push_back(&collider);
    BodyPartsChanged(*body);
    return;
  }

  btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, collider.shape_.get());
  collider.object_ = std::make_unique<ListedBody>(info);
  btRigidBody& object = *collider.object_;
  int flags = object.getCollisionFlags() & ~btCollisionObject::CF_STATIC_OBJECT;
  int kind = 0;
  if (collider.isTrigger_) {
    // Triggers are static to Bullet and moved by us; their kind lets them pair with static
    // colliders too, and they take part in the steps after they move (Stir).
    flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE | btCollisionObject::CF_STATIC_OBJECT;
    kind = kTriggerObject;
  } else if (body) {
    flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    kind = kFixedObject;
  } else {
    flags |= btCollisionObject::CF_STATIC_OBJECT;
    kind = kFixedObject;
  }
  object.setCollisionFlags(flags);
  object.setUserPointer(&collider);
  object.setUserIndex(kind);
  object.setUserIndex2(body ? body->id_ : 0);
  btTransform world;
  if (body) {
    const Pose local = RelativePose(collider, center, *body);
    collider.localPosition_ = local.position;
    collider.localRotation_ = local.rotation;
    world = body->body_->getWorldTransform() * ToBt(local);
    collider.placement_ = Collider::Placement::Follower;
    collider.body_ = body;
    body->colliders_.push_back(&collider);
  } else {
    world = ToBt(ShapeWorldPose(collider, center));
    collider.placement_ = Collider::Placement::Static;
  }
  object.setWorldTransform(world);
  object.setInterpolationWorldTransform(world);
  AddToBullet(object);
  Stir(collider);  // meets what it was placed on
}

void PhysicsWorld::Detach(Collider& collider) {
  switch (collider.placement_) {
    case Collider::Placement::None:
      return;
    case Collider::Placement::Compound: {
      Rigidbody& body = *collider.body_;
      body.compound_->removeChildShape(collider.shape_.get());
      std::erase(body.colliders_, &collider);
      BodyPartsChanged(body);
      break;
    }
    case Collider::Placement::Follower:
      std::erase(collider.body_->colliders_, &collider);
      if (collider.object_->getUserIndex3() == kKinematicListed)
        std::erase(kinematicAwake_, collider.object_.get());
      [[fallthrough]];
    case Collider::Placement::Static:
      Remove(collider.object_);
      if (collider.stirSlot_ >= 0) stirred_[static_cast<std::size_t>(collider.stirSlot_)] = nullptr;
      collider.stirSlot_ = -1;
      break;
  }
  collider.placement_ = Collider::Placement::None;
  collider.body_ = nullptr;
}

void PhysicsWorld::Refresh(Collider& collider) {
  ColliderSlot& slot = colliders_[static_cast<std::size_t>(collider.slot_)];
  Rigidbody* body = FindBody(collider);
  const bool moving = body && !body->isKinematic_;
  const glm::vec3 scale = collider.transform().lossyScale();
  if (collider.placement_ == Collider::Placement::None || body != collider.body_ ||
      scale != collider.builtScale_ || moving != collider.builtForMovingBody_) {
    // Reparented, rescaled, or its body changed: place it anew.
    Detach(collider);
    Place(collider);
  } else if (body) {
    const Pose local = RelativePose(collider, collider.shapeCenter(), *body);
    if (local.position != collider.localPosition_ || local.rotation != collider.localRotation_) {
      collider.localPosition_ = local.position;
      collider.localRotation_ = local.rotation;
      if (collider.placement_ == Collider::Placement::Compound) {
        body->compound_->updateChildTransform(ChildIndex(*body->compound_, collider.shape_.get()),
                                              ToBt(local));
        BodyPartsChanged(*body);  // its contacts were found for the part where it was
      } else {
        const btTransform world = body->body_->getWorldTransform() * ToBt(local);
        collider.object_->setWorldTransform(world);
        collider.object_->setInterpolationWorldTransform(world);
        dynamics_->updateSingleAabb(collider.object_.get());
        Stir(collider);
      }
    }
  } else {
    const btTransform world = ToBt(ShapeWorldPose(collider, collider.shapeCenter()));
    collider.object_->setWorldTransform(world);
    collider.object_->setInterpolationWorldTransform(world);
    dynamics_->updateSingleAabb(collider.object_.get());
    Stir(collider);
  }
  slot.stamp = collider.transform().changeStamp();
}

void PhysicsWorld::BodyPartsChanged(Rigidbody& body) {
  LayerMask bits = 0, touches = 0;
  for (const Collider* c : body.colliders_) {
    if (c->placement_ != Collider::Placement::Compound) continue;
    bits |= Layers::Bit(c->layer_);
    touches |= matrix_.Row(c->layer_);
  }
  const bool layersChanged = bits != body.layerBits_ || touches != body.layerMask_;
  body.layerBits_ = bits;
  body.layerMask_ = touches;
  MarkMassDirty(body);
  if (!body.inWorld_) return;
  if (layersChanged) {
    ReAdd(*body.body_);
  } else {
    // Drop cached contacts of the old parts; Bullet rebuilds them in the next step, which the
    // body must take part in even if it slept.
    broadphase_->getOverlappingPairCache()->cleanProxyFromPairs(body.body_->getBroadphaseHandle(),
                                                                dispatcher_.get());
    dynamics_->updateSingleAabb(body.body_.get());
    Wake(body);
  }
}

void PhysicsWorld::MarkMassDirty(Rigidbody& body) {
  if (body.massDirty_ || body.physics_ != this) return;
  body.massDirty_ = true;
  massDirty_.push_back(&body);
}

void PhysicsWorld::UpdateMass(Rigidbody& body) {
  body.massDirty_ = false;
  btRigidBody& rb = *body.body_;
  const int flags = rb.getCollisionFlags();
  if (body.isKinematic_) {
    rb.setMassProps(0, btVector3(0, 0, 0));
  } else {
    const btCompoundShape& compound = *body.compound_;
    const btScalar mass = body.mass_;
    btVector3 inertia(0, 0, 0);
    if (compound.getNumChildShapes() == 1) {
      // One part: its exact inertia moved to the body's origin (parallel axes).
      compound.getChildShape(0)->calculateLocalInertia(mass, inertia);
      const btVector3 d = compound.getChildTransform(0).getOrigin();
      inertia += mass * btVector3(d.y() * d.y() + d.z() * d.z(), d.x() * d.x() + d.z() * d.z(),
                                  d.x() * d.x() + d.y() * d.y());
    } else if (compound.getNumChildShapes() > 1) {
      compound.calculateLocalInertia(mass, inertia);  // Bullet's box estimate of the whole
    }
    for (int i = 0; i < 3; ++i) {
      if (!(inertia[i] > 0)) inertia[i] = btScalar(0.1) * mass;  // no volume: a half-metre ball
    }
    rb.setMassProps(mass, inertia);
  }
  rb.setCollisionFlags(flags);  // setMassProps marks massless bodies static; kinematic ones are not
  rb.setLinearFactor(LinearFactor(body.constraints_));
  rb.setAngularFactor(AngularFactor(body.constraints_));
  rb.updateInertiaTensor();
}

void PhysicsWorld::ReAdd(btCollisionObject& object) {
  auto& rb = static_cast<btRigidBody&>(object);
  dynamics_->removeRigidBody(&rb);
  AddToBullet(rb);
  // Its pairs are new: the next step must look at them, or the trigger pairs they end would stay.
  if (object.getUserIndex() & kBodyObject) {
    Wake(*static_cast<Rigidbody*>(object.getUserPointer()));
  } else {
    Stir(*static_cast<Collider*>(object.getUserPointer()));
  }
}

void PhysicsWorld::Wake(Rigidbody& body) {
  body.body_->activate(true);  // forced: kinematic bodies too
  if (body.isKinematic_) NoteKinematicAwake(*body.body_);
  NoteAwake(body);
}

void PhysicsWorld::AddToBullet(btRigidBody& object) {
  dynamics_->addRigidBody(&object);  // appends it to Bullet's body list

  if (object.getUserIndex3() == kKinematicParked) object.setUserIndex3(0);
}

void PhysicsWorld::NoteKinematicAwake(btRigidBody& object) {
  if (object.getUserIndex3() == kKinematicListed) return;
  if (object.getUserIndex3() == kKinematicParked) static_cast<Dynamics&>(*dynamics_).Unpark(object);
  object.setUserIndex3(kKinematicListed);
  kinematicAwake_.push_back(&object);
}

void PhysicsWorld::UpdateAwakeBounds() {
  for (Rigidbody* body : awake_) {
    if (body->inWorld_ && body->body_->isActive()) dynamics_->updateSingleAabb(body->body_.get());
  }
  for (btRigidBody* object : kinematicAwake_) dynamics_->updateSingleAabb(object);
  for (Collider* c : stirred_) {
    if (c) dynamics_->updateSingleAabb(c->object_.get());
  }
}

void PhysicsWorld::SaveKinematicMotion(float dt) {
  // Bullet lets a kinematic object sleep once it has been still long enough; it leaves the list,
  // and Bullet's own, until it is woken.
  bool parked = false;
  for (std::size_t i = 0; i < kinematicAwake_.size();) {
    btRigidBody& object = *kinematicAwake_[i];
    const bool kinematic = object.isKinematicObject();
    if (!kinematic || object.getActivationState() == ISLAND_SLEEPING) {
      object.setUserIndex3(kinematic ? kKinematicParked : 0);
      parked = parked || kinematic;
      kinematicAwake_[i] = kinematicAwake_.back();
      kinematicAwake_.pop_back();
      continue;
    }
    object.saveKinematicState(dt);
    ++i;
  }
  if (parked) static_cast<Dynamics&>(*dynamics_).DropParked();
}

void PhysicsWorld::NoteAwake(Rigidbody& body) {
  if (body.listedAwake_) return;
  body.listedAwake_ = true;
  awake_.push_back(&body);
}

void PhysicsWorld::QueueMove(Rigidbody& body) {
  moves_.push_back(&body);
}

void PhysicsWorld::Stir(Collider& collider) {
  btRigidBody& object = *collider.object_;
  if (!object.isStaticObject()) {
    object.activate(true);  // a kinematic part: it sleeps again once still, as its body does
    NoteKinematicAwake(object);
    return;
  }
  // Bullet never wakes static objects; this one takes part in the next step only (see Settle).
  object.forceActivationState(ACTIVE_TAG);
  if (collider.stirSlot_ >= 0) return;
  collider.stirSlot_ = static_cast<int>(stirred_.size());
  stirred_.push_back(&collider);
}

void PhysicsWorld::Settle() {
  for (Collider* c : stirred_) {
    if (!c) continue;
    c->stirSlot_ = -1;
    c->object_->forceActivationState(ISLAND_SLEEPING);
  }
  stirred_.clear();
}

void PhysicsWorld::MoveFollowers(Rigidbody& body, bool teleport) {
  const btTransform& pose = body.body_->getWorldTransform();
  for (Collider* c : body.colliders_) {
    if (c->placement_ != Collider::Placement::Follower) continue;
    const btTransform world = pose * ToBt(Pose{c->localPosition_, c->localRotation_});
    c->object_->setWorldTransform(world);
    // Without a teleport, Bullet derives a kinematic part's sweep velocity from the old pose.
    if (teleport) c->object_->setInterpolationWorldTransform(world);
    dynamics_->updateSingleAabb(c->object_.get());
    Stir(*c);
  }
}

void PhysicsWorld::TeleportBody(Rigidbody& body) {
  btRigidBody& rb = *body.body_;
  const Pose pose{body.transform().position(), body.transform().rotation()};
  const btTransform world = ToBt(pose);
  rb.setWorldTransform(world);
  rb.setInterpolationWorldTransform(world);
  Wake(body);
  if (body.inWorld_) dynamics_->updateSingleAabb(&rb);
  body.stamp_ = body.transform().changeStamp();
  body.writtenPosition_ = pose.position;
  body.writtenRotation_ = pose.rotation;
  MoveFollowers(body, true);
}

void PhysicsWorld::ApplyMove(Rigidbody& body) {
  btRigidBody& rb = *body.body_;
  btTransform world = rb.getWorldTransform();
  if (body.hasMovePosition_) world.setOrigin(ToBt(body.movePosition_));
  if (body.hasMoveRotation_) world.setRotation(ToBt(body.moveRotation_));
  body.hasMovePosition_ = body.hasMoveRotation_ = false;
  rb.setWorldTransform(world);
  if (!body.isKinematic_) rb.setInterpolationWorldTransform(world);
  Wake(body);
  if (body.inWorld_) dynamics_->updateSingleAabb(&rb);
  const Pose pose = physics::detail::ToPose(world);
  body.transform().SetPositionAndRotation(pose.position, pose.rotation);
  body.stamp_ = body.transform().changeStamp();
  body.writtenPosition_ = pose.position;
  body.writtenRotation_ = pose.rotation;
  MoveFollowers(body, !body.isKinematic_);
}

// ---- leaving in a batch ------------------------------------------------------------------------

void PhysicsWorld::PrefetchLeaving(const btRigidBody* object) {
  if (object) static_cast<const ListedBody*>(object)->PrefetchUserData();
}

void PhysicsWorld::PrefetchLeaving(const btCollisionShape* shape) {
  // Freeing a shape reads its first lines (the table of its virtual destructor, a convex
  // shape's polyhedron).
  if (shape) PrefetchLines(shape, 2 * kCacheLineBytes);
}

void PhysicsWorld::BeginDestroyBatch() {
  batching_ = true;
}

void PhysicsWorld::EndDestroyBatch() {
  batching_ = false;
  FinishLeaving();
}

void PhysicsWorld::Remove(std::unique_ptr<btRigidBody>& object) {
  if (!batching_) {
    dynamics_->removeRigidBody(object.get());
    object.reset();
    return;
  }
  // It stays in Bullet until the batch ends, with nothing left that leads to its owner.
  btRigidBody* leaving = object.release();
  leaving->setUserIndex(kLeavingObject);
  leaving->setUserPointer(leaving_);
  leaving_ = leaving;
  ++leavingCount_;
}

void PhysicsWorld::FinishLeaving() {
  if (!leaving_) return;
  if (leavingCount_ >= kBulkLeaving && leavingCount_ * 4 >= dynamics_->getNumCollisionObjects()) {
    DropLeavingAtOnce();
  } else {
    for (btRigidBody* object = leaving_; object;) {
      auto* next = static_cast<btRigidBody*>(object->getUserPointer());
      dynamics_->removeRigidBody(object);
      delete object;
      object = next;
    }
  }
  leaving_ = nullptr;
  leavingCount_ = 0;
}

namespace {

// How many nodes ahead ClearTree asks for the node it will read.
constexpr int kFetchNodeAhead = 8;

void ClearTree(btDbvt& tree, btAlignedObjectArray<btDbvtNode*>& nodes) {
  // Bullet's own clear recurses from the root: one miss after another once a large tree has left
  // the caches. Going breadth first through a list lets each node be fetched some steps before it
  // is read (its children, and the word before it where the aligned allocation keeps what to
  // free); a node is freed as soon as its children are listed.
  nodes.resize(0);
  if (tree.m_root) nodes.push_back(tree.m_root);
  for (int i = 0; i < nodes.size(); ++i) {
    if (i + kFetchNodeAhead < nodes.size()) {
      btDbvtNode* ahead = nodes[i + kFetchNodeAhead];
      __builtin_prefetch(reinterpret_cast<char*>(ahead) - sizeof(void*));
      __builtin_prefetch(&ahead->childs[1]);
    }
    btDbvtNode* node = nodes[i];
    if (node->isinternal()) {
      nodes.push_back(node->childs[0]);
      nodes.push_back(node->childs[1]);
    }
    btAlignedFree(node);
  }
  nodes.resize(0);
  btAlignedFree(tree.m_free);
  tree.m_root = nullptr;
  tree.m_free = nullptr;
  tree.m_lkhd = -1;
  tree.m_leaves = 0;
  tree.m_opath = 0;
  tree.m_stkStack.clear();
}

}  // namespace

void PhysicsWorld::DropLeavingAtOnce() {
  // Their pairs first: the dispatcher frees the pairs' contact algorithms, PairWatch passes them.
  struct LeavingPairs final : btOverlapCallback {
    bool processOverlap(btBroadphasePair& pair) override {
      return IsLeaving(*pair.m_pProxy0) || IsLeaving(*pair.m_pProxy1);
    }
  } leavingPairs;
  broadphase_->getOverlappingPairCache()->processAllOverlappingPairs(&leavingPairs, dispatcher_.get());
  // Bullet's lists keep what stays; the leaving objects and their proxies are freed on the way.
  static_cast<Dynamics&>(*dynamics_).KeepStaying();
  // The trees are built again from the leaves that stay, each in the tree and stage it was in,
  // with the bounds it had there.
  btDbvtBroadphase& broadphase = *broadphase_;
  const btCollisionObjectArray& staying = dynamics_->getCollisionObjectArray();
  btAlignedObjectArray<btDbvtVolume>& volumes = scratch_->volumes;
  volumes.resize(0);
  for (int i = 0; i < staying.size(); ++i) {
    volumes.push_back(static_cast<btDbvtProxy*>(staying[i]->getBroadphaseHandle())->leaf->volume);
  }
  for (btDbvt& tree : broadphase.m_sets) ClearTree(tree, scratch_->nodes);
  for (btDbvtProxy*& list : broadphase.m_stageRoots) list = nullptr;
  for (int i = 0; i < staying.size(); ++i) {
    auto* proxy = static_cast<btDbvtProxy*>(staying[i]->getBroadphaseHandle());
    const bool still = proxy->stage == btDbvtBroadphase::STAGECOUNT;
    proxy->leaf = broadphase.m_sets[still ? 1 : 0].insert(volumes[i], proxy);
    btDbvtProxy*& list = broadphase.m_stageRoots[proxy->stage];
    proxy->links[0] = nullptr;
    proxy->links[1] = list;
    if (list) list->links[0] = proxy;
    list = proxy;
  }
  volumes.resize(0);
  broadphase.m_needcleanup = true;
  RebalanceBroadphase();
}

// ---- the step ----------------------------------------------------------------------------------

void PhysicsWorld::RebalanceBroadphase() {
  broadphase_->optimize();
  stillLeavesAtRebalance_ = broadphase_->m_sets[1].m_leaves;
}

// Objects that stop moving go over into the tree of still ones one by one, in the order they
// settle, which builds it deep: a map's things all settle within a few seconds of its loading
// (or of a hidden part appearing). When such a wave is over and it brought a good share of the
// tree, the trees are rebuilt once.
void PhysicsWorld::RebalanceWhenSettled() {
  const int still = broadphase_->m_sets[1].m_leaves;
  stillLeavesAtRebalance_ = std::min(stillLeavesAtRebalance_, still);
  if (still != stillLeavesLastStep_) {
    stillLeavesLastStep_ = still;
    return;  // the wave goes on
  }
  const int arrived = still - stillLeavesAtRebalance_;
  if (arrived >= kRebalanceAfterArrivals && arrived * 4 >= still) RebalanceBroadphase();
}

void PhysicsWorld::SyncTransforms() {
  // Only the transforms that changed; walked by index, as ApplyMove's writes append to the list.
  const std::vector<Transform*>& changed = changes_.changed();
  // Bodies first: a moved child collider is placed relative to its body's new pose.
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (!changed[i]) continue;
    for (const auto& component : changed[i]->sceneObject().components()) {
      auto* body = dynamic_cast<Rigidbody*>(component.get());
      if (body && body->physics_ == this && changed[i]->changeStamp() != body->stamp_) TeleportBody(*body);
    }
  }
  for (std::size_t i = 0; i < moves_.size(); ++i) ApplyMove(*moves_[i]);
  moves_.clear();
  for (std::size_t i = 0; i < changed.size(); ++i) {
    if (!changed[i]) continue;
    for (const auto& component : changed[i]->sceneObject().components()) {
      auto* collider = dynamic_cast<Collider*>(component.get());
      if (collider && collider->physics_ == this &&
          changed[i]->changeStamp() != colliders_[static_cast<std::size_t>(collider->slot_)].stamp) {
        Refresh(*collider);
      }
    }
  }
  changes_.Clear();
  for (Rigidbody* body : massDirty_) UpdateMass(*body);
  massDirty_.clear();
}

void PhysicsWorld::ApplyDrag(float dt) {
  for (Rigidbody* body : awake_) {
    if (body->isKinematic_ || !body->inWorld_ || !body->body_->isActive()) continue;
    btRigidBody& rb = *body->body_;
    if (body->drag_ > 0) rb.setLinearVelocity(rb.getLinearVelocity() / (1.0f + body->drag_ * dt));
    if (body->angularDrag_ > 0)
      rb.setAngularVelocity(rb.getAngularVelocity() / (1.0f + body->angularDrag_ * dt));
    // Torques of this step act after drag, as forces do inside Bullet's step.
    if (body->pendingSpin_ != glm::vec3(0.0f)) {
      rb.setAngularVelocity(rb.getAngularVelocity() + ToBt(body->pendingSpin_));
      body->pendingSpin_ = glm::vec3(0.0f);
    }
  }
}

void PhysicsWorld::PhysicsStep() {
  const auto dt = static_cast<float>(world_.time().fixedDeltaTime());
  if (!(dt > 0)) return;
  FinishLeaving();  // a batch left open must not reach the step
  SyncTransforms();
  ApplyDrag(dt);
  dynamics_->stepSimulation(dt, 1, dt);  // trigger pairs reach the tracker during it
  RebalanceWhenSettled();
  // The bodies awake after the step are those Bullet reported (BodyMotion).
  for (Rigidbody* body : awake_) body->listedAwake_ = false;
  awake_.swap(stepAwake_);
  stepAwake_.clear();
  for (Rigidbody* body : awake_) body->listedAwake_ = true;
  Settle();
  static_cast<Dispatcher&>(*dispatcher_).ForgetRestingTriggerPairs(*broadphase_->getOverlappingPairCache());
  WriteBack();
  changes_.Clear();  // only our own writes since SyncTransforms, already recorded
  triggers_.Deliver();
}

void PhysicsWorld::WriteBack() {
  moved_.clear();
  for (Rigidbody* body : awake_) {
    if (body->isKinematic_ || !body->inWorld_) continue;
    const btTransform& world = body->body_->getWorldTransform();
    const glm::vec3 position = ToGlm(world.getOrigin());
    const glm::quat rotation = ToGlm(world.getRotation());
    if (position == body->writtenPosition_ && rotation == body->writtenRotation_) continue;
    body->writtenPosition_ = position;
    body->writtenRotation_ = rotation;
    body->transform().SetPositionAndRotation(position, rotation);
    moved_.push_back(body);
  }
  // After every write, so that no later write moves a recorded transform again.
  for (Rigidbody* body : moved_) {
    body->stamp_ = body->transform().changeStamp();
    for (const Collider* c : body->colliders_) {
      colliders_[static_cast<std::size_t>(c->slot_)].stamp = c->transform().changeStamp();
    }
    MoveFollowers(*body, true);
    // Bullet refreshes bounds before its next step; queries until then need the new ones.
    dynamics_->updateSingleAabb(body->body_.get());
  }
}

bool PhysicsWorld::NeedPair(const btCollisionObject& a, const btCollisionObject& b) const {
  const int kindA = a.getUserIndex(), kindB = b.getUserIndex();
  if ((kindA | kindB) & kLeavingObject) return false;
  if ((kindA & kFixedObject) && (kindB & kFixedObject)) return false;  // neither can move the other
  if (a.getUserIndex2() != 0 && a.getUserIndex2() == b.getUserIndex2()) return false;  // one body
  LayerMask bitsA = 0, touchesA = 0, bitsB = 0, touchesB = 0;
  LayersOf(a, bitsA, touchesA);
  LayersOf(b, bitsB, touchesB);
  return (bitsA & touchesB) != 0;  // the matrix is symmetric, so this is the test both ways
}

void PhysicsWorld::LayersOf(const btCollisionObject& object, LayerMask& bits, LayerMask& touches) const {
  if (object.getUserIndex() & kBodyObject) {
    const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
    bits = body->layerBits_;
    touches = body->layerMask_;
  } else {
    const auto* collider = static_cast<const Collider*>(object.getUserPointer());
    bits = Layers::Bit(collider->layer_);
    touches = matrix_.Row(collider->layer_);
  }
}

bool PhysicsWorld::ChildShapesMayTouch(const btCollisionShape* a, const btCollisionShape* b) {
  const auto* ca = a ? static_cast<const Collider*>(a->getUserPointer()) : nullptr;
  const auto* cb = b ? static_cast<const Collider*>(b->getUserPointer()) : nullptr;
  if (!ca || !cb || !ca->physics_) return true;  // a whole compound: its children are asked next
  return ca->physics_->matrix_.Collides(ca->layer_, cb->layer_);
}

Collider* PhysicsWorld::ColliderOf(const btCollisionObject& object, int childIndex) {
  if (!(object.getUserIndex() & kBodyObject)) return static_cast<Collider*>(object.getUserPointer());
  const auto* body = static_cast<const Rigidbody*>(object.getUserPointer());
  if (childIndex < 0 || childIndex >= body->compound_->getNumChildShapes()) return nullptr;
  return static_cast<Collider*>(body->compound_->getChildShape(childIndex)->getUserPointer());
}

template <class Visit>
void PhysicsWorld::ForEachPart(const btCollisionObject& object, Visit&& visit) {
  if (object.getUserIndex() & kBodyObject) {
    for (Collider* c : static_cast<const Rigidbody*>(object.getUserPointer())->colliders_) {
      if (c->placement_ == Collider::Placement::Compound) visit(*c);
    }
  } else {
    visit(*static_cast<Collider*>(object.getUserPointer()));
  }
}

void PhysicsWorld::ExamineTriggerPair(const btCollisionObject& a, const btCollisionObject& b,
                                      btCollisionAlgorithm* algorithm) {
  // Every collider pair of the two is looked at; those whose surfaces meet are inside.
  ForEachPart(a, [&](const Collider& ca) {
    ForEachPart(b, [&](const Collider& cb) {
      if (ca.isTrigger_ || cb.isTrigger_) triggers_.Examined(ca, cb);
    });
  });
  if (!algorithm) return;
  btManifoldArray& manifolds = scratch_->manifolds;
  manifolds.resize(0);
  algorithm->getAllContactManifolds(manifolds);
  for (int m = 0; m < manifolds.size(); ++m) {
    const btPersistentManifold& manifold = *manifolds[m];
    // Bullet keeps points a little apart too; overlap means the surfaces meet.
    for (int p = 0; p < manifold.getNumContacts(); ++p) {
      const btManifoldPoint& point = manifold.getContactPoint(p);
      if (point.getDistance() > 0) continue;
      // For a compound side the point's index names the child shape.
      Collider* ca = ColliderOf(*manifold.getBody0(), point.m_index0);
      Collider* cb = ColliderOf(*manifold.getBody1(), point.m_index1);
      if (ca && cb && (ca->isTrigger_ || cb->isTrigger_)) triggers_.AddOverlap(*ca, *cb);
    }
  }
}

// ---- queries -----------------------------------------------------------------------------------

struct PhysicsWorld::OverlapQuery {
  const QueryVolume& volume;
  Collider** results;
  int capacity;
  LayerMask mask;
  bool includeTriggers;
  int count = 0;
};

void PhysicsWorld::OverlapObject(const btCollisionObject& object, OverlapQuery& query) const {
  if (IsLeaving(object)) return;
  const auto accepts = [&query](const Collider& c) {
    return (Layers::Bit(c.layer_) & query.mask) && (query.includeTriggers || !c.isTrigger_);
  };
  if (object.getUserIndex() & kBodyObject) {
    const auto& body = *static_cast<const Rigidbody*>(object.getUserPointer());
    if (!(body.layerBits_ & query.mask)) return;
    const btCompoundShape& compound = *body.compound_;
    for (int i = 0; i < compound.getNumChildShapes() && query.count < query.capacity; ++i) {
      const btCollisionShape& shape = *compound.getChildShape(i);
      auto* collider = static_cast<Collider*>(shape.getUserPointer());
      if (!accepts(*collider)) continue;
      const btTransform world = object.getWorldTransform() * compound.getChildTransform(i);
      if (physics::detail::ShapeOverlaps(shape, world, query.volume)) query.results[query.count++] = collider;
    }
    return;
  }
  auto* collider = static_cast<Collider*>(object.getUserPointer());
  if (accepts(*collider) &&
      physics::detail::ShapeOverlaps(*collider->shape_, object.getWorldTransform(), query.volume)) {
    query.results[query.count++] = collider;
  }
}

int PhysicsWorld::Overlap(const QueryVolume& volume, Collider** results, int capacity, LayerMask mask,
                          bool includeTriggers) const {
  if (!results || capacity <= 0 || mask == 0) return 0;
  OverlapQuery query{volume, results, capacity, mask, includeTriggers};
  const btVector3 extent = volume.kind == QueryVolume::Kind::Box
                               ? volume.halfExtents
                               : btVector3(volume.radius, volume.radius, volume.radius);
  struct Visitor final : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    Visitor(const PhysicsWorld& w, OverlapQuery& q) : world(w), query(q) {}
    void Process(const btDbvtNode* leaf) override {
      if (query.count >= query.capacity) return;
      const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
      world.OverlapObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject), query);
    }
    const PhysicsWorld& world;
    OverlapQuery& query;
  } visitor(*this, query);
  const btDbvtVolume bounds = btDbvtVolume::FromMM(volume.center - extent, volume.center + extent);
  for (const btDbvt& tree : broadphase_->m_sets) {
    if (query.count >= capacity) break;
    tree.collideTVNoStackAlloc(tree.m_root, bounds, scratch_->stack, visitor);
  }
  return query.count;
}

int PhysicsWorld::OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents, Collider** results,
                             int capacity, LayerMask mask, bool includeTriggers) const {
  QueryVolume volume;
  volume.kind = QueryVolume::Kind::Box;
  volume.center = ToBt(center);
  volume.halfExtents = ToBt(glm::abs(halfExtents));
  return Overlap(volume, results, capacity, mask, includeTriggers);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, Collider** results, int capacity,
                                LayerMask mask, bool includeTriggers) const {
  QueryVolume volume;
  volume.kind = QueryVolume::Kind::Sphere;
  volume.center = ToBt(center);
  volume.radius = std::fabs(radius);
  return Overlap(volume, results, capacity, mask, includeTriggers);
}

struct PhysicsWorld::RayQuery final : btCollisionWorld::RayResultCallback {
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // Bullet only reports hits nearer than the nearest so far.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    best = current;
    normal = normalInWorldSpace ? result.m_hitNormalLocal : currentPose.getBasis() * result.m_hitNormalLocal;
    return m_closestHitFraction;
  }
  btTransform from, to;
  LayerMask mask = 0;
  bool includeTriggers = true;
  Collider* current = nullptr;  // the collider being tested
  btTransform currentPose;
  Collider* best = nullptr;
  btVector3 normal{0, 0, 0};
};

void PhysicsWorld::RayObject(const btCollisionObject& object, RayQuery& query) const {
  if (IsLeaving(object)) return;
  const auto accepts = [&query](const Collider& c) {
    return (Layers::Bit(c.layer_) & query.mask) && (query.includeTriggers || !c.isTrigger_);
  };
  auto& target = const_cast<btCollisionObject&>(object);  // Bullet's signature; nothing is changed
  if (object.getUserIndex() & kBodyObject) {
    const auto& body = *static_cast<const Rigidbody*>(object.getUserPointer());
    if (!(body.layerBits_ & query.mask)) return;
    const btCompoundShape& compound = *body.compound_;
    // Child by child, so each hit is known to belong to its collider.
    for (int i = 0; i < compound.getNumChildShapes(); ++i) {
      const btCollisionShape* shape = compound.getChildShape(i);
      auto* collider = static_cast<Collider*>(shape->getUserPointer());
      if (!accepts(*collider)) continue;
      query.current = collider;
      query.currentPose = object.getWorldTransform() * compound.getChildTransform(i);
      btCollisionWorld::rayTestSingle(query.from, query.to, &target, shape, query.currentPose, query);
    }
    return;
  }
  auto* collider = static_cast<Collider*>(object.getUserPointer());
  if (!accepts(*collider)) return;
  query.current = collider;
  query.currentPose = object.getWorldTransform();
  btCollisionWorld::rayTestSingle(query.from, query.to, &target, collider->shape_.get(), query.currentPose,
                                  query);
}

bool PhysicsWorld::Raycast(const glm::vec3& origin, const glm::vec3& direction, RaycastHit& hit,
                           float maxDistance, LayerMask mask, bool includeTriggers) const {
  const float length = glm::length(direction);
  if (!(length > 0) || !std::isfinite(length) || !(maxDistance > 0) || mask == 0 || colliders_.empty())
    return false;
  const btVector3 from = ToBt(origin);
  const btVector3 dir = ToBt(direction / length);

  // Clip the ray to the bounds of everything in the world: an endless ray then has an end.
  btVector3 worldMin, worldMax;
  broadphase_->getBroadphaseAabb(worldMin, worldMax);
  btScalar enter = 0, leave = maxDistance;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(dir[i]) < SIMD_EPSILON) {
      if (from[i] < worldMin[i] || from[i] > worldMax[i]) return false;
      continue;
    }
    btScalar t0 = (worldMin[i] - from[i]) / dir[i];
    btScalar t1 = (worldMax[i] - from[i]) / dir[i];
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return false;
  }
  // A little past the bounds, so surfaces lying on them are still struck.
  const btScalar reach = std::min<btScalar>(maxDistance, leave + btScalar(0.01));
  const btVector3 to = from + dir * reach;

  RayQuery query;
  query.from = btTransform(btQuaternion::getIdentity(), from);
  query.to = btTransform(btQuaternion::getIdentity(), to);
  query.mask = mask;
  query.includeTriggers = includeTriggers;
  // GJK casting finds convex surfaces to about a millimetre (the default sub-simplex cast, a centimetre).
  query.m_flags = btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;

  struct Visitor final : btDbvt::ICollide {
    using btDbvt::ICollide::Process;
    Visitor(const PhysicsWorld& w, RayQuery& q) : world(w), query(q) {}
    void Process(const btDbvtNode* leaf) override {
      const auto* proxy = static_cast<const btBroadphaseProxy*>(leaf->data);
      world.RayObject(*static_cast<const btCollisionObject*>(proxy->m_clientObject), query);
    }
    const PhysicsWorld& world;
    RayQuery& query;
  } visitor(*this, query);
  btVector3 inverse;
  unsigned int signs[3];
  for (int i = 0; i < 3; ++i) {
    inverse[i] = dir[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / dir[i];
    signs[i] = inverse[i] < 0 ? 1u : 0u;
  }
  const btVector3 zero(0, 0, 0);
  for (const btDbvt& tree : broadphase_->m_sets) {
    tree.rayTestInternal(tree.m_root, from, to, inverse, signs, reach, zero, zero, scratch_->stack, visitor);
  }
  if (!query.best) return false;

  const btScalar distance = query.m_closestHitFraction * reach;
  btVector3 normal = query.normal.fuzzyZero() ? -dir : query.normal.normalized();
  if (normal.dot(dir) > 0) normal = -normal;  // face the ray
  hit.collider = query.best;
  hit.rigidbody = query.best->body_;
  hit.sceneObject = hit.rigidbody ? &hit.rigidbody->sceneObject() : &query.best->sceneObject();
  hit.distance = distance;
  hit.point = ToGlm(from + dir * distance);
  hit.normal = ToGlm(normal);
  return true;
}

// ---- debug drawing -----------------------------------------------------------------------------

void PhysicsWorld::DebugLines(std::vector<DebugLine>& out) const {
  out.clear();
  if (!debugDraw_) return;
  debugDrawer_->SetOutput(&out);
  for (const Rigidbody* body : bodies_) {
    if (!body->inWorld_) continue;
    const btRigidBody& rb = *body->body_;
    const btVector3& color = body->isKinematic_                           ? kKinematicColor
                             : rb.getActivationState() == ISLAND_SLEEPING ? kSleepingColor
                                                                          : kDynamicColor;
    dynamics_->debugDrawObject(rb.getWorldTransform(), body->compound_, color);
  }
  for (const ColliderSlot& slot : colliders_) {
    const Collider& c = *slot.collider;
    if (!c.object_) continue;
    const btVector3& color = c.isTrigger_                                    ? kTriggerColor
                             : c.placement_ == Collider::Placement::Follower ? kKinematicColor
                                                                             : kStaticColor;
    dynamics_->debugDrawObject(c.object_->getWorldTransform(), c.shape_.get(), color);
  }
  debugDrawer_->SetOutput(nullptr);
}

}  // namespace engine
