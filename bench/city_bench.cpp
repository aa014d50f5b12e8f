// What the city map costs, from its committed scene file: the load (the file read and built
// at once, and the first frame's Starts), a frame while the round is in the house (the city
// hidden), the frame in which the city appears (thousands of pickups and the traffic start), and
// a frame of the shown city with its cars driving. Physics runs in every frame; nothing is drawn.

#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/register.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/register.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics_world.h"
#include "engine/render/register.h"
#include "engine/storage/player_prefs.h"
#include "game/game_setup.h"
#include "game/world/car.h"
#include "game/world/pickup.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

struct City {
  City() {
    engine::log::SetConsoleEnabled(false);
    engine::render::RegisterComponents();
    engine::audio::RegisterComponents();
    engine::anim::RegisterComponents();
    game::RegisterComponents();
    world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenInMemory());
    game::ConfigurePhysicsLayers(world.AddSystem<engine::PhysicsWorld>(world));
    scenes = &world.AddSystem<engine::SceneManager>(world);
  }
  // The scene built at once and its Starts run, as the loading routine's last frame does.
  bool Load() {
    if (!scenes->LoadSceneFile(engine::AssetRoot() / "scenes" / "city.json", "city")) return false;
    world.RunFrame(0.0);
    return true;
  }
  // What the round's set-up does to the city: its colliders stay, the rest hides.
  engine::SceneObject* Hide() {
    engine::SceneObject* game = world.Find("Game");
    engine::SceneObject* map = game ? game->Find("Map") : nullptr;
    if (!map) return nullptr;
    if (engine::SceneObject* colliders = map->Find("ColliderSystem")) colliders->SetParent(nullptr, true);
    map->SetActive(false);
    return map;
  }
  engine::World world;
  engine::SceneManager* scenes = nullptr;
};

void BM_CityLoad(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto city = std::make_unique<City>();
    state.ResumeTiming();
    if (!city->Load()) {
      state.SkipWithError("the city scene did not load");
      return;
    }
    state.PauseTiming();
    state.counters["objects"] = static_cast<double>(city->world.ObjectCount());
    city.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CityLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CityFrameInTheHouse(benchmark::State& state) {
  City city;
  if (!city.Load() || !city.Hide()) {
    state.SkipWithError("the city scene did not load");
    return;
  }
  for (int i = 0; i < 30; ++i) city.world.RunFrame(kFrame);
  for (auto _ : state) city.world.RunFrame(kFrame);
}
BENCHMARK(BM_CityFrameInTheHouse)->Unit(benchmark::kMicrosecond);

void BM_CityAppears(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto city = std::make_unique<City>();
    engine::SceneObject* map = city->Load() ? city->Hide() : nullptr;
    if (!map) {
      state.SkipWithError("the city scene did not load");
      return;
    }
    city->world.RunFrame(kFrame);
    state.ResumeTiming();
    map->SetActive(true);
    city->world.RunFrame(kFrame);
    state.PauseTiming();
    std::vector<game::Car*> cars;
    city->world.FindObjectsOfType(cars);
    state.counters["cars"] = static_cast<double>(cars.size());
    city.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_CityAppears)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CityFrame(benchmark::State& state) {
  City city;
  engine::SceneObject* map = city.Load() ? city.Hide() : nullptr;
  if (!map) {
    state.SkipWithError("the city scene did not load");
    return;
  }
  map->SetActive(true);
  for (int i = 0; i < 60; ++i) city.world.RunFrame(kFrame);
  for (auto _ : state) city.world.RunFrame(kFrame);
  std::vector<game::Pickup*> pickups;
  city.world.FindObjectsOfType(pickups);
  std::vector<game::Car*> cars;
  city.world.FindObjectsOfType(cars);
  state.counters["pickups"] = static_cast<double>(pickups.size());
  state.counters["cars"] = static_cast<double>(cars.size());
}
BENCHMARK(BM_CityFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
