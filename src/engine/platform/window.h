#pragma once
// Window: the SDL2 window with its OpenGL 3.3 core context. Portrait 540 x 960 by default,
// resizable, high-DPI aware: the GL drawable (pixels) may be larger than the window (screen
// units), and Screen always carries the drawable size.

#include <cstdint>
#include <filesystem>
#include <glm/vec2.hpp>
#include <string>

struct SDL_Window;

namespace engine {

/// How to open the window and how the windowed loop runs.
struct WindowOptions {
  int width = 540;                   ///< window size in screen units
  int height = 960;                  ///< window height in screen units
  std::string title = "Vacuvia 3D";  ///< window title
  bool resizable = true;             ///< the player may resize it
  bool fullscreen = false;           ///< start fullscreen (F11 toggles)
  bool highDpi = true;               ///< ask for a full-resolution drawable on high-DPI displays
  bool vsync = true;                 ///< wait for the display's refresh where the driver can
  bool hidden = false;               ///< no visible window (benchmarks)
  int msaaSamples = 4;               ///< multisampling of the window's image (0: none)
  bool glEs = false;           ///< an OpenGL ES 3.0 context instead of desktop 3.3 core (as phones have)
  int targetFrameRate = 60;    ///< frames per second at most (0: no limit)
  std::int64_t frames = -1;    ///< stop after this many frames (-1: no limit)
  double seconds = -1.0;       ///< stop after this much real time (-1: no limit)
  std::string screenshotPath;  ///< a PNG of the last frame goes here when set
  std::filesystem::path screenshotFolder;  ///< where F12 screenshots go (empty: the working folder)
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  /// Opens the window and makes its GL context current; false with one log line (and
  /// lastError()) when there is no display, no window or no GL 3.3 core context.
  bool Open(const WindowOptions& options);
  void Close();  ///< destroys the context and the window
  /// True between a successful Open and Close.
  bool isOpen() const { return window_ != nullptr; }
  /// Why the last Open failed ("" after a success).
  const std::string& lastError() const { return error_; }
  /// False when the last Open failed because no display could be reached at all.
  bool displayFound() const { return displayFound_; }

  glm::ivec2 windowSize() const;    ///< screen units
  glm::ivec2 drawableSize() const;  ///< GL pixels
  /// Tells Screen the drawable size and pixel density (after opening and each resize).
  void UpdateScreen() const;
  /// A window position (screen units, origin top left) in drawable pixels, origin bottom left.
  glm::vec2 ToPixels(float x, float y) const;

  void ToggleFullscreen();  ///< desktop-sized fullscreen and back (F11)
  /// True while fullscreen.
  bool fullscreen() const { return fullscreen_; }
  bool vsync() const { return vsync_; }
  /// Shows the drawn frame.
  void Swap();
  SDL_Window* sdlWindow() const { return window_; }

 private:
  bool Fail(std::string message);

  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;  // SDL_GLContext
  bool videoStarted_ = false;
  bool fullscreen_ = false;
  bool vsync_ = false;
  bool displayFound_ = true;
  std::string error_;
};

}  // namespace engine
