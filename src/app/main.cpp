// vacuvia: the game's program. Reads the command line, builds the world with the engine's
// systems and the game's components, loads the first scene and runs the loop.

#include <chrono>

#include "app/app_options.h"
#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/headless_loop.h"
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
  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
  world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenFile(dataDir / engine::kPreferencesFileName));
  game::RegisterComponents();
  auto& scenes = world.AddSystem<engine::SceneManager>(world);
  if (!scenes.LoadBuildList()) return 1;
  engine::log::Info("Vacuvia 3D starting (seed {})", seed);
  if (!scenes.LoadScene(options.scene)) {
    engine::log::Error("The first scene (build index {}) could not be loaded; stopping", options.scene);
    return 1;
  }

  if (!options.headless) {
    engine::log::Warn("No window yet in this build; running headless");
  }
  engine::HeadlessOptions loop;
  loop.frames = options.frames;
  loop.seconds = options.seconds;
  const std::int64_t frames = engine::RunHeadless(world, loop);
  engine::log::Info("Stopped after {} frames ({:.2f} s of game time)", frames, world.time().time());
  return 0;
}
