/*
 * Tests the overlap and ray queries of the physics world: masks, capacity, triggers, exact shapes,
 * reach, and when a moved or relayered object is seen. The last tests measure heap use. For them
 * the program replaces the global operator new and delete and hooks Bullet's allocator, so both
 * paths end in one counter that runs only between setting and clearing a flag. Those tests warm
 * the world up first, because buffers may grow on first use, and stop counting before the
 * assertions, which may allocate themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <new>

#include <LinearMath/btAlignedAllocator.h>

#include "physics_fixture.h"

// Every heap allocation in this test program passes through here; the count only runs while a
// test asks for it.
namespace {
// Atomic because the replaced operators serve every thread of the program. Relaxed order is
// enough, as the flag and the totals guard no other data.
std::atomic<bool> gCounting{false};
std::atomic<long> gAllocations{0};        // every counted allocation
std::atomic<long> gBulletAllocations{0};  // those Bullet made for itself

void* CountedAllocate(std::size_t size) {
  if (gCounting.load(std::memory_order_relaxed)) gAllocations.fetch_add(1, std::memory_order_relaxed);
  // operator new must return a distinct non-null pointer even for size zero, while malloc(0) may
  // return null.
  return std::malloc(size == 0 ? 1 : size);
}
// Out of line, so the compiler does not pair a free() here with the operator new it came from.
[[gnu::noinline]] void Release(void* memory) {
  std::free(memory);
}
// Bullet allocates through its own hook, not operator new.
void* BulletAllocate(std::size_t size) {
  // A Bullet allocation raises both counters, here and in CountedAllocate, so gAllocations minus
  // gBulletAllocations leaves those made outside Bullet.
  if (gCounting.load(std::memory_order_relaxed)) gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
  return CountedAllocate(size);
}
void BulletFree(void* memory) {
  Release(memory);
}
}  // namespace

void* operator new(std::size_t size) {
  if (void* memory = CountedAllocate(size)) return memory;
  // Plain operator new may not return null, so a failed malloc has to become an exception.
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* memory = CountedAllocate(size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  Release(memory);
}
void operator delete[](void* memory) noexcept {
  Release(memory);
}
// The sized forms must be replaced together with the plain ones, since the compiler may call
// either. free does not need the size.
void operator delete(void* memory, std::size_t) noexcept {
  Release(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
  Release(memory);
}

namespace physics_test {
namespace {

using engine::Collider;
using engine::Layers;
using engine::RaycastHit;

using QueryTest = PhysicsTest;

TEST_F(QueryTest, OverlapsHonourTheMaskAndTheCapacity) {
  std::vector<Collider*> pickups;
  for (int i = 0; i < 5; ++i) {
    // Radius 0.2 at a spacing of 0.3 makes neighbours overlap, and all five lie well inside the 2
    // m query around x = 0.6.
    pickups.push_back(&Sphere(Object("Pickup", {0.3f * static_cast<float>(i), 0, 0}, nullptr, 13), 0.2f));
  }
  for (int i = 0; i < 3; ++i)
    Box(Object("Wall", {0, 0.3f * static_cast<float>(i), 0.5f}, nullptr, 12), {0.2f, 0.2f, 0.2f});
  const auto isPickup = [&](Collider* c) {
    return std::find(pickups.begin(), pickups.end(), c) != pickups.end();
  };

  Collider* found[8] = {};
  ASSERT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 2.0f, found, 8, Layers::Bit(13)), 5);
  EXPECT_TRUE(std::all_of(found, found + 5, isPickup));
  // Five pickups and three walls fill the array exactly.
  EXPECT_EQ(physics.OverlapBox({0.6f, 0, 0}, {2, 2, 2}, found, 8, Layers::Bit(12) | Layers::Bit(13)), 8);
  EXPECT_EQ(physics.OverlapBox({0.6f, 0, 0}, {2, 2, 2}, found, 8, Layers::Bit(14)), 0);

  // A full array keeps what fits and nothing is written past it.
  Collider* sentinel = reinterpret_cast<Collider*>(&found);
  // The marker is the array's own address, which no real collider can have. It is only compared
  // and never dereferenced.
  std::fill(std::begin(found), std::end(found), sentinel);
  EXPECT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 2.0f, found, 3, Layers::Bit(13)), 3);
  EXPECT_TRUE(std::all_of(found, found + 3, isPickup));
  // Guards against one collider filling several slots.
  EXPECT_NE(found[0], found[1]);
  EXPECT_TRUE(std::all_of(found + 3, found + 8, [&](Collider* c) { return c == sentinel; }));
  EXPECT_EQ(physics.OverlapSphere({0.6f, 0, 0}, 2.0f, found, 0, Layers::Bit(13)), 0);
}

TEST_F(QueryTest, OverlapsIncludeTriggersUnlessAskedNot) {
  Collider& zone = Box(Object("Zone", {0, 0, 0}));
  zone.SetIsTrigger(true);
  Collider* found[4];
  ASSERT_EQ(physics.OverlapSphere({0, 0, 0}, 0.1f, found, 4), 1);
  EXPECT_EQ(found[0], &zone);
  // The trigger flag comes after the mask, so the mask has to be spelled out to reach it.
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 0.1f, found, 4, Layers::kAll, /*includeTriggers=*/false), 0);
  EXPECT_EQ(physics.OverlapBox({0, 0, 0}, {0.1f, 0.1f, 0.1f}, found, 4, Layers::kAll, false), 0);
}

// ---- exactness -----------------------------------------------------------------------------------

enum class Query { Box, Sphere };

struct ExactCase {
  const char* name;
  Query query;
  glm::vec3 center;
  float size;  // half extent of the box query, radius of the sphere query
  bool hits;
};

// A unit cube turned 45 degrees about y at the origin: its corners reach 0.707 along x and z,
// its faces only 0.5 along the diagonals.
class ExactBoxTest : public PhysicsTest, public ::testing::WithParamInterface<ExactCase> {
 protected:
  ExactBoxTest() {
    engine::SceneObject& cube = Object("Cube", {0, 0, 0});
    cube.transform().SetRotation(engine::QuatFromEuler({0, 45, 0}));
    cube_ = &Box(cube);
  }
  Collider* cube_;
};

TEST_P(ExactBoxTest, QueriesTestTheTrueShapeNotItsBounds) {
  const ExactCase& c = GetParam();
  // Two slots for a single cube, so a collider reported twice would give a count of 2 and fail.
  Collider* found[2];
  const int count = c.query == Query::Box ? physics.OverlapBox(c.center, glm::vec3(c.size), found, 2)
                                          : physics.OverlapSphere(c.center, c.size, found, 2);
  EXPECT_EQ(count, c.hits ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExactBoxTest,
    ::testing::Values(
        // Inside the cube's bounds near their corner, but off the turned cube.
        ExactCase{"BoxInBoundsCorner", Query::Box, {0.6f, 0, 0.6f}, 0.05f, false},
        ExactCase{"SphereInBoundsCorner", Query::Sphere, {0.6f, 0, 0.6f}, 0.1f, false},
        // Just reaching the face across the diagonal (face at 0.5 along (1, 0, 1) / sqrt 2).
        ExactCase{"BoxReachingFace", Query::Box, {0.4f, 0, 0.4f}, 0.06f, true},
        ExactCase{"SphereReachingFace", Query::Sphere, {0.4f, 0, 0.4f}, 0.07f, true},
        ExactCase{"SphereShortOfFace", Query::Sphere, {0.4f, 0, 0.4f}, 0.05f, false},
        // The corner on the x axis pokes into a box placed beside it.
        ExactCase{"BoxAtCorner", Query::Box, {0.75f, 0, 0}, 0.06f, true},
        ExactCase{"BoxPastCorner", Query::Box, {0.8f, 0, 0}, 0.06f, false}),
    CaseName<ExactCase>);

TEST_F(QueryTest, RoundShapesAreTestedExactly) {
  Sphere(Object("Ball", {0, 0, 0}), 1.0f);
  Object("Pill", {5, 0, 0}).AddComponent<engine::CapsuleCollider>();  // y from -1 to 1, radius 0.5
  Collider* found[2];
  // Inside the ball's bounds but beyond its surface at the corner (distance 1.3).
  EXPECT_EQ(physics.OverlapBox({0.75f, 0.75f, 0.75f}, glm::vec3(0.05f), found, 2), 0);
  // The query's nearest corner is (0.5, 0.5, 0.5), 0.87 from the centre and so inside the 1 m
  // ball. In the query before it that corner was 1.21 away.
  EXPECT_EQ(physics.OverlapBox({0.55f, 0.55f, 0.55f}, glm::vec3(0.05f), found, 2), 1);
  // Beside the capsule's cap: within its bounds, 0.1 m off the rounded end.
  EXPECT_EQ(physics.OverlapBox({5.45f, 0.95f, 0}, glm::vec3(0.05f), found, 2), 0);
  EXPECT_EQ(physics.OverlapSphere({5.45f, 0.95f, 0}, 0.05f, found, 2), 0);
  // At y = 0.5 the straight side begins and the capsule is a full 0.5 wide, so the same x that
  // missed beside the cap now hits.
  EXPECT_EQ(physics.OverlapSphere({5.45f, 0.5f, 0}, 0.05f, found, 2), 1);
  EXPECT_EQ(physics.OverlapBox({5.5f, 0, 0}, glm::vec3(0.05f), found, 2), 1);
}

// ---- rays ----------------------------------------------------------------------------------------

TEST_F(QueryTest, RayReportsTheNearestHitWithinReach) {
  Box(Object("Near", {0, 0, 5}, nullptr, 8));
  Box(Object("Far", {0, 0, 10}, nullptr, 9));
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 2}, hit));  // direction need not be unit length
  EXPECT_EQ(hit.sceneObject->name(), "Near");
  // In metres, not in multiples of the direction, which has length 2 here. The near face is at 5 -
  // 0.5.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-2f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, engine::PhysicsWorld::kInfinity, Layers::Bit(9)));
  EXPECT_EQ(hit.sceneObject->name(), "Far");
  // The reach ends half a metre before the near face.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, 4.0f));
  // A shape that contains the origin is not reported, so the ray goes on to the next one.
  ASSERT_TRUE(physics.Raycast({0, 0, 5}, {0, 0, 1}, hit)) << "from inside Near";
  EXPECT_EQ(hit.sceneObject->name(), "Far");
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, -1}, hit));
  // A zero direction gives no hit rather than an error.
  EXPECT_FALSE(physics.Raycast({0, 0, 0}, {0, 0, 0}, hit));
}

TEST_F(QueryTest, EndlessRayReachesFarShapes) {
  Box(Object("Horizon", {0, 0, 20000}), {10, 10, 10});
  Box(Object("Side", {30, 0, 0}));  // keeps the world's bounds from hugging the ray
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.sceneObject->name(), "Horizon");
  // The box is 10 m deep, so its near face is 5 m before its centre. The tolerances grow with the
  // distance because floats get coarser.
  EXPECT_NEAR(hit.distance, 19995.0f, 0.5f);
  ASSERT_TRUE(physics.Raycast({0, 0, -50000}, {0, 0, 1}, hit));  // from far outside everything
  EXPECT_NEAR(hit.distance, 50000.0f + 19995.0f, 2.0f);
}

TEST_F(QueryTest, RayIncludesTriggersUnlessAskedNot) {
  Box(Object("Zone", {0, 0, 3})).SetIsTrigger(true);
  Box(Object("Wall", {0, 0, 6}));
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.sceneObject->name(), "Zone");
  ASSERT_TRUE(
      physics.Raycast({0, 0, 0}, {0, 0, 1}, hit, engine::PhysicsWorld::kInfinity, Layers::kAll, false));
  EXPECT_EQ(hit.sceneObject->name(), "Wall");
}

// A hit names the collider that was struck, but its `sceneObject` is the object holding the body.
// Without a body it is the collider's own object.
TEST_F(QueryTest, RayOnAChildColliderReportsTheBodysObject) {
  engine::SceneObject& car = Object("Car", {0, 0, 0});
  engine::Rigidbody& body = Body(car);
  body.SetIsKinematic(true);
  engine::SceneObject& bumper = Object("Bumper", {0, 0, 3}, &car);
  Collider& bumperBox = Box(bumper);
  engine::SceneObject& post = Object("Post", {3, 0, 0});
  Collider& postBox = Box(post);
  RaycastHit hit;

  ASSERT_TRUE(physics.Raycast({0, 0, 10}, {0, 0, -1}, hit));
  EXPECT_EQ(hit.collider, &bumperBox);
  EXPECT_EQ(hit.rigidbody, &body);
  EXPECT_EQ(hit.sceneObject, &car);

  ASSERT_TRUE(physics.Raycast({10, 0, 0}, {-1, 0, 0}, hit));
  EXPECT_EQ(hit.collider, &postBox);
  EXPECT_EQ(hit.rigidbody, nullptr);
  EXPECT_EQ(hit.sceneObject, &post);
}

TEST_F(QueryTest, LayerChangeTakesEffectAtOnce) {
  engine::SceneObject& crumb = Object("Crumb", {0, 0, 0}, nullptr, 13);
  Sphere(crumb, 0.2f);
  Body(crumb).SetUseGravity(false);
  engine::SceneObject& wall = Object("Wall", {0, 0, 2}, nullptr, 12);
  Box(wall);
  const engine::LayerMask pickups = Layers::Bit(13);
  const engine::LayerMask walls = Layers::Bit(12);
  Collider* found[4];
  RaycastHit hit;
  // Start values no query can return, so a callback that never ran would fail the checks.
  // seenBefore also marks whether it has run.
  int seenBefore = -1, seenAfter = -1;
  bool rayAfter = true;
  // The swallow happens inside a step, as the vacuum's FixedUpdate would do it.
  wall.AddComponent<FixedAction>([&] {
    if (seenBefore >= 0) return;
    seenBefore = physics.OverlapSphere({0, 0, 0}, 1.0f, found, 4, pickups);
    // No step or sync lies between this and the next two queries, so the new layer has to count
    // immediately.
    crumb.SetLayer(0);
    seenAfter = physics.OverlapSphere({0, 0, 0}, 1.0f, found, 4, pickups);
    // Runs from z = -5 to 5 and so passes the wall as well, which the mask leaves out.
    rayAfter = physics.Raycast({0, 0, -5}, {0, 0, 1}, hit, 10.0f, pickups);
  });
  Steps(1);
  EXPECT_EQ(seenBefore, 1);
  EXPECT_EQ(seenAfter, 0);
  EXPECT_FALSE(rayAfter);
  wall.SetLayer(13);
  EXPECT_EQ(physics.OverlapBox({0, 0, 2}, glm::vec3(0.1f), found, 4, walls), 0);
  EXPECT_EQ(physics.OverlapBox({0, 0, 2}, glm::vec3(0.1f), found, 4, pickups), 1);
}

// Covers the three ways a collider can be placed: static, on its own body, and as a child moved
// within a kinematic body. A sleeping or static object must still be picked up by SyncTransforms.
TEST_F(QueryTest, QueriesSeeGameMovesOnlyAfterSyncTransforms) {
  engine::SceneObject& wall = Object("Wall", {0, 0, 0});
  Collider& wallBox = Box(wall);
  engine::SceneObject& crate = Object("Crate", {5, 0, 0});
  Collider& crateBox = Box(crate);
  Body(crate).SetUseGravity(false);
  engine::SceneObject& cart = Object("Cart", {10, 0, 0});
  Body(cart).SetIsKinematic(true);
  engine::SceneObject& scoop = Object("Scoop", {10, 0, 2}, &cart);
  Collider& scoopBox = Box(scoop, glm::vec3(0.5f));
  scoopBox.SetIsTrigger(true);
  Steps(150);  // long enough for everything still to fall asleep

  struct Mover {
    engine::SceneObject* object;
    Collider* collider;
    glm::vec3 from, to;  // world centre of the collider's shape
  };
  const Mover movers[] = {{&wall, &wallBox, {0, 0, 0}, {0, 0, -20}},
                          {&crate, &crateBox, {5, 0, 0}, {5, 0, -20}},
                          {&scoop, &scoopBox, {10, 0, 2}, {10, 0, 5}}};
  // Setting a world position on the scoop changes its offset from the cart, which itself stays
  // put.
  for (const Mover& m : movers) m.object->transform().SetPosition(m.to);
  // Looks for the collider with an overlap and with a ray from 5 m above, and expects both to
  // agree, so the two kinds of query cannot see different states of the world.
  const auto sees = [this](const Mover& m, const glm::vec3& at) {
    Collider* found[4];
    const int count = physics.OverlapBox(at, glm::vec3(0.1f), found, 4);
    RaycastHit hit;
    const bool ray =
        physics.Raycast(at + glm::vec3(0, 5, 0), {0, -1, 0}, hit, 10.0f) && hit.collider == m.collider;
    EXPECT_EQ(count == 1 && found[0] == m.collider, ray) << m.object->name();
    return count == 1 && found[0] == m.collider;
  };
  for (const Mover& m : movers) {
    EXPECT_TRUE(sees(m, m.from)) << m.object->name() << " is still where the last step left it";
    EXPECT_FALSE(sees(m, m.to)) << m.object->name();
  }
  physics.SyncTransforms();
  for (const Mover& m : movers) {
    EXPECT_FALSE(sees(m, m.from)) << m.object->name();
    EXPECT_TRUE(sees(m, m.to)) << m.object->name() << " is found where game code put it";
  }
}

// ---- allocation ----------------------------------------------------------------------------------

TEST_F(QueryTest, QueriesAllocateNothing) {
  // Bullet does not use operator new for its own memory, so without this hook its allocations
  // would go uncounted.
  btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
  Floor(12);
  for (int i = 0; i < 200; ++i) {
    // Twenty columns by ten rows, one metre apart: x runs from -10 to 9 and z from -5 to 4.
    const auto x = static_cast<float>(i % 20) - 10.0f, z = static_cast<float>(i / 20) - 5.0f;
    Box(Object("Block", {x, 0.5f, z}, nullptr, 12), {0.5f, 1, 0.5f});
  }
  for (int i = 0; i < 30; ++i) {
    engine::SceneObject& crumb = Object("Crumb", {0.37f * static_cast<float>(i) - 5, 3, 0.5f}, nullptr, 13);
    Sphere(crumb, 0.2f);
    Body(crumb);
    engine::SceneObject& part =
        Object("Part", crumb.transform().position() + glm::vec3(0, 0.3f, 0), &crumb, 13);
    // Each crumb's body now carries two shapes, and every third part is a trigger, so the queries
    // also meet compound shapes and mixed flags.
    Box(part, glm::vec3(0.1f)).SetIsTrigger(i % 3 == 0);
  }
  auto& mesh = Object("Mesh", {0, 0, 8}, nullptr, 12).AddComponent<engine::MeshCollider>();
  mesh.SetMesh({{-5, 0, -1}, {5, 0, -1}, {5, 2, 1}, {-5, 2, 1}}, {0, 1, 2, 0, 2, 3});
  Object("Pill", {2, 1, 4}, nullptr, 13).AddComponent<engine::CapsuleCollider>();
  Steps(10);

  Collider* found[16];
  RaycastHit hit;
  long hits = 0;
  const auto queries = [&](int round) {
    // Shifts the queries through ten positions, 0 to 0.9, so that the rounds do not all repeat one
    // result.
    const float offset = 0.1f * static_cast<float>(round % 10);
    hits += physics.OverlapSphere({offset, 1, 0}, 3.0f, found, 16, Layers::kAll);
    hits += physics.OverlapSphere({offset, 3, 0}, 2.0f, found, 16, Layers::Bit(13), false);
    hits += physics.OverlapBox({offset, 1, 5}, {4, 2, 4}, found, 16, Layers::kAll);
    hits += physics.OverlapBox({offset, 1, 8}, {3, 1, 1}, found, 16, Layers::Bit(12));
    hits += physics.Raycast({offset, 5, -20}, {0, -0.2f, 1}, hit) ? 1 : 0;
    hits += physics.Raycast({offset, 1, 30}, {0, 0, -1}, hit, 100.0f, Layers::Bit(12)) ? 1 : 0;
    hits +=
        physics.Raycast({offset, 20, 0}, {0, -1, 0}, hit, engine::PhysicsWorld::kInfinity, Layers::Bit(13))
            ? 1
            : 0;
  };
  queries(0);  // the first run may size the reusable stacks

  gAllocations = 0;
  gCounting = true;
  for (int round = 0; round < 200; ++round) queries(round);
  // Cleared before the assertions, whose own strings would otherwise be counted.
  gCounting = false;

  // Bullet's share is not subtracted here: a warm query may not allocate on either side.
  EXPECT_EQ(gAllocations.load(), 0);
  EXPECT_GT(hits, 200 * 5) << "the queries must actually find things";
}

// Counts trigger calls without allocating.
class TriggerCounter : public engine::Component {
 public:
  // The fixture's TriggerRecorder builds strings and grows a list, which would spoil the
  // measurement.
  void OnTriggerEnter(engine::Collider&) override { ++entries; }
  void OnTriggerExit(engine::Collider&) override { ++exits; }
  int entries = 0;
  int exits = 0;
};

TEST_F(QueryTest, WarmStepsAllocateNothing) {
  btAlignedAllocSetCustom(&BulletAllocate, &BulletFree);
  Floor(12);
  // Still pickups, asleep and kinematic, and still triggers in holes.
  for (int i = 0; i < 300; ++i) {
    const auto x = static_cast<float>(i % 30) * 0.8f - 12.0f, z = static_cast<float>(i / 30) * 0.8f - 4.0f;
    engine::SceneObject& pickup = Object("Pickup", {x, 0.2f, z}, nullptr, 13);
    Box(pickup, glm::vec3(0.4f));
    // Even ones are kinematic and odd ones dynamic, so the suction trigger meets both kinds.
    Body(pickup, 0.6f).SetIsKinematic(i % 2 == 0);
  }
  for (int i = 0; i < 20; ++i) {
    engine::SceneObject& hole = Object("Hole", {static_cast<float>(i) * 1.5f - 15, 0.5f, 6}, nullptr, 14);
    Box(hole).SetIsTrigger(true);
  }
  // A vacuum that drives back and forth over them (through them: it ignores their layer), pulling
  // what its suction box finds.
  physics.IgnoreLayerCollision(8, 13);
  engine::SceneObject& vacuum = Object("Vacuum", {-14, 0.3f, 0}, nullptr, 8);
  Box(vacuum, {1, 0.5f, 1});
  engine::Rigidbody& body = Body(vacuum);
  // With its height frozen at 0.3 the 0.5 m tall box hovers 0.05 above the floor, and the drive
  // does not depend on friction.
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                      engine::RigidbodyConstraints::FreezePositionY);
  // Created on layer 0, not the vacuum's 8, so the ignored pair does not apply and its trigger
  // still meets the pickups.
  engine::SceneObject& suction = Object("Suction", {-14, 0.3f, 1.5f}, &vacuum);
  Box(suction, {2, 1, 2}).SetIsTrigger(true);
  auto& counter = vacuum.AddComponent<TriggerCounter>();
  Collider* found[32];
  int foundCount = 0;
  int step = 0;
  bool driving = true;
  vacuum.AddComponent<FixedAction>([&] {
    // Steps 0 to 249 drive towards +x and 250 to 499 back, about 15 m each way at 3 m/s.
    const float heading = (step / 250) % 2 == 0 ? 1.0f : -1.0f;  // 5 s one way, 5 s back
    if (driving) body.SetVelocity({3 * heading, 0, 0});
    // The search runs on every tenth step and its result is reused in between. The stored pointers
    // stay valid because no pickup is destroyed in this test.
    if (step % 10 == 0) {
      foundCount =
          physics.OverlapBox(suction.transform().position(), {1, 0.5f, 1}, found, 32, Layers::Bit(13));
    }
    for (int i = 0; i < foundCount; ++i) {
      engine::Rigidbody* pulled = found[i]->attachedRigidbody();
      if (pulled && !pulled->isKinematic()) pulled->AddForce({0, 0, -0.5f});
    }
    ++step;
  });
  Steps(1000);  // two trips there and back: every pair list and buffer at its size

  // Both counters restart together, otherwise their difference would be meaningless.
  gAllocations = 0;
  gBulletAllocations = 0;
  gCounting = true;
  Steps(1000);
  gCounting = false;
  // Bullet itself still allocates for pairs that form (compound algorithms, broadphase nodes).
  EXPECT_EQ(gAllocations.load() - gBulletAllocations.load(), 0)
      << "Bullet's own: " << gBulletAllocations.load();
  // Guards against an empty success: without trigger traffic the zero above would prove little.
  EXPECT_GT(counter.entries, 100) << "the suction box must meet pickups, or the test shows nothing";
  EXPECT_GT(counter.exits, 100);

  // Once everything rests, a step allocates nothing at all.
  driving = false;
  // The callback no longer sets a velocity, so the vacuum has to be stopped here once. The steps
  // that follow let contacts settle before counting resumes.
  body.SetVelocity(glm::vec3(0));
  Steps(300);
  gAllocations = 0;
  gCounting = true;
  Steps(500);
  gCounting = false;
  // The full count this time, Bullet included, because no new pairs should form at rest.
  EXPECT_EQ(gAllocations.load(), 0);
}

}  // namespace
}  // namespace physics_test
