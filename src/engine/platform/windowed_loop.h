#pragma once
// The loop with a window: SDL events, real time on a steady clock, a frame-rate cap, and the
// window's keys (F11 fullscreen, F12 screenshot). Beside RunHeadless, which runs the same world
// with no window on a virtual clock.

#include <cstdint>

#include "engine/platform/window.h"

namespace engine {

class World;

/// Opens the window, readies the world's Renderer (if it has one) on the window's GL context and
/// runs frames until a limit is reached, the window closes or the world asks to quit; then sends
/// the quit hooks. Minimising (or a phone sending the app to the background) pauses the world
/// until it comes back. When no window can be opened it logs one line and runs headless instead.
/// Returns the number of frames run.
std::int64_t RunWindowed(World& world, const WindowOptions& options);

}  // namespace engine
