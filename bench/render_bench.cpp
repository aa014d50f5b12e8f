// One frame of 5,000 props of 30 kinds (6 meshes x 5 colours) drawn in a real window, batched
// (one instanced draw per mesh and shader) against one draw call per object. Each iteration
// runs a whole world frame and waits for the GPU (glFinish), so the time is the frame's.
// Without a display the benchmarks skip with a message.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/window.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model.h"
#include "engine/render/renderer.h"

namespace {

constexpr int kProps = 5000;
// The error text in BM_PropsFrame spells out this 60, so change both together.
constexpr std::uint32_t kMaxBatchedDrawCalls = 60;

// The window, its GL context and the world of props, built once for both runs of BM_PropsFrame. A
// failed set-up leaves `error` filled and `renderer` or the props missing, so test `error` before
// using anything else.
struct Stage {
  engine::Window window;
  std::unique_ptr<engine::World> world;
  engine::Renderer* renderer = nullptr;
  std::string error;

  Stage() {
    engine::log::SetLevel(engine::log::Level::Warn);
    engine::WindowOptions options;
    // With vsync on, Swap could wait for the display, and the time would show its refresh rate
    // rather than the frame's cost.
    options.vsync = false;
    options.msaaSamples = 0;
    if (!window.Open(options)) {
      error = "no window to draw in: " + window.lastError();
      return;
    }
    world = std::make_unique<engine::World>();
    renderer = &world->AddSystem<engine::Renderer>(*world);
    if (!renderer->InitializeGl()) {
      error = "no usable OpenGL 3.3 context";
      return;
    }
    engine::SceneObject& eye = world->CreateObject("Camera");
    // Straight down from high enough that the whole 40 x 80 field of props is in view.
    eye.transform().SetPosition({0, 80, 0});
    eye.transform().SetEulerAngles({90, 0, 0});
    // From 80 up, half of 60 degrees reaches 80 * tan(30) = 46 units from the centre, past the
    // field's edge at 39.6.
    eye.AddComponent<engine::Camera>().fieldOfView = 60.0f;
    world->CreateObject("Sun").AddComponent<engine::Light>().transform().SetEulerAngles({50, -30, 0});

    // Five primitives and one composite model, each in five colours.
    const auto chair = engine::Mesh::Create(
        "BenchChair",
        engine::BuildModel(
            {{engine::PrimitiveShape::Box, {0, 0.5f, 0}, glm::quat(1, 0, 0, 0), {1, 0.2f, 1}},
             {engine::PrimitiveShape::Box, {0, 1, 0.45f}, glm::quat(1, 0, 0, 0), {1, 1, 0.1f}},
             {engine::PrimitiveShape::Cylinder, {0, 0.2f, 0}, glm::quat(1, 0, 0, 0), {0.2f, 0.4f, 0.2f}}}));
    const char* meshes[] = {"Box", "Sphere", "Cylinder", "Cone", "Capsule"};
    const glm::vec4 colours[] = {{1, 0.45f, 0.2f, 1},
                                 {0.3f, 0.7f, 1, 1},
                                 {0.4f, 0.85f, 0.4f, 1},
                                 {1, 0.85f, 0.2f, 1},
                                 {0.75f, 0.4f, 0.9f, 1}};
    for (int i = 0; i < kProps; ++i) {
      engine::SceneObject& prop = world->CreateObject("Prop");
      prop.transform().SetPosition(
          {static_cast<float>(i % 50) * 0.8f - 19.6f, 0.3f, static_cast<float>(i / 50) * 0.8f - 39.6f});
      prop.transform().SetLocalScale(glm::vec3(0.5f));
      auto& look = prop.AddComponent<engine::MeshRenderer>();
      // The mesh changes with each prop and the colour with each six, so the 30 kinds repeat every
      // 30 props. Prop 47 has 47 % 6 = 5, the chair, and colour (47 / 6) % 5 = 2. `meshes` has
      // five entries, so remainder 5 must not reach it.
      if (i % 6 == 5) {
        look.SetMesh(chair);
      } else {
        look.SetMesh(meshes[i % 6]);
      }
      look.material().SetColor(colours[(i / 6) % 5]);
    }
  }
  ~Stage() {
    // GL objects can only be freed while their context lives, and the world owns the renderer: so
    // first the GL shutdown, then the world, then the window.
    if (renderer) renderer->ShutdownGl();
    world.reset();
    window.Close();
  }
};

Stage& TheStage() {
  // Built on the first call, so no window opens unless BM_PropsFrame is run.
  static Stage stage;
  return stage;
}

void BM_PropsFrame(benchmark::State& state) {
  Stage& stage = TheStage();
  if (!stage.error.empty()) {
    state.SkipWithError(stage.error.c_str());
    return;
  }
  const bool batching = state.range(0) != 0;
  // Set before the warm-up frame, so that this frame already takes the path to be timed.
  stage.renderer->SetBatching(batching);
  stage.world->RunFrame(1.0 / 60.0);  // uploads the meshes outside the timing
  stage.renderer->Finish();
  for (auto _ : state) {
    stage.world->RunFrame(1.0 / 60.0);
    // Waits for the GPU inside the timed loop; without it the frame would count as done once its
    // commands were queued.
    stage.renderer->Finish();
    stage.window.Swap();
  }
  const engine::FrameStats& stats = stage.renderer->stats();
  state.counters["draw_calls"] = stats.drawCalls;
  state.counters["instances"] = stats.instances;
  state.counters["triangles"] = static_cast<double>(stats.triangles);
  state.SetLabel(batching ? "batched" : "one draw per object");
  // These checks follow the loop and use the last frame's figures. A run that fails one is
  // reported as an error instead of a time that can't be compared.
  if (stats.instances < kProps) state.SkipWithError("props outside the view: the comparison would be unfair");
  if (batching && stats.drawCalls > kMaxBatchedDrawCalls) {
    state.SkipWithError(
        ("batched frame took " + std::to_string(stats.drawCalls) + " draw calls, more than 60").c_str());
  }
}
// Real time, because CPU time may leave out the wait for the GPU.
BENCHMARK(BM_PropsFrame)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("batched")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2.0);

// The CPU side alone, no display needed: collecting, culling and grouping the same 5,000 props.
void BM_BuildDrawList(benchmark::State& state) {
  // No renderer and no frame: the loop times Build alone. The layout matches the Stage's, but
  // Plane takes the chair's place as sixth mesh, and the five colours differ only in red, from 0
  // to 0.8.
  engine::World world;
  engine::SceneObject& eye = world.CreateObject("Camera");
  eye.transform().SetPosition({0, 80, 0});
  eye.transform().SetEulerAngles({90, 0, 0});
  const engine::Camera& camera = eye.AddComponent<engine::Camera>();
  const char* meshes[] = {"Box", "Sphere", "Cylinder", "Cone", "Capsule", "Plane"};
  for (int i = 0; i < kProps; ++i) {
    engine::SceneObject& prop = world.CreateObject("Prop");
    prop.transform().SetPosition(
        {static_cast<float>(i % 50) * 0.8f - 19.6f, 0.3f, static_cast<float>(i / 50) * 0.8f - 39.6f});
    auto& look = prop.AddComponent<engine::MeshRenderer>();
    look.SetMesh(meshes[i % 6]);
    look.material().SetColor({0.2f * static_cast<float>((i / 6) % 5), 0.5f, 0.5f, 1.0f});
  }
  engine::DrawList list;
  const bool batching = state.range(0) != 0;
  for (auto _ : state) {
    list.Build(camera, batching);
    // Uses the result, so the compiler can't discard the work as unused.
    benchmark::DoNotOptimize(list.instances().data());
  }
  state.counters["batches"] = static_cast<double>(list.opaque().size());
  state.SetLabel(batching ? "batched" : "one batch per object");
}
BENCHMARK(BM_BuildDrawList)->Arg(1)->Arg(0)->ArgName("batched")->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  // Initialize takes the flags it knows out of argv; anything left, such as a mistyped flag, ends
  // the program with status 1 before a benchmark runs.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
