// vacuvia: the game's program. Reads the command line, builds the world with the engine's
// systems and the game's components, loads the first scene and runs the loop: in a window, or
// headless (no window, GL or audio) on a virtual clock.

#include <chrono>

#include "app/app_options.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/windowed_loop.h"
#include "engine/render/renderer.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/player_prefs.h"
#include "game/game_setup.h"

int main(int argc, char** argv) {
  app::AppOptions options;
  if (auto exitCode = app::ParseCommandLine(argc, argv, options)) return *exitCode;

  engine::log::Level level = engine::log::Level::Info;
  engine::log::ParseLevel(options.logLevel, level);
  engine::log::SetLevel(level);

  const std::uint64_t seed =
      options.seedGiven ? options.seed
                        : static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  engine::World world(engine::WorldOptions{.seed = seed});
  game::RegisterComponents();

  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
  world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenFile(dataDir / engine::kPreferencesFileName));

  // Input comes first so every other system and component sees this frame's pointer.
  world.AddSystem<engine::Input>(world);
  if (!options.headless) {
    world.AddSystem<engine::Audio>();
    world.AddSystem<engine::Renderer>(world);
  }
  if (options.headless && !options.screenshot.empty()) {
    engine::log::Warn("--screenshot needs a window; no screenshot is written with --headless");
  }

  auto& scenes = world.AddSystem<engine::SceneManager>(world);
  if (!scenes.LoadBuildList()) return 1;
  engine::log::Info("Vacuvia 3D starting (seed {})", seed);
  if (!scenes.LoadScene(options.scene)) {
    engine::log::Error("The first scene (build index {}) could not be loaded; stopping", options.scene);
    return 1;
  }

  std::int64_t frames = 0;
  if (options.headless) {
    engine::HeadlessOptions loop;
    loop.frames = options.frames;
    loop.seconds = options.seconds;
    frames = engine::RunHeadless(world, loop);
  } else {
    engine::WindowOptions window;
    window.frames = options.frames;
    window.seconds = options.seconds;
    window.screenshotPath = options.screenshot;
    window.screenshotFolder = dataDir.string();
    frames = engine::RunWindowed(world, window);
  }
  engine::log::Info("Stopped after {} frames ({:.2f} s of game time)", frames, world.time().time());
  return 0;
}
