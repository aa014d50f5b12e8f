// What a map costs as it grows: a frame of a map holding 500 or 5,000 still pickups, and the
// round reset that tears such a map down (the "Game" tree of the map, and a scene whose
// pickups are all roots).

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/storage/player_prefs.h"
#include "game/game_setup.h"
#include "game/world/pickup.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Three seconds: past the two seconds of stillness after which a body sleeps, as every thing of
// a map that is being played on has.
constexpr int kSettleFrames = 180;
constexpr int kResetIterations = 10;

struct Map {
  Map(int pickups, bool asRoots, bool withPhysics = true, int settleFrames = kSettleFrames) {
    engine::log::SetConsoleEnabled(false);
    game::RegisterComponents();
    world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenInMemory());
    if (withPhysics) {
      physics = &world.AddSystem<engine::PhysicsWorld>(world);
      game::ConfigurePhysicsLayers(*physics);
    }
    engine::SceneObject& root = world.CreateObject("Game");
    engine::SceneObject& city = world.CreateObject("Map", &root);
    engine::SceneObject& ground = world.CreateObject("Ground", &city);
    ground.SetLayer(game::layers::kWall);
    ground.transform().SetPosition({0, -0.5f, 0});
    ground.AddComponent<engine::BoxCollider>().SetSize({400, 1, 400});
    const int side = 1 + static_cast<int>(std::sqrt(static_cast<double>(pickups)));
    for (int i = 0; i < pickups; ++i) {
      engine::SceneObject& thing = world.CreateObject("Thing", asRoots ? nullptr : &city);
      thing.SetLayer(game::layers::kPickups);
      thing.transform().SetPosition(
          {static_cast<float>(i % side) * 2.0f - 100, 0.26f, static_cast<float>(i / side) * 2.0f - 100});
      thing.transform().SetLocalScale(glm::vec3(0.5f));
      game::Pickup& pickup = thing.AddComponent<game::Pickup>();
      pickup.size = game::Pickup::SizeClass::TINY;
      pickup.startStatic = true;  // as the maps hold their things until a vacuum pulls them
    }
    world.RunFrame(0.0);
    for (int i = 0; i < settleFrames; ++i) world.RunFrame(kFrame);
  }
  engine::World world;
  engine::PhysicsWorld* physics = nullptr;
};

// One frame of the map: every step, hook and timed check of its pickups; the second argument 0
// leaves physics out.
void BM_MapFrame(benchmark::State& state) {
  Map map(static_cast<int>(state.range(0)), false, state.range(1) != 0);
  for (auto _ : state) map.world.RunFrame(kFrame);
  state.counters["pickups"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MapFrame)
    ->Args({500, 1})
    ->Args({5000, 1})
    ->Args({500, 0})
    ->Args({5000, 0})
    ->Unit(benchmark::kMicrosecond);

// Fills the caches with other memory: one read and write in each line of a block far larger than
// they are (a plain memset of such a block streams past the caches and evicts nothing).
void EvictCaches() {
  static std::vector<unsigned char> other(std::size_t{256} << 20);
  for (std::size_t i = 0; i < other.size(); i += 64) other[i] = static_cast<unsigned char>(other[i] + 1);
  benchmark::DoNotOptimize(other.data());
  benchmark::ClobberMemory();
}

// The round reset: the map's "Game" object destroyed at once, as ResetGame does; the second
// argument 0 leaves physics out, which shows what the scene graph alone costs.
void TimeMapReset(benchmark::State& state, bool fromCold) {
  for (auto _ : state) {
    state.PauseTiming();
    auto map = std::make_unique<Map>(static_cast<int>(state.range(0)), false, state.range(1) != 0);
    engine::SceneObject* root = map->world.Find("Game");
    if (fromCold) EvictCaches();
    state.ResumeTiming();
    map->world.DestroyImmediate(root);
    state.PauseTiming();
    map.reset();
    state.ResumeTiming();
  }
  state.counters["pickups"] = static_cast<double>(state.range(0));
}

void ResetArgs(benchmark::internal::Benchmark* b) {
  b->Args({500, 1})->Args({5000, 1})->Args({500, 0})->Args({5000, 0});
  b->Unit(benchmark::kMillisecond)->Iterations(kResetIterations);
}

// Right after the map was built and settled, with as much of it in the caches as they hold.
void BM_MapReset(benchmark::State& state) {
  TimeMapReset(state, false);
}
BENCHMARK(BM_MapReset)->Apply(ResetArgs);

// As the reset comes in the game: after a round of play, whose frames never touch the still
// things of the map, so none of the map is in the caches any more, whatever its size.
void BM_MapResetCold(benchmark::State& state) {
  TimeMapReset(state, true);
}
BENCHMARK(BM_MapResetCold)->Apply(ResetArgs);

// The same reset over a range of sizes, to read the cost per pickup: it steps up once the map's
// memory outgrows a core's own cache (between 500 and 2,000 pickups with 1 MiB of it), and goes on
// rising slowly as the map fills the cache the cores share.
void BM_MapResetBySize(benchmark::State& state) {
  TimeMapReset(state, false);
}
BENCHMARK(BM_MapResetBySize)
    ->Args({250, 1})
    ->Args({500, 1})
    ->Args({1000, 1})
    ->Args({2000, 1})
    ->Args({5000, 1})
    ->Args({10000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(kResetIterations);

// Building the map and its first frame: every pickup made, started and given its body; the cost
// of loading a map's things, which must grow in proportion to their number.
void BM_MapLoad(benchmark::State& state) {
  for (auto _ : state) {
    auto map = std::make_unique<Map>(static_cast<int>(state.range(0)), false, true, 0);
    state.PauseTiming();
    map.reset();
    state.ResumeTiming();
  }
  state.counters["pickups"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_MapLoad)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(kResetIterations);

// A map whose things are all roots of its scene, each destroyed in one frame's batch.
void BM_RootsReset(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto map = std::make_unique<Map>(static_cast<int>(state.range(0)), true, state.range(1) != 0);
    std::vector<engine::SceneObject*> roots = map->world.activeScene().roots;
    state.ResumeTiming();
    for (engine::SceneObject* root : roots) map->world.Destroy(root);
    map->world.RunFrame(kFrame);
    state.PauseTiming();
    map.reset();
    state.ResumeTiming();
  }
  state.counters["pickups"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_RootsReset)->Apply(ResetArgs);

}  // namespace

BENCHMARK_MAIN();
