/*
 * Asks each frame which screens are due at the current real time and saves a picture of each, or
 * warns once when there is no ready renderer.
 */
#include "app/shot_taker.h"

#include "engine/core/log.h"
#include "engine/render/renderer.h"
#include "game/ui/screen_shots.h"

namespace app {

void ShotTaker::Render() {
  const std::vector<std::string> due = game::ScreenShots::TakeDue(world_.time().realtimeSinceStartup());
  if (due.empty()) return;
  if (!renderer_ || !renderer_->ready()) {
    if (!warned_) engine::log::Warn("--shots needs a window; no screen pictures are written");
    warned_ = true;
    return;
  }
  for (const std::string& screen : due) renderer_->SaveScreenshot(game::ScreenShots::PathFor(screen));
}

}  // namespace app
