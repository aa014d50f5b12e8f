/*
 * Looks up a key by scanning a small compile-time table; the match is exact and case-sensitive, so
 * "escape" or an empty name gives Key::Unknown.
 */
#include "engine/input/input_event.h"

#include <array>
#include <utility>

namespace engine {

Key KeyFromName(std::string_view name) {
  constexpr std::array<std::pair<std::string_view, Key>, 6> kNames{{
      {"Escape", Key::Escape},
      {"F11", Key::F11},
      {"F12", Key::F12},
      {"Space", Key::Space},
      {"Enter", Key::Enter},
      {"Backspace", Key::Backspace},
  }};
  for (const auto& [keyName, key] : kNames) {
    if (keyName == name) return key;
  }
  return Key::Unknown;
}

}  // namespace engine
