/*
 * Paces frames on a steady clock: BeginFrame measures the time since the previous start and
 * EndFrame sleeps until a running deadline. That deadline moves by whole periods, so one oversleep
 * does not delay later frames. BeginFrame must come first, because it sets the deadline that
 * EndFrame advances.
 */
#include "engine/platform/frame_limiter.h"

#include <thread>

namespace engine {

FrameLimiter::FrameLimiter(int framesPerSecond) {
  SetFramesPerSecond(framesPerSecond);
}

void FrameLimiter::SetFramesPerSecond(int framesPerSecond) {
  framesPerSecond_ = framesPerSecond > 0 ? framesPerSecond : 0;
  period_ = framesPerSecond_ > 0 ? 1.0 / framesPerSecond_ : 0.0;
}

void FrameLimiter::Follow(int framesPerSecond) {
  if (framesPerSecond > 0 && framesPerSecond != framesPerSecond_) SetFramesPerSecond(framesPerSecond);
}

double FrameLimiter::BeginFrame() {
  const Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    deadline_ = now;
    return period_ > 0.0 ? period_ : 1.0 / 60.0;
  }
  const double seconds = std::chrono::duration<double>(now - last_).count();
  last_ = now;
  return seconds;
}

void FrameLimiter::EndFrame() {
  if (period_ <= 0.0) return;
  deadline_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_));
  const Clock::time_point now = Clock::now();
  // At 60 frames per second, 5 ms past the deadline keeps the schedule, while more than 16.7 ms
  // drops it.
  if (deadline_ < now - std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(period_))) {
    deadline_ = now;  // far behind (a slow frame, a debugger): start the schedule afresh
    return;
  }
  if (deadline_ > now) std::this_thread::sleep_until(deadline_);
}

void FrameLimiter::Reset() {
  started_ = false;
}

}  // namespace engine
