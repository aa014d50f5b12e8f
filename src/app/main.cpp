// vacuvia: the game's program. Reads the command line, builds the world with the engine's
// systems, the game's components and the publisher services, loads the first scene and runs
// the loop: in a window, or headless (no window, GL or audio) on a virtual clock.

#include <chrono>
#include <cstdio>

#include "app/app_options.h"
#include "app/autoplay_bot.h"
#include "app/quick_play.h"
#include "app/screen_opener.h"
#include "app/shot_taker.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/physics/physics_world.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/windowed_loop.h"
#include "engine/render/renderer.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/register.h"
#include "game/game_setup.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "game/services/debug_panel.h"
#include "game/services/local_ventry.h"
#include "game/services/notification_store.h"
#include "game/services/ventry.h"
#include "game/services/ventry_overlay.h"
#include "game/ui/ui_settings.h"
#include "game/ui/screen_shots.h"

namespace {

std::uint64_t SeedFrom(const app::AppOptions& options) {
  if (options.seedGiven) return options.seed;
  return static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

int ListNotifications(const std::filesystem::path& dataDir) {
  auto prefs = engine::Preferences::OpenFile(dataDir / engine::kPreferencesFileName);
  const std::vector<std::string> lines = game::NotificationStore::Listing(*prefs);
  if (lines.empty()) std::puts("No pending notifications.");
  for (const std::string& line : lines) std::puts(line.c_str());
  return 0;
}

// The systems every run has, in frame order; the window adds drawing and sound.
void AddSystems(engine::World& world, bool headless) {
  // Input comes first so every other system and component sees this frame's pointer.
  world.AddSystem<engine::Input>(world);
  game::ConfigurePhysicsLayers(world.AddSystem<engine::PhysicsWorld>(world));
  if (!headless) {
    world.AddSystem<engine::Audio>();
    world.AddSystem<engine::Renderer>(world);
  }
  // After Input (the UI reads this frame's pointer) and the renderer (the UI draws over it).
  engine::ui::AddSystems(world);
}

}  // namespace

int main(int argc, char** argv) {
  app::AppOptions options;
  if (auto exitCode = app::ParseCommandLine(argc, argv, options)) return *exitCode;

  engine::log::Level level = engine::log::Level::Info;
  engine::log::ParseLevel(options.logLevel, level);
  engine::log::SetLevel(level);

  const std::filesystem::path dataDir =
      options.dataDir.empty() ? engine::DefaultDataDir() : std::filesystem::path(options.dataDir);
  if (options.listNotifications) return ListNotifications(dataDir);

  const std::uint64_t seed = SeedFrom(options);
  engine::World world(engine::WorldOptions{.seed = seed});
  game::RegisterComponents();
  world.AddSystem<engine::PreferenceStore>(
      engine::Preferences::OpenFile(dataDir / engine::kPreferencesFileName));
  AddSystems(world, options.headless);
  if (!options.shots.empty()) {
    game::ScreenShots::Enable(options.shots);
    // Last: the pictures are taken once everything, the UI included, has been drawn.
    world.AddSystem<app::ShotTaker>(world, world.GetSystem<engine::Renderer>());
  }
  if (options.headless && !options.screenshot.empty()) {
    engine::log::Warn("--screenshot needs a window; no screenshot is written with --headless");
  }

  game::LocalVentryOptions services;
  services.dataDir = dataDir;
  services.language = options.lang;
  services.offline = options.offline;
  services.settingsUrl = options.settingsUrl;
  game::Ventry::Install(std::make_unique<game::LocalVentry>(world, services));
  game::VentryOverlay::Create(world);

  auto& scenes = world.AddSystem<engine::SceneManager>(world);
  if (!scenes.LoadBuildList()) return 1;
  engine::log::Info("Vacuvia 3D starting (seed {})", seed);
  if (!scenes.LoadScene(options.scene)) {
    engine::log::Error("The first scene (build index {}) could not be loaded; stopping", options.scene);
    return 1;
  }
  if (!options.map.empty() && game::GameManager::instance)
    game::GameManager::instance->mapOverride = options.map;
  if (options.debug) game::DebugPanel::EnableIn(world);
  if (!options.open.empty()) world.CreateObject("Screen Opener").AddComponent<app::ScreenOpener>().screen = options.open;
  if (options.autoplay) {
    world.CreateObject("Autoplay").AddComponent<app::AutoplayBot>().roundLimit = options.rounds;
  } else if (!options.map.empty()) {
    world.CreateObject("Quick Play").AddComponent<app::QuickPlay>();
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
    if (options.windowWidth > 0) window.width = options.windowWidth;
    if (options.windowHeight > 0) window.height = options.windowHeight;
    frames = engine::RunWindowed(world, window);
  }
  engine::log::Info("Stopped after {} frames ({:.2f} s of game time)", frames, world.time().time());
  game::Ventry::Install(nullptr);  // the services hold on to the world: they go first
  return 0;
}
