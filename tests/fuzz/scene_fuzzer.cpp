// Scene and prefab files through the scene loader. The input is a scene file, then (after a
// NUL) the prefab file "Bench", then optionally a build list. The scene loads spread over
// frames, as the game loads it, is copied whole, and is unloaded; the engine's own component
// types and a probe with a field of every described kind take the fields.

#include <array>

#include "engine/assets/asset_paths.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/component_types.h"
#include "engine/core/layers.h"
#include "engine/platform/engine_components.h"
#include "engine/storage/player_prefs.h"
#include "fuzz_input.h"

namespace {

// The gap between 1 and 7 leaves integers inside the range that match no enumerator.
enum class Mode { Off = 0, Slow = 1, Fast = 7 };

// A nested value with its own Reflect; Probe holds it both singly and as list elements, so the
// loader meets it on both paths.
struct Stop {
  glm::vec2 at{0.0f};
  engine::Ref<engine::SceneObject> marker;
  std::vector<int> weights;
  void Reflect(engine::FieldVisitor& v) {
    v.Field("at", at);
    v.Field("marker", marker);
    v.Field("weights", weights);
  }
};

class Probe : public engine::Behaviour {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("span", span);
    v.Field("label", label);
    v.Field("offset", offset);
    v.Field("place", place);
    v.Field("tint", tint);
    v.Field("turn", turn);
    v.Field("mode", mode);
    v.Field("target", target);
    v.Field("partner", partner);
    v.Field("route", route);
    v.Field("first", first);
    v.Field("names", names);
    v.Action("Poke", [this] { ++count; });
  }
  bool flag = false;
  int count = 0;
  float speed = 1.0f;
  double span = 0.0;
  std::string label;
  glm::vec2 offset{0.0f};
  glm::vec3 place{0.0f};
  glm::vec4 tint{1.0f};
  glm::quat turn{1.0f, 0.0f, 0.0f, 0.0f};
  Mode mode = Mode::Off;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Probe> partner;
  std::vector<Stop> route;
  Stop first;
  std::vector<std::string> names;
};

// Component types, layer names and the asset root belong to the process and not to a case's World,
// so the static initialiser sets them a single time. The root stays valid from case to case
// because ClearScratch keeps the folder itself.
void RegisterOnce() {
  static const bool done = [] {
    engine::RegisterEngineComponents();
    engine::ComponentTypes::Global().Register<Probe>("Probe");
    engine::Layers::SetName(13, "Pickups");
    engine::SetAssetRoot(fuzz::ScratchDir());
    return true;
  }();
  (void)done;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::QuietLog();
  RegisterOnce();
  const auto parts = fuzz::SplitAtNul(fuzz::AsText(data, size));
  fuzz::ClearScratch();
  fuzz::WriteFile(fuzz::ScratchDir() / "scenes" / "fuzz.json", parts[0]);
  if (parts.size() > 1) fuzz::WriteFile(fuzz::ScratchDir() / "prefabs" / "Bench.json", parts[1]);
  if (parts.size() > 2) fuzz::WriteFile(fuzz::ScratchDir() / "scenes" / "index.json", parts[2]);

  engine::World world;
  world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenInMemory());
  auto& scenes = world.AddSystem<engine::SceneManager>(world);
  // A small budget, so that a scene of more than three objects needs several frames to load.
  scenes.SetObjectsPerFrame(3);
  std::shared_ptr<engine::AsyncOperation> load;
  // The build list is used only if it was supplied, loads and names a scene; otherwise the first
  // part is loaded by its path.
  if (parts.size() > 2 && scenes.LoadBuildList() && scenes.sceneCountInBuildSettings() > 0) {
    load = scenes.LoadSceneAsync(0);
  } else {
    load = scenes.LoadSceneFileAsync("scenes/fuzz.json", "fuzz");
  }
  // A load may be refused (null) or not finish; the cap of 400 frames, under seven seconds of game
  // time, keeps such an input from hanging the run.
  for (int frame = 0; frame < 400 && load && !load->isDone(); ++frame) world.RunFrame(1.0 / 60.0);
  world.RunFrame(1.0 / 60.0);

  if (engine::Scene* scene = load ? load->scene() : nullptr) {
    // A copy of the list: a root that Instantiate adds to the scene can then neither invalidate
    // this loop nor be copied in its turn.
    const std::vector<engine::SceneObject*> roots = scene->roots;
    for (engine::SceneObject* root : roots) world.Instantiate(*root);
    world.RunFrame(1.0 / 60.0);
    scenes.UnloadScene(*scene);
  }
  // Reached even when no scene loaded, so a prefab part is exercised beside a broken scene part.
  if (auto* bench = scenes.prefabs().Get("Bench")) world.Instantiate(*bench);
  world.RunFrame(1.0 / 60.0);
  return 0;
}
