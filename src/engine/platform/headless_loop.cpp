/*
 * Steps the world by a fixed virtual time, without sleeping, until a limit or a quit request ends
 * the run.
 */
#include "engine/platform/headless_loop.h"

#include "engine/core/world.h"

namespace engine {

std::int64_t RunHeadless(World& world, const HeadlessOptions& options) {
  std::int64_t frames = 0;
  double elapsed = 0.0;
  while (!world.quitRequested()) {
    if (options.frames >= 0 && frames >= options.frames) break;
    // The tolerance absorbs rounding: sixty additions of 1/60 may land just below 1.0 and would
    // otherwise allow a 61st frame.
    if (options.seconds >= 0.0 && elapsed >= options.seconds - 1e-9) break;
    world.RunFrame(options.frameSeconds);
    elapsed += options.frameSeconds;
    ++frames;
  }
  world.ApplicationQuit();
  return frames;
}

}  // namespace engine
