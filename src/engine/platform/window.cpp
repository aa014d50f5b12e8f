/*
 * Owns the SDL video subsystem, the window and its OpenGL context, and keeps Screen in step with
 * the drawable's size. Open builds these in order and sends each failure through Fail, which
 * records the reason and lets Close undo whatever was already made. Close is also the destructor's
 * work and the first step of Open, so it copes with a window that is partly open or not open at
 * all. Sizes come from SDL on each call rather than from a cache.
 */
#include "engine/platform/window.h"

#include <SDL.h>

#include <cstdlib>

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/render/screen.h"

namespace engine {

Window::~Window() {
  Close();
}

// The message arrives complete, with SDL's error text already copied in, before Close makes
// further SDL calls that could change that text. Close leaves error_ alone, so lastError() still
// holds the reason afterwards.
bool Window::Fail(std::string message) {
  error_ = std::move(message);
  log::Error("Window: {}", error_);
  Close();
  return false;
}

bool Window::Open(const WindowOptions& options) {
  Close();
  error_.clear();
  displayFound_ = true;
  // Touches are handled as touches; without these SDL would also report each as a mouse click.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    displayFound_ = false;
    return Fail(std::string("no display can be opened (") + SDL_GetError() + ")");
  }
  // Set only after the subsystem has started, so that Close balances each successful start with
  // exactly one quit.
  videoStarted_ = true;
  // Without a display SDL falls back to drivers that draw nowhere visible. A player would get an
  // invisible window, so they count as no display unless asked for by name in SDL_VIDEODRIVER.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !std::getenv("SDL_VIDEODRIVER")) {
    displayFound_ = false;
    return Fail("no display can be opened (SDL found only its " + driver +
                " driver; set SDL_VIDEODRIVER=" + driver + " to draw without a display)");
  }

  // SDL reads these attributes when the window and context are created, so they have to be set
  // before the loop below.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.glEs ? 0 : 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                      options.glEs ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);  // UI masks
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL | (options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (options.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;

  // Multisampling is a nicety: a display without it still gets a window.
  for (int samples : {options.msaaSamples, 0}) {
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples > 0 ? samples : 0);
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, flags);
    if (window_) {
      context_ = SDL_GL_CreateContext(window_);
      if (context_) break;
      // The window goes too when only its context failed, because the sample count is part of the
      // window's pixel format and cannot be changed on an existing window.
      SDL_DestroyWindow(window_);
      window_ = nullptr;
    }
    if (samples == 0) break;
  }
  if (!window_) {
    return Fail(std::string("no window with an OpenGL ") + (options.glEs ? "ES 3.0" : "3.3 core") +
                " context (" + SDL_GetError() + ")");
  }
  SDL_GL_MakeCurrent(window_, context_);
  fullscreen_ = options.fullscreen;
  // vsync_ records what the driver accepted, not what was asked for.
  vsync_ = options.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!options.vsync) SDL_GL_SetSwapInterval(0);
  UpdateScreen();
  const glm::ivec2 pixels = drawableSize();
  log::Info("Window: {} x {} ({} x {} pixels) on the {} video driver{}", windowSize().x, windowSize().y,
            pixels.x, pixels.y, SDL_GetCurrentVideoDriver(), vsync_ ? ", vsync" : "");
  return true;
}

void Window::Close() {
  // The context goes before the window it was made for, and the video subsystem goes last. Each
  // pointer is cleared, so a second call finds nothing left to free.
  if (context_) SDL_GL_DeleteContext(context_);
  context_ = nullptr;
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
  videoStarted_ = false;
}

glm::ivec2 Window::windowSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return {w, h};
}

glm::ivec2 Window::drawableSize() const {
  int w = 0, h = 0;
  if (window_) SDL_GL_GetDrawableSize(window_, &w, &h);
  return {w, h};
}

void Window::UpdateScreen() const {
  const glm::ivec2 pixels = drawableSize();
  const glm::ivec2 units = windowSize();
  Screen::SetSize(pixels);
  // A 540 unit wide window with a 1080 pixel drawable gives a scale of 2; without a window the
  // width is 0 and the scale stays 1.
  Screen::SetDpiScale(units.x > 0 ? static_cast<float>(pixels.x) / static_cast<float>(units.x) : 1.0f);
}

glm::vec2 Window::ToPixels(float x, float y) const {
  // The lower bound of 1 avoids a division by zero when the window is closed or has no area.
  const glm::vec2 units = glm::max(glm::vec2(windowSize()), glm::vec2(1.0f));
  const glm::vec2 pixels = drawableSize();
  // The y axis is flipped here: with 540 x 960 units and 1080 x 1920 pixels, (270, 240) becomes
  // (540, 1920 - 480) = (540, 1440).
  return {x * pixels.x / units.x, pixels.y - y * pixels.y / units.y};
}

void Window::ToggleFullscreen() {
  if (!window_) return;
  const bool wanted = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    log::Warn("Window: fullscreen cannot be {} ({})", wanted ? "entered" : "left", SDL_GetError());
    return;
  }
  // Changed only after SDL agreed, so a refused switch leaves the flag matching the real window.
  fullscreen_ = wanted;
  UpdateScreen();
}

void Window::Swap() {
  if (window_) SDL_GL_SwapWindow(window_);
}

}  // namespace engine
