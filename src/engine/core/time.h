#pragma once
// The world's clocks: game time (scaled, frozen at time scale 0), the fixed physics step, and
// real time since start. The owner of the loop advances them; headless runs and tests advance
// them by exact amounts, so every timing rule can be checked to the frame.

#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr double kDefaultFixedDeltaTime = 0.02;
  static constexpr double kDefaultMaximumDeltaTime = 1.0 / 3.0;

  /// Game time in seconds since start; inside FixedUpdate, the time of the current physics step.
  double time() const { return inFixedStep_ ? fixedTime_ : time_; }
  /// Game seconds of this frame; inside FixedUpdate, the physics step.
  double deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  double timeScale() const { return timeScale_; }
  void SetTimeScale(double scale) { timeScale_ = scale < 0.0 ? 0.0 : scale; }

  double fixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(double step) { fixedDeltaTime_ = step; }
  double fixedTime() const { return fixedTime_; }
  /// A slow frame owes at most this much game time (and so a bounded number of physics steps).
  double maximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(double seconds) { maximumDeltaTime_ = seconds; }

  /// Frames per second the windowed loop aims at; 0 leaves the loop's own rate. Game code sets
  /// it (a battery saver asks for fewer); headless runs keep their fixed step.
  int targetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond < 0 ? 0 : framesPerSecond; }

  double realtimeSinceStartup() const { return realTime_; }
  double unscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Frames begun so far; the first frame is frame 0.
  std::uint64_t frameCount() const { return frameCount_; }
  bool inFixedStep() const { return inFixedStep_; }

  // Read by the routine runner at each wait and each step.
  const double& gameClock() const { return time_; }
  const double& realClock() const { return realTime_; }
  const std::uint64_t& frameClock() const { return frameCount_; }

 private:
  friend class World;
  /// Starts a frame that took `realSeconds`; the first frame keeps game time at 0.
  void BeginFrame(double realSeconds);
  /// True while another physics step is owed; advances the fixed clock by one step.
  bool NextFixedStep();

  double time_ = 0.0;
  double deltaTime_ = 0.0;
  double timeScale_ = 1.0;
  double fixedDeltaTime_ = kDefaultFixedDeltaTime;
  double fixedTime_ = 0.0;
  double maximumDeltaTime_ = kDefaultMaximumDeltaTime;
  double realTime_ = 0.0;
  double unscaledDeltaTime_ = 0.0;
  std::uint64_t frameCount_ = 0;
  int targetFrameRate_ = 0;
  bool started_ = false;
  bool inFixedStep_ = false;
};

}  // namespace engine
