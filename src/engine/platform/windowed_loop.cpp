/*
 * Runs the world inside a real window, or hands over to the headless loop when none can be opened.
 * Each pass drains SDL's events into LoopState and the input bridge, then times and runs one world
 * frame, takes screenshots, swaps and sleeps out the frame. While paused it runs no frames and
 * only waits for events. The window outlives the renderer's GL work: GL starts after Open and
 * shuts down before Close.
 */
#include "engine/platform/windowed_loop.h"

#include <SDL.h>

#include <ctime>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/platform/frame_limiter.h"
#include "engine/platform/headless_loop.h"
#include "engine/platform/sdl_input_bridge.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// The stamp is only as fine as a second, so a second shot within the same second gets the suffix
// -2, the next one -3, and so on until a name is free.
std::filesystem::path ScreenshotFile(const std::filesystem::path& folder) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof(stamp), "%Y%m%d-%H%M%S", &local);
  std::filesystem::path base = folder.empty() ? std::filesystem::current_path() : folder;
  std::filesystem::path file = base / (std::string("vacuvia-") + stamp + ".png");
  for (int n = 2; std::filesystem::exists(file); ++n) {
    file = base / (std::string("vacuvia-") + stamp + "-" + std::to_string(n) + ".png");
  }
  return file;
}

// The state a window's events change, outside the world. The app is away (paused, for the
// world) while it is in the background or minimised (then the loop sleeps) and while its
// window has lost the focus (then frames go on, as a window left in view keeps drawing).
struct LoopState {
  bool paused = false;     // in the background or minimised: no frames
  bool unfocused = false;  // another window has the focus
  bool away = false;       // what the world was last told
  bool quit = false;
};

// Merges both reasons for being away and calls the world only when the result changes. Losing the
// focus and then being minimised sends one pause, and the resume comes only after both flags have
// cleared.
void Tell(World& world, LoopState& state) {
  const bool away = state.paused || state.unfocused;
  if (state.away == away) return;
  state.away = away;
  world.ApplicationPause(away);
}

void SetPaused(World& world, LoopState& state, bool paused) {
  state.paused = paused;
  Tell(world, state);
}

void SetFocused(World& world, LoopState& state, bool focused) {
  state.unfocused = !focused;
  Tell(world, state);
}

void HandleEvent(const SDL_Event& event, World& world, Window& window, Input* input, SdlInputBridge& bridge,
                 LoopState& state) {
  switch (event.type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      state.quit = true;
      return;
    case SDL_APP_WILLENTERBACKGROUND:
      SetPaused(world, state, true);
      return;
    case SDL_APP_DIDENTERFOREGROUND:
      SetPaused(world, state, false);
      return;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          window.UpdateScreen();
          return;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(world, state, true);
          return;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
          SetPaused(world, state, false);
          window.UpdateScreen();
          return;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          SetFocused(world, state, false);
          return;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          SetFocused(world, state, true);
          return;
        case SDL_WINDOWEVENT_CLOSE:
          state.quit = true;
          return;
        default:
          return;
      }
    default:
      // Window and app events return above, so the bridge sees only the remaining types; without
      // an Input system they are dropped.
      if (input) bridge.Feed(event, window, *input);
      return;
  }
}

}  // namespace

std::int64_t RunWindowed(World& world, const WindowOptions& options) {
  Window window;
  if (!window.Open(options)) {
    log::Warn("No window could be opened; the game runs headless instead");
    HeadlessOptions headless;
    headless.frames = options.frames;
    // The frame duration keeps its default of 1/60 second, as targetFrameRate is not carried over.
    headless.seconds = options.seconds;
    return RunHeadless(world, headless);
  }
  // Either system may be null, so each use below checks its pointer and the loop still runs
  // without drawing or input.
  Renderer* renderer = world.GetSystem<Renderer>();
  if (renderer) renderer->InitializeGl();  // a failure logs its line; the game runs on undrawn
  Input* input = world.GetSystem<Input>();
  SdlInputBridge bridge;
  FrameLimiter limiter(options.targetFrameRate);
  LoopState state;
  std::int64_t frames = 0;
  double elapsed = 0.0;
  bool screenshotTaken = false;

  while (!world.quitRequested() && !state.quit) {
    if (options.frames >= 0 && frames >= options.frames) break;
    if (options.seconds >= 0.0 && elapsed >= options.seconds - 1e-9) break;

    SDL_Event event;
    // The wait ends after at most 100 ms even without an event, so the loop's own conditions are
    // checked again regularly.
    if (state.paused && SDL_WaitEventTimeout(&event, 100)) {
      HandleEvent(event, world, window, input, bridge,
                  state);  // in the background: sleep until something happens
    }
    while (SDL_PollEvent(&event)) HandleEvent(event, world, window, input, bridge, state);
    if (state.quit) break;
    if (state.paused) {
      // The first frame after the pause then lasts one target period instead of the time spent
      // away, and that time does not count towards options.seconds either.
      limiter.Reset();
      continue;
    }

    // Comes before BeginFrame so that a rate the world has asked for already applies to this
    // frame, including the period returned for a first frame.
    limiter.Follow(world.time().targetFrameRate());
    const double seconds = limiter.BeginFrame();
    world.RunFrame(seconds);
    ++frames;
    elapsed += seconds;

    // Keys are read after RunFrame, and F12 is handled before the swap while the drawn image is
    // still in the back buffer.
    if (input && input->GetKeyDown(Key::F11)) window.ToggleFullscreen();
    if (renderer && input && input->GetKeyDown(Key::F12))
      renderer->SaveScreenshot(ScreenshotFile(options.screenshotFolder));
    // Repeats the loop's stop conditions with the updated counters: with frames = 3 it becomes
    // true during the third pass, while there is still an image to save. Closing the window sets
    // state.quit and leaves the loop before a frame is run, so that ending reaches the warning
    // below instead.
    const bool last = world.quitRequested() || (options.frames >= 0 && frames >= options.frames) ||
                      (options.seconds >= 0.0 && elapsed >= options.seconds - 1e-9);
    if (last && !options.screenshotPath.empty() && renderer) {
      renderer->SaveScreenshot(options.screenshotPath);  // the back buffer, before it is shown
      screenshotTaken = true;
    }
    window.Swap();
    limiter.EndFrame();
  }
  if (!options.screenshotPath.empty() && !screenshotTaken) {
    log::Warn("Screenshot {}: the run ended without a last frame to capture (use --frames or --seconds)",
              options.screenshotPath);
  }
  // The quit hooks run while the window and GL still exist; the renderer then releases its GL
  // objects while their context is alive, and only then does the window close.
  world.ApplicationQuit();
  if (renderer) renderer->ShutdownGl();
  window.Close();
  return frames;
}

}  // namespace engine
