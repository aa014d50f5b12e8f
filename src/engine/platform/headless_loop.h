#pragma once
// The loop without a window: frames on a virtual clock, as fast as the CPU allows.

#include <cstdint>

namespace engine {

class World;

struct HeadlessOptions {
  std::int64_t frames = -1;          ///< stop after this many frames (-1: no limit)
  double seconds = -1.0;             ///< stop after this much virtual real time (-1: no limit)
  double frameSeconds = 1.0 / 60.0;  ///< virtual real time of each frame
};

/// Runs frames until a limit is reached or the world asks to quit; then sends the quit hooks.
/// Returns the number of frames run. With neither limit set it runs until a quit request.
std::int64_t RunHeadless(World& world, const HeadlessOptions& options);

}  // namespace engine
