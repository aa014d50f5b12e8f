#pragma once
// FrameStats: what the renderer did in its last frame, for benchmarks, tests and the debug HUD.

#include <cstdint>

namespace engine {

/// Counters of one rendered frame, reset at the start of each.
struct FrameStats {
  std::uint32_t drawCalls = 0;     ///< every draw the GPU was asked for, full-screen passes included
  std::uint64_t triangles = 0;     ///< triangles submitted, every instance counted
  std::uint32_t instances = 0;     ///< mesh instances drawn
  std::uint32_t batches = 0;       ///< instanced mesh draws
  std::uint32_t culled = 0;        ///< mesh renderers skipped as outside a camera's view
  std::uint32_t cameras = 0;       ///< cameras drawn
  std::uint32_t effectPasses = 0;  ///< full-screen image-effect passes
};

}  // namespace engine
