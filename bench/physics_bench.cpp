// Physics costs at the game's scale: a city block of static colliders, a few hundred dynamic
// bodies on it, the step and the queries each vacuum runs every step.

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

// The block the step and query benchmarks share. The constructor builds it and lets it settle, so
// a benchmark's timed loop starts from a pile that has already dropped. World owns the objects and
// the physics system, and `physics` is only a pointer into it.
struct Scene {
  explicit Scene(int statics, int dynamics) {
    engine::log::SetConsoleEnabled(false);
    physics = &world.AddSystem<engine::PhysicsWorld>(world);
    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.SetLayer(12);
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
    // Static props and walls on a grid.
    const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(statics)));
    // With 3,000 props, side is 1 + 54 = 55, so the grid runs from -100 to 54 * 4 - 100 = 116 on
    // both axes, inside the 400-wide floor. A prop's centre at 0.5 puts its base on the floor's
    // top at 0.
    for (int i = 0; i < statics; ++i) {
      engine::SceneObject& prop = world.CreateObject("Prop");
      prop.SetLayer(12);
      prop.transform().SetPosition(
          {static_cast<float>(i % side) * 4.0f - 100, 0.5f, static_cast<float>(i / side) * 4.0f - 100});
      prop.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    }
    // Pickups dropped between the props; every fourth one a box.
    for (int i = 0; i < dynamics; ++i) {
      // The z places are odd numbers from -7 to 5, while the props stand at multiples of 4 and
      // reach 0.5 to each side, so no pickup starts inside a prop. Each 20 pickups start a layer
      // 0.7 higher; with 300 the last layer starts at 10.8.
      engine::SceneObject& pickup = world.CreateObject("Pickup");
      pickup.SetLayer(13);
      pickup.transform().SetPosition({static_cast<float>(i % 20) * 2.0f - 20,
                                      1.0f + static_cast<float>(i / 20) * 0.7f,
                                      static_cast<float>(i % 7) * 2.0f - 7});
      if (i % 4 == 0) {
        pickup.AddComponent<engine::BoxCollider>().SetSize({0.5f, 0.5f, 0.5f});
      } else {
        pickup.AddComponent<engine::SphereCollider>().SetRadius(0.25f);
      }
      pickup.AddComponent<engine::Rigidbody>().SetMass(0.5f);
    }
    world.RunFrame(0.0);
    for (int i = 0; i < 100; ++i) world.RunFrame(0.02);  // let the pile settle
  }
  engine::World world;
  engine::PhysicsWorld* physics = nullptr;
};

// Times a whole world frame, not the bare physics step. The second set of arguments has no
// pickups, so the gap between the two results is what the 300 bodies add.
void BM_PhysicsStep(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (auto _ : state) scene.world.RunFrame(0.02);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Args({3000, 300})->Args({3000, 0})->Unit(benchmark::kMicrosecond);

void BM_OverlapSphere(benchmark::State& state) {
  Scene scene(3000, 300);
  engine::Collider* found[32];
  float x = 0;
  for (auto _ : state) {
    // Moves the query 0.37 each time, from -20 to just past 20 and back, over the strip where the
    // pickups were dropped, so that successive queries don't all meet the same colliders.
    x = x > 20 ? -20 : x + 0.37f;
    benchmark::DoNotOptimize(
        scene.physics->OverlapSphere({x, 0.5f, 0}, 1.5f, found, 32, engine::Layers::Bit(13)));
  }
}
BENCHMARK(BM_OverlapSphere);

void BM_OverlapBox(benchmark::State& state) {
  Scene scene(3000, 300);
  engine::Collider* found[32];
  float x = 0;
  for (auto _ : state) {
    x = x > 20 ? -20 : x + 0.37f;
    // Unlike the sphere query, this one also takes layer 12. The floor and the row of props at z =
    // 0 lie in its way, and they share the 32 places in `found` with the pickups.
    benchmark::DoNotOptimize(scene.physics->OverlapBox({x, 0.5f, 0}, {1.5f, 1, 1.5f}, found, 32,
                                                       engine::Layers::Bit(12) | engine::Layers::Bit(13)));
  }
}
BENCHMARK(BM_OverlapBox);

void BM_Raycast(benchmark::State& state) {
  Scene scene(3000, 300);
  engine::RaycastHit hit;
  float x = 0;
  for (auto _ : state) {
    x = x > 20 ? -20 : x + 0.37f;
    // The ray runs level at 0.5, above the floor's top at 0, and starts outside the block. The
    // first row of props has its near face at z = -100.5, some 50 units on, so a reach of 60 takes
    // in only the first few rows. No object in this scene is on layer 8.
    benchmark::DoNotOptimize(scene.physics->Raycast({x, 0.5f, -150}, {0.1f, 0, 1}, hit, 60.0f,
                                                    engine::Layers::Bit(8) | engine::Layers::Bit(12)));
  }
}
BENCHMARK(BM_Raycast);

// ---- a map: thousands of still pickups, a few vacuums driving through them ----------------------

constexpr int kPickupLayer = 13;
constexpr int kFallLayer = 14;

// Notes what reaches the vacuum's mouth; the scene takes it off the map after the step.
class Mouth final : public engine::Component {
 public:
  // Only collects; MapScene::Step switches the objects off once the physics step has returned. The
  // layer test keeps the floor and walls out of the list. Entries made while the scene settles
  // wait for the first Step.
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.sceneObject().layer() == kPickupLayer) swallowed.push_back(other.attachedRigidbody());
  }
  std::vector<engine::Rigidbody*> swallowed;
};

// Pointers to things the world owns, so the struct can be copied into the vector freely. `found`
// holds good only up to `foundCount`, which Step sets at a poll and clears at the end of the same
// step, so a collider swallowed since is not read again.
struct Vacuum {
  engine::SceneObject* object = nullptr;
  engine::Rigidbody* body = nullptr;
  engine::SceneObject* suction = nullptr;
  Mouth* mouth = nullptr;
  engine::Collider* found[32] = {};
  int foundCount = 0;
  float angle = 0;
};

// Four walls close off a square of 120 around a grid of pickups, and the vacuums circle through it
// at radius 30. The constructor brings everything to rest; after that the caller advances the map
// through Step, not through world frames.
struct MapScene {
  // `kinematicPickups`: the pickups rest as kinematic bodies (else as sleeping dynamic ones).
  MapScene(int pickups, int vacuums, bool kinematicPickups) : kinematic(kinematicPickups) {
    engine::log::SetConsoleEnabled(false);
    physics = &world.AddSystem<engine::PhysicsWorld>(world);
    engine::SceneObject& floor = world.CreateObject("Floor");
    floor.SetLayer(12);
    floor.transform().SetPosition({0, -0.5f, 0});
    floor.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
    for (int i = 0; i < 4; ++i) {
      engine::SceneObject& wall = world.CreateObject("Wall");
      wall.SetLayer(12);
      // Walls 0 and 1 stand at x = 60 and -60, walls 2 and 3 at z = 60 and -60.
      const float side = i % 2 == 0 ? 1.0f : -1.0f;
      wall.transform().SetPosition(i < 2 ? glm::vec3(side * 60, 1, 0) : glm::vec3(0, 1, side * 60));
      wall.AddComponent<engine::BoxCollider>().SetSize(i < 2 ? glm::vec3(1, 2, 120) : glm::vec3(120, 2, 1));
    }
    const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(pickups)));
    for (int i = 0; i < pickups; ++i) {
      engine::SceneObject& pickup = world.CreateObject("Pickup");
      pickup.SetLayer(kPickupLayer);
      // For 5,000 pickups side is 71, so the grid spans -50 to 48, inside the walls. Boxes of 0.4
      // centred at 0.2 rest exactly on the floor, with a gap of 1.0 between neighbours, so they
      // have nothing to fall or push against.
      const glm::vec3 place(static_cast<float>(i % side) * 1.4f - 50, 0.2f,
                            static_cast<float>(i / side) * 1.4f - 50);
      pickup.transform().SetPosition(place);
      pickup.AddComponent<engine::BoxCollider>().SetSize({0.4f, 0.4f, 0.4f});
      auto& body = pickup.AddComponent<engine::Rigidbody>();
      body.SetMass(0.6f);
      body.SetIsKinematic(kinematic);
    }
    for (int v = 0; v < vacuums; ++v) {
      Vacuum vacuum;
      // About a quarter turn apart, which spreads four vacuums evenly around the circle.
      vacuum.angle = static_cast<float>(v) * 1.57f;
      vacuum.object = &world.CreateObject("Vacuum");
      vacuum.object->SetLayer(8);
      vacuum.object->transform().SetPosition(Around(vacuum.angle));
      vacuum.object->AddComponent<engine::BoxCollider>().SetSize({1, 0.5f, 1});
      vacuum.body = &vacuum.object->AddComponent<engine::Rigidbody>();
      // Step sets the rotation itself, and the frozen height keeps the vacuum level when it runs
      // into pickups.
      vacuum.body->SetConstraints(engine::RigidbodyConstraints::FreezeRotation |
                                  engine::RigidbodyConstraints::FreezePositionY);
      vacuum.suction = &world.CreateObject("Suction", vacuum.object);
      // A depth of 3 centred 2 ahead covers 0.5 to 3.5, so the suction box begins at the vacuum's
      // front face. The mouth below covers 0.4 to 0.8 and sticks out 0.3 beyond that face.
      vacuum.suction->transform().SetLocalPosition({0, 0, 2});
      auto& suctionBox = vacuum.suction->AddComponent<engine::BoxCollider>();
      suctionBox.SetSize({2, 1, 3});
      suctionBox.SetIsTrigger(true);
      engine::SceneObject& mouth = world.CreateObject("Mouth", vacuum.object);
      mouth.transform().SetLocalPosition({0, 0, 0.6f});
      auto& mouthBox = mouth.AddComponent<engine::BoxCollider>();
      mouthBox.SetSize({0.6f, 0.6f, 0.4f});
      mouthBox.SetIsTrigger(true);
      vacuum.mouth = &mouth.AddComponent<Mouth>();
      vacuums_.push_back(vacuum);
    }
    world.RunFrame(0.0);
    for (int i = 0; i < 150; ++i) world.RunFrame(0.02);  // settle, and let still bodies fall asleep
    // Puts down any pickup that is still awake, so that the timing starts from a still map.
    for (engine::Rigidbody* body : Pickups()) body->Sleep();
  }

  static glm::vec3 Around(float angle) { return {30 * std::cos(angle), 0.25f, 30 * std::sin(angle)}; }

  std::vector<engine::Rigidbody*> Pickups() {
    std::vector<engine::Rigidbody*> bodies;
    world.FindObjectsOfType(bodies);
    // The vacuums have rigidbodies too, so the layer test drops them. Bodies outside the
    // simulation are dropped as well, which keeps swallowed pickups out of the counts.
    std::erase_if(bodies, [](engine::Rigidbody* b) {
      return b->sceneObject().layer() != kPickupLayer || !b->isInPhysics();
    });
    return bodies;
  }

  // What the game does each physics step: drive, poll the suction box now and then, pull.
  void Step() {
    for (Vacuum& v : vacuums_) {
      v.angle += 0.02f * 0.1f;  // 3 m/s around a 30 m circle
      // The tangent of the circle, and already of unit length: at angle 0 the vacuum is at (30,
      // 0.25, 0) and heads along (0, 0, 1). The look rotation turns local +z to this heading,
      // which puts the suction and mouth boxes in front.
      const glm::vec3 heading(-std::sin(v.angle), 0, std::cos(v.angle));
      v.object->transform().SetRotation(glm::quatLookAtLH(heading, glm::vec3(0, 1, 0)));
      v.body->SetVelocity(heading * 3.0f);
      if (steps % 10 == 0) {
        const engine::Transform& suction = v.suction->transform();
        // No rotation is passed; the extents in x and z are equal, so the area searched is the
        // same size whichever way the vacuum heads.
        v.foundCount = physics->OverlapBox(suction.position(), {1.5f, 0.5f, 1.5f}, v.found, 32,
                                           engine::Layers::Bit(kPickupLayer));
      }
      const glm::vec3 mouth = v.object->transform().position() + heading * 0.6f;
      for (int i = 0; i < v.foundCount; ++i) {
        engine::Rigidbody* body = v.found[i]->attachedRigidbody();
        if (!body) continue;
        // A kinematic body ignores forces, so it has to become dynamic before the pull. It is not
        // turned back afterwards.
        if (body->isKinematic()) body->SetIsKinematic(false);
        // The small lift keeps the vector from being zero when a pickup sits exactly at the mouth,
        // where normalize would give NaN. The pull has strength 8 at any distance.
        body->AddForce(glm::normalize(mouth - body->position() + glm::vec3(0, 0.01f, 0)) * 8.0f);
      }
    }
    physics->PhysicsStep();
    for (Vacuum& v : vacuums_) {
      // Swallowed: gone from the map, as the game destroys it.
      for (engine::Rigidbody* body : v.mouth->swallowed) body->sceneObject().SetActive(false);
      v.mouth->swallowed.clear();
      v.foundCount = 0;  // the next poll finds what is left
    }
    ++steps;
  }

  engine::World world;
  engine::PhysicsWorld* physics = nullptr;
  std::vector<Vacuum> vacuums_;
  bool kinematic;
  long steps = 0;
};

// One physics step of a map with 5,000 still pickups and four vacuums driving and pulling.
void BM_MapStep(benchmark::State& state) {
  // Argument 0 gives sleeping pickups, 1 kinematic ones. The vacuums go on swallowing while the
  // loop is timed, so the map thins out as iterations add up; read the time together with `left`.
  MapScene scene(5000, 4, state.range(0) != 0);
  for (int i = 0; i < 200; ++i) scene.Step();  // warm: the vacuums are under way
  for (auto _ : state) scene.Step();
  int awake = 0, left = 0;  // awake: pulled or settling, what the step's cost should follow
  for (engine::Rigidbody* body : scene.Pickups()) {
    awake += body->IsSleeping() ? 0 : 1;
    ++left;
  }
  state.counters["awake"] = awake;
  state.counters["left"] = left;
  state.SetLabel(state.range(0) != 0 ? "kinematic pickups" : "sleeping pickups");
}
BENCHMARK(BM_MapStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One physics step of 5,000 static trigger boxes resting on a floor, nothing moving.
void BM_StillTriggers(benchmark::State& state) {
  engine::log::SetConsoleEnabled(false);
  engine::World world;
  auto& physics = world.AddSystem<engine::PhysicsWorld>(world);
  engine::SceneObject& floor = world.CreateObject("Floor");
  floor.transform().SetPosition({0, -0.5f, 0});
  floor.AddComponent<engine::BoxCollider>().SetSize({200, 1, 200});
  const int count = static_cast<int>(state.range(0));
  const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(count)));
  for (int i = 0; i < count; ++i) {
    engine::SceneObject& hole = world.CreateObject("Hole");
    hole.SetLayer(kFallLayer);
    hole.transform().SetPosition(
        {static_cast<float>(i % side) * 1.4f - 50, 0.2f, static_cast<float>(i / side) * 1.4f - 50});
    auto& box = hole.AddComponent<engine::BoxCollider>();
    // Centred at 0.2, each box spans -0.3 to 0.7 and so cuts through the floor's top at 0: every
    // trigger has a lasting overlap. They get no Rigidbody, which makes them static.
    box.SetSize({1, 1, 1});
    box.SetIsTrigger(true);
  }
  world.RunFrame(0.0);
  for (int i = 0; i < 150; ++i) world.RunFrame(0.02);
  // Calls the physics step directly, so the rest of the world frame stays out of the time.
  for (auto _ : state) physics.PhysicsStep();
}
BENCHMARK(BM_StillTriggers)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
