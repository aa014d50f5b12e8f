/*
 * Produces the number, vector and string fragments from which JSON text is joined by hand.
 */
#include "modelkit/json_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace modelkit {

std::string FormatNumber(double value, int decimals) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) return "0";
  char text[64];
  const auto result = std::to_chars(text, text + sizeof(text), value, std::chars_format::fixed, decimals);
  std::string out(text, result.ptr);
  // Zeros are dropped only after a point, so 100 with 0 decimals stays 100. 2.500 becomes 2.5;
  // 2.000 shrinks to "2." and then loses the point.
  if (out.find('.') != std::string::npos) {
    while (out.back() == '0') out.pop_back();
    if (out.back() == '.') out.pop_back();
  }
  // -0.0001 rounds to -0.000, which the trimming leaves as "-0".
  if (out == "-0") out = "0";
  return out;
}

std::string FormatVec3(glm::vec3 value, int decimals) {
  return "[" + FormatNumber(value.x, decimals) + ", " + FormatNumber(value.y, decimals) + ", " +
         FormatNumber(value.z, decimals) + "]";
}

std::string Quote(std::string_view text) {
  std::string out = "\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        // JSON forbids raw control characters. The cast keeps bytes from 0x80 up, negative where
        // char is signed, out of this branch, so UTF-8 passes through unchanged.
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof(escaped), "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
}

}  // namespace modelkit
