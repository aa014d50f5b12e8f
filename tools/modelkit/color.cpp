/*
 * Reads and writes "#RRGGBB" text as three bytes and darkens a colour by scaling those bytes
 * directly.
 */
#include "modelkit/color.h"

#include <algorithm>
#include <cmath>

namespace modelkit {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::optional<Rgb> ParseHex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  std::uint8_t channels[3];
  for (int i = 0; i < 3; ++i) {
    const int hi = HexDigit(text[1 + i * 2]);
    const int lo = HexDigit(text[2 + i * 2]);
    // HexDigit returns -1 for a bad character, which must be caught before the arithmetic below.
    // "6B" gives 6 * 16 + 11 = 107.
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return Rgb{channels[0], channels[1], channels[2]};
}

std::string ToHex(Rgb color) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "#";
  for (const std::uint8_t channel : {color.r, color.g, color.b}) {
    text += kDigits[channel >> 4];
    text += kDigits[channel & 15];
  }
  return text;
}

Rgb Darker(Rgb color, float share) {
  // The clamp keeps the factor within 0..1, so the rounded product fits a byte: 0xE9 (233) with a
  // share of 0.25 gives 174.75, stored as 175.
  const float keep = 1.0f - std::clamp(share, 0.0f, 1.0f);
  const auto scale = [keep](std::uint8_t channel) {
    return static_cast<std::uint8_t>(std::lround(static_cast<float>(channel) * keep));
  };
  return {scale(color.r), scale(color.g), scale(color.b)};
}

}  // namespace modelkit
