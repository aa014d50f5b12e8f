#pragma once
// Screen: the size in pixels of what the program draws into. The platform sets it from the
// window's drawable size (which differs from the window size on high-DPI displays); without a
// window it stays at the portrait default so that camera maths works headless.

#include <glm/vec2.hpp>

namespace engine {

class Screen {
 public:
  static constexpr glm::ivec2 kDefaultSize{540, 960};  ///< portrait phone shape, used headless

  static int width();                      ///< drawable width in pixels
  static int height();                     ///< drawable height in pixels
  static glm::ivec2 size();                ///< drawable size in pixels
  static void SetSize(glm::ivec2 pixels);  ///< the platform reports a new drawable size
  static float dpiScale();                 ///< drawable pixels per window unit (1 on plain displays)
  static void SetDpiScale(float scale);    ///< the platform reports the pixel density
  static void Reset();                     ///< back to the headless defaults (tests)
};

}  // namespace engine
