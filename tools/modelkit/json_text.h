#pragma once
// Deterministic JSON text for generated files: numbers in fixed notation with a fixed number
// of decimals (trailing zeros dropped, never "-0"), independent of the locale, so the same
// input always gives the same bytes.

#include <glm/vec3.hpp>
#include <string>
#include <string_view>

namespace modelkit {

/// Decimals every generated number is rounded to.
inline constexpr int kDecimals = 3;

/// `value` rounded to `decimals` places: "0.5", "-1.25", "2", "0" (also for -0.0001).
std::string FormatNumber(double value, int decimals = kDecimals);
/// "[x, y, z]" with FormatNumber.
std::string FormatVec3(glm::vec3 value, int decimals = kDecimals);
/// A JSON string literal with quotes and escapes.
std::string Quote(std::string_view text);

}  // namespace modelkit
