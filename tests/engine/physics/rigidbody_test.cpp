/*
 * Checks how a rigid body responds to constraints, gravity, forces, drag, refused input, teleports
 * and sleep. Tests on the fixture build a small scene through its helpers, in some cases attach a
 * FixedAction that acts on the body during fixed steps, advance time with Steps, and then compare
 * transforms and velocities with worked-out values. Those values count whole steps of 0.02 s, so
 * changing a step count usually means changing an expected figure too. Rules with several variants
 * are driven by a case struct and a parameterised test. The determinism test stands apart: it
 * builds its own worlds and compares two runs bit by bit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <glm/gtc/quaternion.hpp>
#include <limits>

#include "physics_fixture.h"

namespace physics_test {
namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::RigidbodyConstraints;

using RigidbodyTest = PhysicsTest;

// ---- constraints ---------------------------------------------------------------------------------

struct LockCase {
  const char* name;
  RigidbodyConstraints constraints;
  // Force and torque are applied again on each fixed step, so they act as steady loads and not as
  // a single kick.
  glm::vec3 force;
  glm::vec3 torque;
};

class LockTest : public PhysicsTest, public ::testing::WithParamInterface<LockCase> {};

// Loads one body for 60 steps and checks each axis against the lock flags. A locked axis must not
// drift at all, while an unlocked position axis must visibly move, so a body that is simply stuck
// cannot pass.
TEST_P(LockTest, LockedAxesHoldUnderForcesAndTorques) {
  const LockCase& c = GetParam();
  engine::SceneObject& object = Object("Body", {1, 5, 2});
  // The 30 degree yaw turns the body's own X and Z axes away from the world's. The checks below
  // read world components, so a lock applied along the body's axes would show up as drift.
  object.transform().SetRotation(engine::QuatFromEuler({0, 30, 0}));
  Box(object, {1, 0.5f, 2});  // uneven inertia, so torques about one axis tend to leak into others
  Rigidbody& body = Body(object, 2.0f);
  body.SetConstraints(c.constraints);
  object.AddComponent<FixedAction>([&] {
    body.AddForce(c.force);
    body.AddTorque(c.torque);
  });
  const glm::vec3 startPosition = object.transform().position();
  const glm::quat startRotation = object.transform().rotation();
  const glm::vec3 startUp = object.transform().up();
  const glm::vec3 startForward = object.transform().forward();

  Steps(60);

  const glm::vec3 p = object.transform().position();
  const glm::vec3 v = body.velocity();
  const glm::vec3 w = body.angularVelocity();
  using C = RigidbodyConstraints;
  for (int axis = 0; axis < 3; ++axis) {
    // Relies on the X, Y and Z flags being neighbouring bits in that order: shifting the X flag
    // left by 0, 1 or 2 gives the flag for the axis. The rotation flags below are found the same
    // way.
    const auto position = static_cast<C>(static_cast<unsigned>(C::FreezePositionX) << axis);
    if (engine::HasAll(c.constraints, position)) {
      // Compared exactly, because a lock that merely pulls the body back after it has drifted
      // would leave small errors that a tolerance could hide.
      EXPECT_EQ(p[axis], startPosition[axis]) << "position axis " << axis;
      EXPECT_EQ(v[axis], 0.0f) << "velocity axis " << axis;
    } else {
      // Each case must leave a net load on its free position axes. FreezeXZ has little to spare:
      // 20 N up against 2 * 9.81 = 19.62 N of weight leaves 0.38 N, or 0.19 m/s^2, which lifts the
      // body about 0.14 m in 1.2 s.
      EXPECT_GT(std::abs(p[axis] - startPosition[axis]), 0.01f) << "free axis " << axis << " should move";
    }
    const auto rotation = static_cast<C>(static_cast<unsigned>(C::FreezeRotationX) << axis);
    if (engine::HasAll(c.constraints, rotation)) {
      EXPECT_EQ(w[axis], 0.0f) << "angular velocity axis " << axis;
    }
  }
  const glm::quat q = object.transform().rotation();
  if (engine::HasAll(c.constraints, C::FreezeRotation)) {
    // A quaternion and its negation describe the same rotation, so it is the absolute value of the
    // dot product that must be 1.
    EXPECT_NEAR(std::abs(glm::dot(q, startRotation)), 1.0f, 1e-6f);
  } else if (engine::HasAll(c.constraints, C::FreezeRotationX | C::FreezeRotationZ)) {
    // Turning about the world's up axis only: up stays up, forward turns.
    EXPECT_NEAR(glm::dot(object.transform().up(), startUp), 1.0f, 1e-5f);
    // 0.99 is the cosine of about 8 degrees, so the torque about Y must have turned the body
    // further than that.
    EXPECT_LT(glm::dot(object.transform().forward(), startForward), 0.99f);
  }
}

// The last argument generates the test names, which GoogleTest requires to be unique within the
// suite and free of spaces and punctuation. A new case needs a name that keeps to this.
INSTANTIATE_TEST_SUITE_P(
    Constraints, LockTest,
    ::testing::Values(LockCase{"FreezeY", RigidbodyConstraints::FreezePositionY, {3, 40, -2}, {0, 0, 0}},
                      LockCase{"FreezeXZ",
                               RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ,
                               {5, 20, 5},
                               {1, 1, 1}},
                      LockCase{"UprightTurning",
                               RigidbodyConstraints::FreezeRotationX | RigidbodyConstraints::FreezeRotationZ,
                               {1, 0, 1},
                               {4, 3, -5}},
                      LockCase{"NoYaw", RigidbodyConstraints::FreezeRotationY, {1, 0, 1}, {5, 4, 3}},
                      LockCase{"NoRotation", RigidbodyConstraints::FreezeRotation, {2, 12, 1}, {6, 6, 6}}),
    CaseName<LockCase>);

// The tilted crate touches down on a corner, so the contact force acts off-centre and would topple
// a free body. This covers rotation caused by the contact solver, where LockTest covers applied
// torques.
TEST_F(RigidbodyTest, FrozenRotationHoldsWhenLandingOnACorner) {
  Floor();
  engine::SceneObject& object = Object("Crate", {0, 2, 0});
  const glm::quat tilted = engine::QuatFromEuler({35, 20, 25});
  object.transform().SetRotation(tilted);
  Box(object);
  Rigidbody& body = Body(object);
  body.SetConstraints(RigidbodyConstraints::FreezeRotation);

  Steps(100);

  // Guards against a pass without any contact: falling the 1 m from the start height takes about
  // 0.45 s of the 2 s simulated.
  EXPECT_LT(object.transform().position().y, 1.0f) << "the crate should have landed";
  EXPECT_NEAR(std::abs(glm::dot(object.transform().rotation(), tilted)), 1.0f, 1e-6f);
}

// ---- gravity and kinematic bodies ----------------------------------------------------------------

TEST_F(RigidbodyTest, GravityOffKeepsHeightWhileGravityOnFallsAsIntegrated) {
  engine::SceneObject& floating = Object("Floating", {0, 10, 0});
  Sphere(floating);
  Rigidbody& floatingBody = Body(floating);
  floatingBody.SetUseGravity(false);
  floatingBody.SetVelocity({2, 0, 0});
  engine::SceneObject& falling = Object("Falling", {5, 10, 0});
  Sphere(falling);
  Body(falling);

  constexpr int kSteps = 50;
  Steps(kSteps);

  EXPECT_EQ(floating.transform().position().y, 10.0f);
  EXPECT_NEAR(floating.transform().position().x, 2.0f * kSteps * kStep, 1e-4);
  // Semi-implicit Euler: after n steps the drop is g * dt^2 * n (n + 1) / 2.
  const double drop = 9.81 * kStep * kStep * kSteps * (kSteps + 1) / 2.0;
  // For 50 steps the drop is 9.81 * 0.0004 * 1275, about 5.003 m. The continuous formula g t^2 / 2
  // gives 4.905 m, far outside the tolerance, so this pins the integration scheme and also needs
  // the default linear drag to be zero.
  EXPECT_NEAR(falling.transform().position().y, 10.0 - drop, 1e-3);
}

TEST_F(RigidbodyTest, KinematicBodyNeitherFallsNorIsPushed) {
  engine::SceneObject& wall = Object("Wall", {0, 3, 0});
  Box(wall, {1, 2, 2});
  Rigidbody& kinematic = Body(wall, 1.0f);
  kinematic.SetIsKinematic(true);
  engine::SceneObject& ball = Object("Ball", {-3, 3, 0});
  Sphere(ball);
  // The ball is fifty times heavier than the wall's nominal mass, so a wall that reacted to the
  // impact at all would move clearly.
  Rigidbody& ballBody = Body(ball, 50.0f);
  ballBody.SetUseGravity(false);
  ballBody.SetVelocity({10, 0, 0});

  Steps(40);

  EXPECT_EQ(wall.transform().position(), glm::vec3(0, 3, 0));
  EXPECT_EQ(kinematic.position(), glm::vec3(0, 3, 0));
  // The wall's near face is at x = -0.5 and the ball's centre must stay a radius short of it.
  // Unhindered, 10 m/s for 0.8 s would carry the ball from -3 to 5.
  EXPECT_LT(ball.transform().position().x, -0.9f) << "the ball must stop at the wall, not pass it";
  EXPECT_LT(ballBody.velocity().x, 1.0f);
}

struct PushCase {
  const char* name;
  int restSteps;  // before the push; long rests let both bodies fall asleep
};

class KinematicPushTest : public PhysicsTest, public ::testing::WithParamInterface<PushCase> {};

// Moves a kinematic body towards a resting crate and expects contact to carry the crate along. The
// long-rest case also shows that MovePosition gets a sleeping pusher going and that the push
// reaches a sleeping crate.
TEST_P(KinematicPushTest, MovePositionPushesDynamicBodies) {
  Floor();
  engine::SceneObject& pusher = Object("Pusher", {-2, 0.5f, 0});
  Box(pusher);
  Rigidbody& kinematic = Body(pusher);
  kinematic.SetIsKinematic(true);
  engine::SceneObject& crate = Object("Crate", {0, 0.5f, 0});
  Box(crate);
  Rigidbody& crateBody = Body(crate);
  bool pushing = false;
  pusher.AddComponent<FixedAction>([&] {
    // While the flag is off the target is not touched at all, since repeated MovePosition calls
    // could keep the pusher from falling asleep. The target is relative to the current position,
    // so each step adds 0.05 m.
    if (pushing) kinematic.MovePosition(kinematic.position() + glm::vec3(0.05f, 0, 0));
  });
  Steps(GetParam().restSteps);
  // Asserts the precondition of the long-rest case; if either body were still awake, the push
  // would prove nothing about waking.
  if (GetParam().restSteps > 100) {
    ASSERT_TRUE(kinematic.IsSleeping());
    ASSERT_TRUE(crateBody.IsSleeping());
  }

  pushing = true;
  Steps(60);  // the pusher travels 3 m

  EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-4f);
  // The pusher ends at x = 1 with its front face at 1.5, so a unit crate ahead of it is centred
  // near 2.0. The limit of 1.8 leaves room for slight overlap in the contact.
  EXPECT_GT(crate.transform().position().x, 1.8f) << "the crate must be shoved ahead of the pusher";
}

INSTANTIATE_TEST_SUITE_P(Rests, KinematicPushTest,
                         ::testing::Values(PushCase{"AtOnce", 0}, PushCase{"AfterBothSleep", 200}),
                         CaseName<PushCase>);

// ---- drag and force modes ------------------------------------------------------------------------

struct DragCase {
  // The initialisers below follow this order, so DragCase{3, 0.5f, 4} is 3 N on 0.5 kg with a drag
  // of 4.
  float force, mass, drag;
};

class TerminalSpeedTest : public PhysicsTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(TerminalSpeedTest, ContinuousForceSettlesAtTheDragLawSpeed) {
  const DragCase c = GetParam();
  engine::SceneObject& object = Object("Body", {0, 0, 0});
  Sphere(object);
  Rigidbody& body = Body(object, c.mass);
  body.SetUseGravity(false);
  body.SetDrag(c.drag);
  object.AddComponent<FixedAction>([&] { body.AddForce({c.force, 0, 0}); });

  // Ten time constants (1 / drag) bring the speed within e^-10 of its limit.
  Steps(static_cast<int>(10.0 / c.drag / kStep));

  // v <- v / (1 + drag dt) + (F / m) dt settles where v = (F / m) (1 / drag + dt).
  const double expected = c.force / c.mass * (1.0 / c.drag + kStep);
  // The three cases settle at 5.1, 1.62 and 20.1 m/s. The step term matters: for a drag of 4,
  // leaving it out would give 1.5 instead of 1.62, far more than the 0.1 % allowed.
  EXPECT_NEAR(body.velocity().x, expected, expected * 1e-3);
  EXPECT_EQ(body.velocity().y, 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Drag, TerminalSpeedTest,
                         ::testing::Values(DragCase{10, 2, 1}, DragCase{3, 0.5f, 4},
                                           DragCase{50, 10, 0.25f}));

struct ForceModeCase {
  const char* name;
  bool torque;
  ForceMode mode;
  float amount;
  float expectedChange;  // of the speed (or spin) along x after one step, for a 2 kg body
};

class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ForceModeCase> {};

// Applies one force or torque inside a fixed step and reads the resulting speed straight after it.
// Force and Acceleration scale with the step length while Impulse and VelocityChange do not; Force
// and Impulse divide by mass or inertia while the other two do not.
TEST_P(ForceModeTest, OneApplicationChangesVelocityByTheModesRule) {
  const ForceModeCase& c = GetParam();
  engine::SceneObject& object = Object("Body", {0, 0, 0});
  // The three sides differ, so the inertia differs about each axis and a mix-up of axes would
  // change the expected spin.
  Box(object, {1, 2, 3});
  Rigidbody& body = Body(object, 2.0f);
  body.SetUseGravity(false);
  // Damping would take a share of the spin within the measured step.
  body.SetAngularDrag(0.0f);
  // The action runs on fixed steps, so this flag keeps the load to a single application even if
  // the step count is raised.
  bool applied = false;
  object.AddComponent<FixedAction>([&] {
    if (applied) return;
    applied = true;
    if (c.torque) {
      body.AddTorque({c.amount, 0, 0}, c.mode);
    } else {
      body.AddForce({c.amount, 0, 0}, c.mode);
    }
  });

  Steps(1);

  const float change = c.torque ? body.angularVelocity().x : body.velocity().x;
  EXPECT_NEAR(change, c.expectedChange, 1e-5f);
}

// The expected values spell out the rule with a 0.02 s step: a Force of 10 on 2 kg gives 0.1 m/s,
// an Impulse of 10 gives 5 m/s, and a torque Impulse of 10 gives about 4.62 rad/s.
INSTANTIATE_TEST_SUITE_P(
    Modes, ForceModeTest,
    ::testing::Values(ForceModeCase{"Force", false, ForceMode::Force, 10, 10.0f / 2 * 0.02f},
                      ForceModeCase{"Acceleration", false, ForceMode::Acceleration, 10, 10.0f * 0.02f},
                      ForceModeCase{"Impulse", false, ForceMode::Impulse, 10, 10.0f / 2},
                      ForceModeCase{"VelocityChange", false, ForceMode::VelocityChange, 10, 10.0f},
                      // Spin about x: a 1x2x3 box of 2 kg has I = m (h^2 + d^2) / 12 = 13 / 6.
                      ForceModeCase{"TorqueForce", true, ForceMode::Force, 10, 10.0f / (13.0f / 6) * 0.02f},
                      ForceModeCase{"TorqueAcceleration", true, ForceMode::Acceleration, 10, 10.0f * 0.02f},
                      ForceModeCase{"TorqueImpulse", true, ForceMode::Impulse, 10, 10.0f / (13.0f / 6)},
                      ForceModeCase{"TorqueVelocityChange", true, ForceMode::VelocityChange, 10, 10.0f}),
    CaseName<ForceModeCase>);

TEST_F(RigidbodyTest, ForcesOnKinematicBodiesAreIgnored) {
  engine::SceneObject& object = Object("Body", {0, 0, 0});
  Box(object);
  Rigidbody& body = Body(object);
  body.SetIsKinematic(true);
  body.AddForce({100, 0, 0}, ForceMode::Impulse);
  body.AddTorque({100, 0, 0}, ForceMode::VelocityChange);
  // Stepping after the calls also exposes a force that was stored and applied later.
  Steps(5);
  EXPECT_EQ(object.transform().position(), glm::vec3(0.0f));
  EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f));
}

// A NaN or infinite vector (a normalised zero direction, say) would poison the body's pose for
// good; it is refused with a warning and the body keeps its motion.
struct BadVectorCase {
  const char* name;
  // A plain function pointer, so the lambdas in the table must not capture anything. The vector
  // passed in is bad in y alone, which means a check of the first component would miss it.
  void (*apply)(Rigidbody& body, const glm::vec3& bad);
};

class BadVectorTest : public PhysicsTest, public ::testing::WithParamInterface<BadVectorCase> {};

TEST_P(BadVectorTest, IsRefusedWithAWarningAndTheBodyKeepsItsMotion) {
  engine::SceneObject& object = Object("Body", {0, 0, 0});
  Box(object);
  Rigidbody& body = Body(object);
  body.SetUseGravity(false);
  body.SetAngularDrag(0.0f);
  body.SetVelocity({1, 0, 0});
  Steps(1);
  for (const float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
    // Clearing first ties the count to this one call. With three steps following, exactly one
    // warning also means that the refused value is not reported again on later steps.
    log.Clear();
    GetParam().apply(body, glm::vec3(0, bad, 0));
    Steps(3);
    EXPECT_EQ(log.Count(engine::log::Level::Warn), 1u) << bad;
    // The same body serves both rounds, so it must come out of the NaN round undamaged for the
    // infinity round to pass.
    EXPECT_EQ(body.velocity(), glm::vec3(1, 0, 0)) << bad;
    EXPECT_EQ(body.angularVelocity(), glm::vec3(0.0f)) << bad;
    EXPECT_TRUE(std::isfinite(object.transform().position().x)) << bad;
  }
}

// SetVelocity keeps x at the current 1 so that y is the only bad part, MoveRotation puts the bad
// value into a quaternion component, and SetMass takes it as a plain number.
INSTANTIATE_TEST_SUITE_P(
    Calls, BadVectorTest,
    ::testing::Values(
        BadVectorCase{"Force", [](Rigidbody& b, const glm::vec3& v) { b.AddForce(v, ForceMode::Force); }},
        BadVectorCase{"Impulse", [](Rigidbody& b, const glm::vec3& v) { b.AddForce(v, ForceMode::Impulse); }},
        BadVectorCase{"VelocityChange",
                      [](Rigidbody& b, const glm::vec3& v) { b.AddForce(v, ForceMode::VelocityChange); }},
        BadVectorCase{"Torque", [](Rigidbody& b, const glm::vec3& v) { b.AddTorque(v, ForceMode::Force); }},
        BadVectorCase{"TorqueImpulse",
                      [](Rigidbody& b, const glm::vec3& v) { b.AddTorque(v, ForceMode::Impulse); }},
        BadVectorCase{"SetVelocity",
                      [](Rigidbody& b, const glm::vec3& v) { b.SetVelocity(v + glm::vec3(1, 0, 0)); }},
        BadVectorCase{"SetAngularVelocity",
                      [](Rigidbody& b, const glm::vec3& v) { b.SetAngularVelocity(v); }},
        BadVectorCase{"MovePosition", [](Rigidbody& b, const glm::vec3& v) { b.MovePosition(v); }},
        BadVectorCase{
            "MoveRotation",
            [](Rigidbody& b, const glm::vec3& v) { b.MoveRotation(glm::quat(1.0f, v.x, v.y, v.z)); }},
        BadVectorCase{"SetMass", [](Rigidbody& b, const glm::vec3& v) { b.SetMass(v.y); }}),
    CaseName<BadVectorCase>);

TEST_F(RigidbodyTest, ASceneMassOfZeroJoinsAsASmallPositiveMass) {
  // As the scene loader does: fields written while the object is inactive, read when it joins.
  engine::SceneObject& object = Object("Crate", {0, 5, 0});
  object.SetActive(false);
  Box(object);
  Rigidbody& body = object.AddComponent<Rigidbody>();
  engine::FieldCollector fields;
  body.Reflect(fields);
  for (const auto& entry : fields.entries) {
    // Writing through the collected pointer bypasses SetMass, so the zero has to be dealt with
    // when the body joins and not in the setter. The field must be held as a float pointer, or
    // std::get throws.
    if (entry.name == "mass") *std::get<float*>(entry.field) = 0.0f;
  }
  object.SetActive(true);
  Steps(5);
  EXPECT_GT(body.mass(), 0.0f);
  EXPECT_LT(object.transform().position().y, 5.0f) << "a dynamic body falls";
}

// ---- teleports -----------------------------------------------------------------------------------

TEST_F(RigidbodyTest, MovingTheTransformTeleportsTheBodyKeepingItsVelocity) {
  engine::SceneObject& object = Object("Body", {0, 0, 0});
  Sphere(object);
  Rigidbody& body = Body(object);
  body.SetUseGravity(false);
  body.SetVelocity({1, 0, 0});
  Steps(5);

  object.transform().SetPosition({20, 5, 0});
  Steps(1);

  // The one step after the teleport still integrates the old velocity: 20 + 1 * 0.02 = 20.02.
  EXPECT_NEAR(object.transform().position().x, 20.0f + 1.0f * kStep, 1e-5f);
  EXPECT_EQ(object.transform().position().y, 5.0f);
  EXPECT_EQ(body.position(), object.transform().position());
  EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, ReparentingTeleportsTheBodyWithItsNewParent) {
  engine::SceneObject& carrier = Object("Carrier", {10, 0, 0});
  engine::SceneObject& object = Object("Body", {0, 3, 0});
  Sphere(object);
  Rigidbody& body = Body(object);
  // A kinematic body is not pulled down by gravity, so the positions below can be compared
  // exactly.
  body.SetIsKinematic(true);
  Steps(1);

  object.SetParent(&carrier, /*keepWorldPlacement=*/false);  // keeps local (0, 3, 0)
  Steps(1);
  EXPECT_EQ(body.position(), glm::vec3(10, 3, 0));

  carrier.transform().SetPosition({-4, 0, 0});  // moving an ancestor moves the body too
  Steps(1);
  EXPECT_EQ(body.position(), glm::vec3(-4, 3, 0));
}

TEST_F(RigidbodyTest, MovingAStaticColliderMovesItsShape) {
  engine::SceneObject& wall = Object("Wall", {0, 0, 5});
  Box(wall);
  engine::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  // The default box is a unit cube, so its near face lies half a metre before its centre: 5 - 0.5
  // here, and 9 - 0.5 after the move.
  EXPECT_NEAR(hit.distance, 4.5f, 1e-2f);

  wall.transform().SetPosition({0, 0, 9});
  Steps(1);

  ASSERT_TRUE(physics.Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 8.5f, 1e-2f);
}

// ---- sleep ---------------------------------------------------------------------------------------

TEST_F(RigidbodyTest, SleepingBodyStaysUntilWoken) {
  engine::SceneObject& object = Object("Body", {0, 10, 0});
  Sphere(object);
  Rigidbody& body = Body(object);
  Steps(1);
  body.Sleep();
  Steps(20);
  EXPECT_TRUE(body.IsSleeping());
  // Taken after the sleeping steps, so the fall measured below belongs to the time after WakeUp
  // alone.
  const float heightAsleep = object.transform().position().y;
  body.WakeUp();
  EXPECT_FALSE(body.IsSleeping());
  Steps(20);
  // Falling from rest for 20 steps covers 9.81 * 0.0004 * 210, about 0.82 m, so half a metre
  // leaves a margin.
  EXPECT_LT(object.transform().position().y, heightAsleep - 0.5f);
}

TEST_F(RigidbodyTest, GravityChangeReachesSleepingBodies) {
  engine::SceneObject& object = Object("Body", {0, 10, 0});
  Sphere(object);
  Rigidbody& body = Body(object);
  Steps(1);
  body.Sleep();
  physics.SetGravity({5, 0, 0});
  body.WakeUp();
  Steps(20);
  EXPECT_NEAR(object.transform().position().x, 5.0 * kStep * kStep * 20 * 21 / 2, 1e-3);
  // Under the old gravity the body would have dropped about 0.82 m. The 0.1 m allowance covers the
  // single step taken before sleep, even if its small downward speed of 0.196 m/s were kept.
  EXPECT_GT(object.transform().position().y, 9.9f);
}

// ---- determinism ---------------------------------------------------------------------------------

std::vector<float> RunPileScene() {
  // Each call owns a fresh world, so nothing carries over from one run to the next through the
  // scene itself.
  engine::World world;
  world.AddSystem<engine::PhysicsWorld>(world);
  engine::SceneObject& floor = world.CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({20, 1, 20});
  std::vector<engine::SceneObject*> pieces;
  for (int i = 0; i < 12; ++i) {
    engine::SceneObject& piece = world.CreateObject("Piece");
    // Pieces start 1.1 m apart in height and shift sideways by up to 0.6 m, so they land
    // off-centre on one another and produce many contacts, where a difference in solving order
    // would show.
    piece.transform().SetPosition(
        {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0.2f});
    piece.transform().SetRotation(engine::QuatFromEuler({7.0f * static_cast<float>(i), 11.0f, 3.0f}));
    if (i % 2 == 0) {
      piece.AddComponent<engine::BoxCollider>();
    } else {
      piece.AddComponent<engine::SphereCollider>();
    }
    piece.AddComponent<engine::Rigidbody>().SetVelocity({0.5f, 0, -0.3f});
    pieces.push_back(&piece);
  }
  world.RunFrame(0.0);
  for (int i = 0; i < 150; ++i) world.RunFrame(0.02);
  std::vector<float> out;
  for (const engine::SceneObject* piece : pieces) {
    const glm::vec3 p = piece->transform().position();
    const glm::quat q = piece->transform().rotation();
    // Seven floats per piece, position then rotation, in creation order: 84 values for the 12
    // pieces. Both runs must use the same layout for the byte comparison to mean anything.
    out.insert(out.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
  }
  return out;
}

TEST(PhysicsDeterminism, TwoRunsOfOneSceneEndBitIdentical) {
  engine::log::SetConsoleEnabled(false);
  const std::vector<float> first = RunPileScene();
  const std::vector<float> second = RunPileScene();
  // Switched back on before the first ASSERT, which returns from the test on failure and would
  // otherwise leave the console silent for later tests.
  engine::log::SetConsoleEnabled(true);
  ASSERT_EQ(first.size(), second.size());
  // Compares bytes and not values, so even 0.0 against -0.0 counts as a difference. The size check
  // above must come first, since the length is taken from the first run alone.
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
  EXPECT_LT(first[1], 5.0f) << "the pile should have collapsed, or the scene tests nothing";
}

}  // namespace
}  // namespace physics_test
