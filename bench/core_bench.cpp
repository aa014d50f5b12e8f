// The engine core's own costs: making, copying and destroying objects, and the per-component
// overhead of the frame loop.

#include <benchmark/benchmark.h>

#include "engine/core/component_types.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace {

class Spinner : public engine::Behaviour {
 public:
  void Update() override { angle += 0.01f; }
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("angle", angle);
    v.Field("target", target);
  }
  float angle = 0.0f;
  engine::Ref<engine::SceneObject> target;
};

// A behaviour with no step hooks at all: what the loop costs for the components that do nothing.
class Idle : public engine::Behaviour {};

void RegisterTypes() {
  engine::ComponentTypes::Global().Register<Spinner>("Spinner");
  engine::ComponentTypes::Global().Register<Idle>("Idle");
}

void BM_CreateAndDestroy10k(benchmark::State& state) {
  engine::World world;
  for (auto _ : state) {
    std::vector<engine::SceneObject*> objects;
    objects.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
      auto& o = world.CreateObject("o");
      o.AddComponent<Spinner>();
      objects.push_back(&o);
    }
    for (auto* o : objects) world.Destroy(o);
    world.FlushDestroys();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_CreateAndDestroy10k)->Unit(benchmark::kMillisecond);

void BM_Copy10k(benchmark::State& state) {
  RegisterTypes();
  engine::World world;
  auto& original = world.CreateObject("template");
  auto& child = world.CreateObject("child", &original);
  original.AddComponent<Spinner>().target = &child;
  child.AddComponent<Idle>();
  for (auto _ : state) {
    std::vector<engine::SceneObject*> copies;
    copies.reserve(5000);
    for (int i = 0; i < 5000; ++i) copies.push_back(&world.Instantiate(original));  // 10,000 objects
    for (auto* c : copies) world.Destroy(c);
    world.FlushDestroys();
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Copy10k)->Unit(benchmark::kMillisecond);

// 1,000 frames over 5,000 components; reports the loop's time per component per frame (the
// Update bodies are a single add; Idle has none and drops out of the loop after one frame).
template <class T>
void BM_Frames(benchmark::State& state) {
  RegisterTypes();
  engine::World world;
  for (int i = 0; i < 5000; ++i) world.CreateObject("o").AddComponent<T>();
  world.RunFrame(1.0 / 60.0);
  for (auto _ : state) {
    for (int frame = 0; frame < 1000; ++frame) world.RunFrame(1.0 / 60.0);
  }
  // Seconds per component per frame ("5n" reads 5 ns).
  state.counters["per_component_frame"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * 1000.0 * 5000.0,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK_TEMPLATE(BM_Frames, Spinner)->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_Frames, Idle)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  engine::log::SetLevel(engine::log::Level::Warn);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
