/*
 * Checks which rigidbody a collider belongs to, when its shape is rebuilt, and what stays in the
 * physics world after parts are disabled or destroyed. The tests build a small scene with the
 * fixture's helpers, change it, and then mostly ask the physics world through Touches, so they
 * judge the simulated shape and not just the component's stored values. Some changes are probed at
 * once and others after a step, and that difference is part of what is tested. Parameterised
 * suites run one scenario over several shapes, child changes or body kinds. The last test builds
 * its own world, because the fixture adds physics before any object exists.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/component_types.h"
#include "engine/physics/register.h"
#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::Collider;
using engine::Rigidbody;

using ColliderTest = PhysicsTest;

// Whether a small probe sphere at `point` meets `collider`.
bool Touches(const engine::PhysicsWorld& physics, const glm::vec3& point, const Collider& collider) {
  // Room for sixteen results. A collider beyond that would be reported as not touched, so scenes
  // probed here should keep fewer shapes around one point. The search stops at `count` because the
  // slots after it are never written.
  Collider* found[16];
  const int count = physics.OverlapSphere(point, 0.01f, found, 16);
  return std::find(found, found + count, &collider) != found + count;
}

// The hierarchy nests one body inside another: Bumper has no body and falls to Car, while Hitch
// sits below Trailer, whose own body is nearer than Car's.
TEST_F(ColliderTest, CollidersBelongToTheNearestBodyAbove) {
  engine::SceneObject& car = Object("Car", {0, 0, 0});
  Rigidbody& carBody = Body(car);
  Collider& hull = Box(car);
  engine::SceneObject& bumper = Object("Bumper", {0, 0, 2}, &car);
  Collider& bumperBox = Box(bumper);
  engine::SceneObject& trailer = Object("Trailer", {0, 0, -3}, &car);
  Rigidbody& trailerBody = Body(trailer);
  engine::SceneObject& hitch = Object("Hitch", {0, 0, -4}, &trailer);
  Collider& hitchBox = Box(hitch);
  engine::SceneObject& cone = Object("Cone", {5, 0, 0});
  Collider& coneBox = Box(cone);

  EXPECT_EQ(hull.attachedRigidbody(), &carBody);
  EXPECT_EQ(bumperBox.attachedRigidbody(), &carBody);
  EXPECT_EQ(hitchBox.attachedRigidbody(), &trailerBody);
  EXPECT_EQ(coneBox.attachedRigidbody(), nullptr);
  // The hull and the bumper. The hitch box is also below Car in the hierarchy but is counted with
  // the trailer's body.
  EXPECT_EQ(carBody.colliders().size(), 2u);
}

TEST_F(ColliderTest, ChildCollidersMoveWithTheirBodyAtTheirOffset) {
  engine::SceneObject& car = Object("Car", {0, 10, 0});
  Body(car);
  engine::SceneObject& bumper = Object("Bumper", {2, 10, 0}, &car);
  // Half of the 1 m box times 2 gives 1 m each way, so it spans x = 1 to 3. Unscaled it would end
  // at 2.5 and the probe at 2.9 would miss.
  bumper.transform().SetLocalScale({2, 1, 1});
  Collider& bumperBox = Box(bumper);
  ASSERT_TRUE(Touches(physics, {2.9f, 10, 0}, bumperBox)) << "scaled to 2 m wide around x = 2";
  glm::vec3 min, max;
  ASSERT_TRUE(bumperBox.GetBounds(min, max));
  EXPECT_NEAR(min.x, 1.0f, 1e-4f);
  EXPECT_NEAR(max.x, 3.0f, 1e-4f);

  Steps(30);

  const float y = car.transform().position().y;
  // The drop must be over a metre for the last probe to mean something: with y below 9 the box top
  // is below 9.5, well clear of the old height of 10.
  ASSERT_LT(y, 9.0f);
  EXPECT_NEAR(bumper.transform().position().y, y, 1e-5f) << "the child follows its body's pose";
  EXPECT_TRUE(Touches(physics, {2.9f, y, 0}, bumperBox));
  EXPECT_FALSE(Touches(physics, {2.9f, 10, 0}, bumperBox));
}

TEST_F(ColliderTest, MovingAChildColliderWithinItsBodyMovesItsShape) {
  engine::SceneObject& car = Object("Car", {0, 0, 0});
  // Kinematic, so gravity leaves the car at the origin and only the child's own move can shift the
  // shape.
  Body(car).SetIsKinematic(true);
  engine::SceneObject& bumper = Object("Bumper", {2, 0, 0}, &car);
  Collider& bumperBox = Box(bumper);
  bumper.transform().SetLocalPosition({-3, 0, 0});
  // Transform changes made by game code reach the queries only with a step or SyncTransforms, so
  // the probes have to wait for this one.
  Steps(1);
  EXPECT_TRUE(Touches(physics, {-3, 0, 0}, bumperBox));
  EXPECT_FALSE(Touches(physics, {2, 0, 0}, bumperBox));
}

// One shape and one setter. Before `grow` the shape must miss a probe at x = 0.9, afterwards it
// must cover it.
struct ResizeCase {
  const char* name;
  std::function<Collider&(engine::SceneObject&)> make;  // a shape reaching about 0.5 m from the centre
  std::function<void(Collider&)> grow;                  // makes it reach past 0.9 m along +x
};

class ResizeTest : public PhysicsTest, public ::testing::WithParamInterface<ResizeCase> {};

// No step runs between the setter and the second probe, so this also demands that a setter acts on
// the physics shape immediately, unlike a transform change.
TEST_P(ResizeTest, SettersRebuildTheShape) {
  engine::SceneObject& object = Object("Shape", {0, 0, 0});
  Collider& collider = GetParam().make(object);
  const glm::vec3 probe(0.9f, 0, 0);
  EXPECT_FALSE(Touches(physics, probe, collider));
  GetParam().grow(collider);
  EXPECT_TRUE(Touches(physics, probe, collider));
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ResizeTest,
    ::testing::Values(
        ResizeCase{"Box",
                   [](engine::SceneObject& o) -> Collider& { return o.AddComponent<engine::BoxCollider>(); },
                   [](Collider& c) {
                     // A half extent of 1 along x, where the default box ended at 0.5.
                     static_cast<engine::BoxCollider&>(c).SetSize({2, 1, 1});
                   }},
        ResizeCase{"BoxCenter",
                   [](engine::SceneObject& o) -> Collider& { return o.AddComponent<engine::BoxCollider>(); },
                   [](Collider& c) {
                     // Keeps the size and shifts the shape: 0.6 plus or minus 0.5 spans 0.1 to
                     // 1.1, which covers 0.9.
                     static_cast<engine::BoxCollider&>(c).SetCenter({0.6f, 0, 0});
                   }},
        ResizeCase{
            "Sphere",
            [](engine::SceneObject& o) -> Collider& { return o.AddComponent<engine::SphereCollider>(); },
            [](Collider& c) { static_cast<engine::SphereCollider&>(c).SetRadius(1.0f); }},
        ResizeCase{"CapsuleHeight",
                   [](engine::SceneObject& o) -> Collider& {
                     auto& capsule = o.AddComponent<engine::CapsuleCollider>();
                     capsule.SetDirection(engine::CapsuleCollider::Direction::X);
                     // Height includes the round caps, so 1 m with the default 0.5 m radius is
                     // just a ball reaching 0.5. Growing the height to 2 then reaches 1.0 along x.
                     capsule.SetHeight(1.0f);
                     return capsule;
                   },
                   [](Collider& c) { static_cast<engine::CapsuleCollider&>(c).SetHeight(2.0f); }},
        ResizeCase{"CapsuleDirection",
                   [](engine::SceneObject& o) -> Collider& {
                     auto& capsule = o.AddComponent<engine::CapsuleCollider>();
                     // Upright, the capsule reaches only its radius along x, 0.25 m. Once it is
                     // turned onto x, half its 2 m height reaches 1.0 and covers the probe.
                     capsule.SetRadius(0.25f);
                     return capsule;  // 2 m tall along y, 0.25 m round
                   },
                   [](Collider& c) {
                     static_cast<engine::CapsuleCollider&>(c).SetDirection(
                         engine::CapsuleCollider::Direction::X);
                   }}),
    CaseName<ResizeCase>);

TEST_F(ColliderTest, ScalingTheObjectRebuildsTheShape) {
  engine::SceneObject& parent = Object("Parent", {0, 0, 0});
  engine::SceneObject& object = Object("Ball", {0, 0, 0}, &parent);
  // The 0.5 m radius becomes 1.0 under the parent's scale of 2, so the probe at 0.9 goes from
  // outside to inside although the ball's own local scale is untouched.
  Collider& sphere = Sphere(object, 0.5f);
  EXPECT_FALSE(Touches(physics, {0.9f, 0, 0}, sphere));
  parent.transform().SetLocalScale({2, 2, 2});  // an ancestor's scale counts
  Steps(1);
  EXPECT_TRUE(Touches(physics, {0.9f, 0, 0}, sphere));
}

// A body resting on the floor on a child box, asleep, whose child then changes.
struct ChildChangeCase {
  const char* name;
  // Gets both objects, so a case can alter the child itself or the body above it.
  std::function<void(engine::SceneObject& body, engine::SceneObject& child)> change;
  float height;  // of the child box afterwards
};

class ChildChangeTest : public PhysicsTest, public ::testing::WithParamInterface<ChildChangeCase> {};

// A sleeping body is normally skipped by the simulation, so a change to its child must both
// rebuild the shape and get the body moving again. Otherwise it would hang in the air or stay sunk
// in the floor.
TEST_P(ChildChangeTest, ReshapesTheSleepingBodysContacts) {
  Floor();
  engine::SceneObject& vacuum = Object("Vacuum", {0, 1, 0});
  Rigidbody& body = Body(vacuum);
  // Without rotation the box stays axis-aligned, so the height of its bounds equals the height of
  // the box.
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotation);
  // World height 0.5 under a body at height 1 makes the local offset -0.5. The cases below start
  // from that offset.
  engine::SceneObject& base = Object("Base", {0, 0.5f, 0}, &vacuum);
  Collider& box = Box(base);  // 1 m, its bottom on the floor
  Steps(20);
  // Puts the body to sleep explicitly instead of waiting for it to calm down. The assertion after
  // the next steps makes sure it really is asleep when the change arrives.
  body.Sleep();
  Steps(5);
  ASSERT_TRUE(body.IsSleeping());

  GetParam().change(vacuum, base);
  // Time for the body to fall or be pushed out by up to about 0.9 m and come to rest again.
  Steps(60);

  glm::vec3 min, max;
  ASSERT_TRUE(box.GetBounds(min, max));
  EXPECT_NEAR(max.y - min.y, GetParam().height, 1e-3f) << "the shape was rebuilt at its new size";
  EXPECT_NEAR(min.y, 0.0f, 0.03f) << "the body settled on the floor on its new shape";
  // Brackets the bottom face with the 0.01 m probe: just above it must hit and 0.05 below it must
  // miss, so the queried shape agrees with the reported bounds.
  EXPECT_TRUE(Touches(physics, {0, min.y + 0.01f, 0}, box));
  EXPECT_FALSE(Touches(physics, {0, min.y - 0.05f, 0}, box));
}

INSTANTIATE_TEST_SUITE_P(Changes, ChildChangeTest,
                         ::testing::Values(ChildChangeCase{"ShrinkChild",
                                                           [](engine::SceneObject&, engine::SceneObject& c) {
                                                             // The centre stays at 0.5 and the half height drops
                                                             // to 0.25, which leaves a gap of 0.25 m that the
                                                             // body must fall through.
                                                             c.transform().SetLocalScale(glm::vec3(0.5f));
                                                           },
                                                           0.5f},
                                           ChildChangeCase{"GrowChild",
                                                           [](engine::SceneObject&, engine::SceneObject& c) {
                                                             // The half height becomes 1 around a centre at 0.5,
                                                             // so the bottom is at -0.5 and the floor must push
                                                             // the body up.
                                                             c.transform().SetLocalScale(glm::vec3(2.0f));
                                                           },
                                                           2.0f},
                                           ChildChangeCase{"GrowBody",
                                                           [](engine::SceneObject& b, engine::SceneObject&) {
                                                             // Scales the child's offset as well as its size: 1 -
                                                             // 0.75 - 0.75 puts the bottom at -0.5.
                                                             b.transform().SetLocalScale(glm::vec3(1.5f));
                                                           },
                                                           1.5f},
                                           ChildChangeCase{"MoveChildUp",
                                                           [](engine::SceneObject&, engine::SceneObject& c) {
                                                             // The centre moves to 1.4 and the bottom to 0.9, so
                                                             // the body loses its support without any change in
                                                             // size.
                                                             c.transform().SetLocalPosition({0, 0.4f, 0});
                                                           },
                                                           1.0f},
                                           ChildChangeCase{"MoveChildDown",
                                                           [](engine::SceneObject&, engine::SceneObject& c) {
                                                             // The centre moves to 0.2 and the bottom to -0.3,
                                                             // inside the floor.
                                                             c.transform().SetLocalPosition({0, -0.8f, 0});
                                                           },
                                                           1.0f}),
                         CaseName<ChildChangeCase>);

TEST_F(ColliderTest, DisablingDeactivatingAndDestroyingRemoveTheCollider) {
  engine::SceneObject& object = Object("Crate", {0, 0, 0});
  Collider& box = Box(object);
  ASSERT_TRUE(Touches(physics, {0, 0, 0}, box));

  // Enabling and activating are probed without a step in between, so both must add or remove the
  // shape at once.
  box.SetEnabled(false);
  EXPECT_FALSE(Touches(physics, {0, 0, 0}, box));
  EXPECT_FALSE(box.isInPhysics());
  box.SetEnabled(true);
  EXPECT_TRUE(Touches(physics, {0, 0, 0}, box));

  object.SetActive(false);
  EXPECT_FALSE(Touches(physics, {0, 0, 0}, box));
  object.SetActive(true);
  EXPECT_TRUE(Touches(physics, {0, 0, 0}, box));

  world.Destroy(&object);
  // Destroy is only required to have taken effect after a frame. The wide probe and the collider
  // count then confirm that nothing is left behind.
  Steps(1);
  Collider* found[4];
  EXPECT_EQ(physics.OverlapSphere({0, 0, 0}, 1.0f, found, 4), 0);
  EXPECT_EQ(physics.colliderCount(), 0u);
}

TEST_F(ColliderTest, RemovingTheBodyLeavesItsCollidersStatic) {
  engine::SceneObject& object = Object("Crate", {0, 5, 0});
  Rigidbody& body = Body(object);
  Collider& box = Box(object);
  // Falls a little first, so the remembered height differs from the starting 5 m. A collider that
  // jumped back to its creation pose would be noticed.
  Steps(5);
  const float height = object.transform().position().y;

  // `body` dangles from here on and must not be used again.
  world.DestroyImmediate(&body);
  Steps(10);

  EXPECT_EQ(box.attachedRigidbody(), nullptr);
  // Exact equality on purpose: a static collider must not move at all.
  EXPECT_EQ(object.transform().position().y, height);
  EXPECT_TRUE(Touches(physics, {0, height, 0}, box));
}

TEST_F(ColliderTest, AddingABodyLaterTakesOverTheStaticColliders) {
  engine::SceneObject& object = Object("Crate", {0, 5, 0});
  Collider& box = Box(object);
  // Lets the collider live in the world as a static one before a body takes it over.
  Steps(2);
  Rigidbody& body = Body(object);
  // Checked before the next step, so the body must claim existing colliders as it is added.
  EXPECT_EQ(box.attachedRigidbody(), &body);
  Steps(10);
  EXPECT_LT(object.transform().position().y, 5.0f);
  EXPECT_TRUE(Touches(physics, object.transform().position(), box));
}

// A square pyramid: four triangles around an apex and the base.
void Pyramid(engine::MeshCollider& mesh) {
  // The base lies at y = 0 in local space, so an upright pyramid resting on a floor at 0 has its
  // object at about 0 too. The first four index triples are the sides, the last two the base.
  mesh.SetMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}, {0, 1, 0}},
               {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4, 0, 2, 1, 0, 3, 2});
}

TEST_F(ColliderTest, StaticMeshIsItsTrianglesAndADynamicOneItsHull) {
  engine::SceneObject& ground = Object("Ground", {0, 0, 0});
  auto& groundMesh = ground.AddComponent<engine::MeshCollider>();
  // The two triangles are wound so that their normals point up, in line with the hit normal
  // expected below.
  groundMesh.SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({3, 5, 3}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &groundMesh);
  EXPECT_NEAR(hit.distance, 5.0f, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);

  engine::SceneObject& rock = Object("Rock", {0, 3, 0});
  auto& rockMesh = rock.AddComponent<engine::MeshCollider>();
  Pyramid(rockMesh);
  Body(rock);
  Steps(120);

  // Resting on its base (a hull has a margin of a few centimetres).
  EXPECT_NEAR(rock.transform().position().y, 0.0f, 0.1f);
  EXPECT_EQ(rockMesh.attachedRigidbody()->sceneObject().name(), "Rock");
}

enum class MeshOwner { None, Kinematic, Dynamic };

// Pairs a kind of owner with the form its mesh must take. Only a dynamic body is expected to get
// the convex hull.
struct MeshFormCase {
  const char* name;
  MeshOwner owner;
  bool exact;  // the triangles themselves rather than their convex hull
};

class MeshFormTest : public PhysicsTest, public ::testing::WithParamInterface<MeshFormCase> {};

TEST_P(MeshFormTest, ConcaveMeshStaysExactUnlessItsBodyIsDynamic) {
  engine::SceneObject& valley = Object("Valley", {0, 0, 0});
  auto& mesh = valley.AddComponent<engine::MeshCollider>();
  // Two slopes meeting at a trough along z: y = |x| for -1 <= x <= 1. Its hull is a full prism.
  mesh.SetMesh({{-1, 1, -1}, {-1, 1, 1}, {0, 0, -1}, {0, 0, 1}, {1, 1, -1}, {1, 1, 1}},
               {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4});
  // Body adds a dynamic body, so the kinematic case passes through the hull form first and has to
  // change back. No step runs before the queries, so the form must be right at once.
  if (GetParam().owner != MeshOwner::None) {
    Rigidbody& body = Body(valley);
    body.SetUseGravity(false);
    body.SetIsKinematic(GetParam().owner == MeshOwner::Kinematic);
  }

  // Above the trough: inside the hull, 0.42 m clear of the slopes.
  EXPECT_EQ(Touches(physics, {0, 0.6f, 0}, mesh), !GetParam().exact);
  // Lies on the triangles and also on the hull's lower faces, so it holds for all three owners.
  EXPECT_TRUE(Touches(physics, {0.5f, 0.5f, 0}, mesh)) << "a point on a slope";
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0.2f, 5, 0}, {0, -1, 0}, hit));
  EXPECT_EQ(hit.collider, &mesh);
  EXPECT_EQ(hit.sceneObject, &valley);
  // At x = 0.2 the slope is 0.2 high, so the ray from 5 travels 4.8. The hull closes the valley
  // with a flat top at 1, which stops it after 4.0.
  EXPECT_NEAR(hit.distance, GetParam().exact ? 4.8f : 4.0f, 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Owners, MeshFormTest,
                         ::testing::Values(MeshFormCase{"Static", MeshOwner::None, true},
                                           MeshFormCase{"Kinematic", MeshOwner::Kinematic, true},
                                           MeshFormCase{"Dynamic", MeshOwner::Dynamic, false}),
                         CaseName<MeshFormCase>);

TEST_F(ColliderTest, SwitchingToKinematicTurnsTheHullBackIntoTriangles) {
  engine::SceneObject& valley = Object("Valley", {0, 0, 0});
  auto& mesh = valley.AddComponent<engine::MeshCollider>();
  mesh.SetMesh({{-1, 1, -1}, {-1, 1, 1}, {0, 0, -1}, {0, 0, 1}, {1, 1, -1}, {1, 1, 1}},
               {0, 1, 2, 1, 3, 2, 2, 3, 4, 3, 5, 4});
  Rigidbody& body = Body(valley);
  body.SetUseGravity(false);
  // Proves that the mesh starts as a hull; without that the later miss would show nothing.
  ASSERT_TRUE(Touches(physics, {0, 0.6f, 0}, mesh));
  body.SetIsKinematic(true);
  EXPECT_FALSE(Touches(physics, {0, 0.6f, 0}, mesh));
  // Rebuilding the shape must not detach the collider from its body.
  EXPECT_EQ(mesh.attachedRigidbody(), &body);
}

// The values are picked to differ from what a fresh component or the fixture would give, so a
// setting that was not copied shows up.
TEST_F(ColliderTest, CopiesOfRegisteredTypesKeepTheirPhysicsSettings) {
  engine::physics::RegisterComponents();
  ASSERT_NE(engine::ComponentTypes::Global().Find("CapsuleCollider"), nullptr);
  engine::SceneObject& original = Object("Crate", {0, 0, 0});
  auto& box = Box(original, {3, 1, 1});
  box.SetIsTrigger(true);
  Rigidbody& body = Body(original, 4.0f);
  body.SetIsKinematic(true);
  body.SetConstraints(engine::RigidbodyConstraints::FreezeRotationY);

  // glm's quaternion constructor takes w first, so this is no rotation.
  engine::SceneObject& copy = world.Instantiate(original, glm::vec3(10, 0, 0), glm::quat(1, 0, 0, 0));

  auto* copiedBox = copy.GetComponent<engine::BoxCollider>();
  auto* copiedBody = copy.GetComponent<Rigidbody>();
  ASSERT_TRUE(copiedBox && copiedBody);
  EXPECT_EQ(copiedBox->size(), glm::vec3(3, 1, 1));
  EXPECT_TRUE(copiedBox->isTrigger());
  // The copied collider must find the body on its own object, not stay tied to the original's.
  EXPECT_EQ(copiedBox->attachedRigidbody(), copiedBody);
  EXPECT_TRUE(copiedBody->isKinematic());
  EXPECT_EQ(copiedBody->mass(), 4.0f);
  EXPECT_EQ(copiedBody->constraints(), engine::RigidbodyConstraints::FreezeRotationY);
  // The 3 m box around x = 10 ends at 11.5. With the default 1 m size it would end at 10.5 and
  // miss.
  EXPECT_TRUE(Touches(physics, {11.4f, 0, 0}, *copiedBox));
}

TEST(PhysicsWorldLateStart, TakesInWhatTheSceneAlreadyHolds) {
  engine::log::SetConsoleEnabled(false);
  {
    engine::World world;
    engine::SceneObject& ball = world.CreateObject("Ball");
    ball.transform().SetPosition({0, 5, 0});
    auto& sphere = ball.AddComponent<engine::SphereCollider>();
    auto& body = ball.AddComponent<Rigidbody>();
    // The system joins after the components exist, so it has to collect them itself. The checks
    // right below run before any frame.
    auto& physics = world.AddSystem<engine::PhysicsWorld>(world);
    EXPECT_EQ(sphere.attachedRigidbody(), &body);
    EXPECT_EQ(physics.colliderCount(), 1u);
    // A first frame of zero length owes no physics step, so the ten frames after it account for
    // the whole fall.
    world.RunFrame(0.0);
    for (int i = 0; i < 10; ++i) world.RunFrame(0.02);
    EXPECT_LT(ball.transform().position().y, 5.0f);
  }
  // Comes after the inner scope so that the world's teardown is still kept off the console.
  engine::log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace physics_test
