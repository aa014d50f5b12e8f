// Physics costs at the game's scale: a city block of static colliders, a few hundred dynamic
// bodies on it, the step and the queries each vacuum runs every step.

#include <benchmark/benchmark.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace {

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
    for (int i = 0; i < statics; ++i) {
      engine::SceneObject& prop = world.CreateObject("Prop");
      prop.SetLayer(12);
      prop.transform().SetPosition(
          {static_cast<float>(i % side) * 4.0f - 100, 0.5f, static_cast<float>(i / side) * 4.0f - 100});
      prop.AddComponent<engine::BoxCollider>().SetSize({1, 1, 1});
    }
    // Pickups dropped between the props; every fourth one a box.
    for (int i = 0; i < dynamics; ++i) {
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
    benchmark::DoNotOptimize(scene.physics->Raycast({x, 0.5f, -150}, {0.1f, 0, 1}, hit, 60.0f,
                                                    engine::Layers::Bit(8) | engine::Layers::Bit(12)));
  }
}
BENCHMARK(BM_Raycast);

}  // namespace

BENCHMARK_MAIN();
