#pragma once
// Small text helpers of the screens.

#include <string>
#include <string_view>

namespace game {

/// The text in upper case: ASCII letters and the accented Latin letters of U+00E0 to U+00FE
/// (ä as Ä, é as É; not the division sign) are raised; "ß", which has no single capital, and
/// every other UTF-8 sequence pass unchanged.
inline std::string UpperCase(std::string_view text) {
  std::string out(text);
  for (std::size_t i = 0; i < out.size(); ++i) {
    const auto c = static_cast<unsigned char>(out[i]);
    if (c >= 'a' && c <= 'z') {
      out[i] = static_cast<char>(c - 'a' + 'A');
    } else if (c == 0xC3 && i + 1 < out.size()) {
      const auto next = static_cast<unsigned char>(out[i + 1]);
      // U+00E0..U+00FE sit at C3 A0..C3 BE; their capitals 0x20 lower. U+00F7 is the division sign.
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) out[i + 1] = static_cast<char>(next - 0x20);
      ++i;
    }
  }
  return out;
}

}  // namespace game
