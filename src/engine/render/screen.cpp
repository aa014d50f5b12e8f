#include "engine/render/screen.h"

#include <algorithm>
#include <glm/common.hpp>

namespace engine {
namespace {
struct ScreenState {
  glm::ivec2 size = Screen::kDefaultSize;
  float dpiScale = 1.0f;
};
ScreenState& State() {
  static ScreenState state;
  return state;
}
}  // namespace

int Screen::width() {
  return State().size.x;
}
int Screen::height() {
  return State().size.y;
}
glm::ivec2 Screen::size() {
  return State().size;
}
// A minimised window reports 0 x 0; one pixel keeps every aspect ratio finite.
void Screen::SetSize(glm::ivec2 pixels) {
  State().size = glm::max(pixels, glm::ivec2(1));
}
float Screen::dpiScale() {
  return State().dpiScale;
}
void Screen::SetDpiScale(float scale) {
  State().dpiScale = scale > 0.0f ? scale : 1.0f;
}
void Screen::Reset() {
  State() = ScreenState{};
}

}  // namespace engine
