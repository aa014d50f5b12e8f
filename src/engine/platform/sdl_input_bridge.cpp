/*
 * Translates SDL events one at a time into pointer and key pushes on the Input system. Mouse and
 * touch share one primary pointer, and the window converts both kinds of position to drawable
 * pixels. The only state kept between events is which finger currently holds that pointer.
 */
#include "engine/platform/sdl_input_bridge.h"

#include <SDL.h>

#include "engine/input/input.h"
#include "engine/platform/window.h"

namespace engine {
namespace {

// Keys outside this list become Unknown, which Feed reports as unused, so a new key needs a case
// here before the game can see it.
Key KeyOf(SDL_Keycode code) {
  switch (code) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:  // the phone's back button
      return Key::Escape;
    case SDLK_F11:
      return Key::F11;
    case SDLK_F12:
      return Key::F12;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key::Enter;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    default:
      return Key::Unknown;
  }
}

}  // namespace

bool SdlInputBridge::Feed(const SDL_Event& event, const Window& window, Input& input) {
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // SDL marks mouse events it made from touches with this id; the finger cases already handle
      // those touches, so taking both would press the pointer twice.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      const glm::vec2 at =
          window.ToPixels(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        input.PushPointerDown(at);
      } else {
        input.PushPointerUp(at);
      }
      return true;
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      input.PushPointerMove(
          window.ToPixels(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)));
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Finger positions are 0..1 of the window from its top left.
      const glm::vec2 units = window.windowSize();
      // ToPixels expects screen units, so the fraction is scaled first: (0.5, 0.25) in a 540 x 960
      // window becomes (270, 240).
      const glm::vec2 at = window.ToPixels(event.tfinger.x * units.x, event.tfinger.y * units.y);
      const auto id = static_cast<std::int64_t>(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (fingerDown_) return false;  // only the first finger steers
        fingerDown_ = true;
        finger_ = id;
        // Once this finger lifts, another one still resting on the screen does not take over; the
        // pointer needs a new finger down.
        input.PushPointerDown(at);
      } else if (fingerDown_ && id == finger_) {
        if (event.type == SDL_FINGERMOTION) {
          input.PushPointerMove(at);
        } else {
          fingerDown_ = false;
          input.PushPointerUp(at);
        }
      }
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      // Repeats of a held key count as used but push nothing, so holding a key gives one key down.
      if (event.key.repeat) return true;
      const Key key = KeyOf(event.key.keysym.sym);
      if (key == Key::Unknown) return false;
      if (event.type == SDL_KEYDOWN) {
        input.PushKeyDown(key);
      } else {
        input.PushKeyUp(key);
      }
      return true;
    }
    default:
      return false;
  }
}

}  // namespace engine
