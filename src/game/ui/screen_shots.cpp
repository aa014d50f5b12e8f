/*
 * Keeps a queue of screen pictures to be taken, without taking any itself. Opened records a
 * screen's name and due time, and TakeDue later hands back the names whose time has come, for its
 * caller to write to PathFor. Everything sits in one static ShotState shared by all the functions,
 * which Enable and Disable reset as a whole.
 */
#include "game/ui/screen_shots.h"

#include <algorithm>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

namespace {

struct ShotPending {
  std::string screen;
  double dueAt = 0.0;
};

struct ShotState {
  bool on = false;
  std::filesystem::path folder;
  std::vector<std::string> announced;
  std::vector<ShotPending> pending;
};

ShotState& ShotsState() {
  static ShotState state;
  return state;
}

}  // namespace

void ScreenShots::Opened(std::string_view screen, double settleSeconds) {
  ShotState& state = ShotsState();
  if (!state.on || screen.empty()) return;
  // The announced list outlives the picture: a name stays here after TakeDue has removed it from
  // pending, so reopening the screen queues nothing.
  if (std::find(state.announced.begin(), state.announced.end(), screen) != state.announced.end()) return;
  const engine::World* world = engine::World::Current();
  const double now = world ? world->time().realtimeSinceStartup() : 0.0;
  state.announced.emplace_back(screen);
  // A negative settle time counts as zero. Opened at 10.0 with 0.6, a screen is due at 10.6:
  // TakeDue(10.5) leaves it and TakeDue(10.7) returns it.
  state.pending.push_back({std::string(screen), now + std::max(0.0, settleSeconds)});
}

void ScreenShots::Enable(std::filesystem::path folder) {
  // Starts from an empty state, so screens seen under an earlier folder are announced afresh.
  Disable();
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) engine::log::Warn("Shots folder {} could not be made: {}", folder.string(), error.message());
  ShotsState().folder = std::move(folder);
  ShotsState().on = true;
}

void ScreenShots::Disable() {
  ShotsState() = ShotState{};
}

bool ScreenShots::enabled() {
  return ShotsState().on;
}

const std::filesystem::path& ScreenShots::folder() {
  return ShotsState().folder;
}

std::filesystem::path ScreenShots::PathFor(std::string_view screen) {
  return ShotsState().folder / (std::string(screen) + ".png");
}

const std::vector<std::string>& ScreenShots::announced() {
  return ShotsState().announced;
}

bool ScreenShots::waiting() {
  return !ShotsState().pending.empty();
}

std::vector<std::string> ScreenShots::TakeDue(double now) {
  std::vector<std::string> due;
  std::vector<ShotPending>& pending = ShotsState().pending;
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->dueAt <= now) {
      // The name is moved out before the erase destroys its entry; erase then gives the next valid
      // iterator, so the loop must not advance here.
      due.push_back(std::move(it->screen));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  return due;
}

void ScreenShotOnEnable::Reflect(engine::FieldVisitor& v) {
  v.Field("screen", screen);
  v.Field("settleSeconds", settleSeconds);
}

void ScreenShotOnEnable::OnEnable() {
  ScreenShots::Opened(screen, settleSeconds);
}

}  // namespace game
