#pragma once
// FrameLimiter: measures each frame's real duration on a steady clock and keeps frames from
// running faster than a target rate (sleeping out the rest of the frame), with or without vsync.

#include <chrono>

namespace engine {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;

  /// `framesPerSecond` 0 or less: no limit.
  explicit FrameLimiter(int framesPerSecond);

  /// Starts a frame: the real seconds since the previous frame started (the target period for
  /// the first frame, and after Reset).
  double BeginFrame();
  /// Sleeps until the frame's share of time has passed. A frame that ran late resets the
  /// schedule instead of rushing the next ones.
  void EndFrame();
  /// Forgets the last frame (after a pause), so the next delta is not the pause's length.
  void Reset();
  /// Changes the target rate from the next frame on (0 or less: no limit).
  void SetFramesPerSecond(int framesPerSecond);
  /// Takes a rate asked for while running (`framesPerSecond` above 0); 0 keeps the current one.
  void Follow(int framesPerSecond);
  double period() const { return period_; }  ///< target seconds per frame (0: no limit)
  int framesPerSecond() const { return framesPerSecond_; }

 private:
  double period_;
  int framesPerSecond_;
  bool started_ = false;
  Clock::time_point last_{};
  Clock::time_point deadline_{};
};

}  // namespace engine
