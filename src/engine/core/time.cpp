#include "engine/core/time.h"

#include <algorithm>

namespace engine {

namespace {
// Steps owed are counted with a little slack so that 50 steps of 0.02 s fit in one second of
// accumulated floating-point game time.
constexpr double kStepSlack = 1e-9;
}  // namespace

void Time::BeginFrame(double realSeconds) {
  realSeconds = std::max(0.0, realSeconds);
  realTime_ += realSeconds;
  unscaledDeltaTime_ = realSeconds;
  if (!started_) {
    started_ = true;  // frame 0: game time is exactly 0 throughout
    deltaTime_ = 0.0;
    return;
  }
  ++frameCount_;
  deltaTime_ = std::min(realSeconds, maximumDeltaTime_) * timeScale_;
  time_ += deltaTime_;
}

bool Time::NextFixedStep() {
  if (fixedTime_ + fixedDeltaTime_ > time_ + kStepSlack) return false;
  fixedTime_ += fixedDeltaTime_;
  return true;
}

}  // namespace engine
