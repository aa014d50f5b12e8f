#pragma once
// Colours as the content generators write them: 8-bit sRGB, read from and written as "#RRGGBB".

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace modelkit {

/// An sRGB colour, 0..255 per channel.
struct Rgb {
  std::uint8_t r = 255;  ///< red
  std::uint8_t g = 255;  ///< green
  std::uint8_t b = 255;  ///< blue

  friend bool operator==(const Rgb&, const Rgb&) = default;
};

/// "#RRGGBB" (either case) to a colour; nothing for any other text.
std::optional<Rgb> ParseHex(std::string_view text);
/// The colour as "#RRGGBB" in upper case.
std::string ToHex(Rgb color);
/// The colour darkened by `share` (0: unchanged, 1: black), as painted contact shadows use.
Rgb Darker(Rgb color, float share);

}  // namespace modelkit
