#pragma once
// Small text helpers of the screens.

#include <string>
#include <string_view>

namespace game {

/// The text in upper case: ASCII letters are raised; other UTF-8 bytes pass unchanged, so an
/// umlaut stays as it is rather than being broken.
inline std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return out;
}

}  // namespace game
