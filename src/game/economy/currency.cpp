/*
 * Turns numbers into short display texts and suffixes back into factors. Format and GetSuffix both
 * choose through SuffixIndex, so they agree on the magnitude. kFactors and suffixes are matched by
 * index, so a change to one needs the same change in the other. Digits are written with to_chars,
 * which ignores the locale.
 */
#include "game/economy/currency.h"

#include <charconv>
#include <cmath>

namespace game {

namespace {

// 10^(3 (n + 1)) for every suffix, written out so that each factor is the exact literal.
constexpr std::array<double, 20> kFactors = {1e3,  1e6,  1e9,  1e12, 1e15, 1e18, 1e21, 1e24, 1e27, 1e30,
                                             1e33, 1e36, 1e39, 1e42, 1e45, 1e48, 1e51, 1e54, 1e57, 1e60};

// Index of the largest suffix whose factor fits into value, or -1.
int SuffixIndex(double value) {
  // Going from the largest factor down makes the first fit the right one: 35000000 fails at 1e9
  // (0.035) and passes at 1e6 (35), giving index 1, "M". Negative values fit no factor.
  for (int n = static_cast<int>(kFactors.size()) - 1; n >= 0; --n) {
    if (value / kFactors[static_cast<std::size_t>(n)] >= 1.0) return n;
  }
  return -1;
}

}  // namespace

std::string Currency::FormatGeneral(double value) {
  std::array<char, 64> buffer{};
  // Fifteen digits hide binary rounding noise: 0.1 + 0.2 comes out as 0.3.
  const auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 15);
  return std::string(buffer.data(), result.ptr);
}

std::string Currency::FormatWhole(double value) {
  const double rounded = std::round(value);  // halves away from zero
  // The largest double has 309 digits before the point, so the buffer holds any finite value.
  std::array<char, 400> buffer{};
  const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(rounded),
                                    std::chars_format::fixed, 0);
  const std::string digits(buffer.data(), result.ptr);
  std::string text = rounded < 0.0 ? "-" : "";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the digits left form whole groups of three: in 1234567 before the 2
    // and before the 5.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

std::string Currency::Format(double value, double decimalPlaces, bool withSymbol) {
  const int n = SuffixIndex(value);
  if (n < 0) return "$" + FormatWhole(value);
  const double decimals = std::pow(10.0, decimalPlaces);
  // 1250 with one decimal: 1250 / (1000 / 10) is 12.5, which rounds to the even 12, and 12 / 10
  // gives "1.2" before the "k".
  const double scaled = value / (kFactors[static_cast<std::size_t>(n)] / decimals);
  const double whole = std::nearbyint(scaled);  // the default rounding mode sends halves to even
  std::string text = withSymbol ? "$" : "";
  text += FormatGeneral(whole / decimals);
  text += suffixes[static_cast<std::size_t>(n)];
  return text;
}

std::string Currency::GetSuffix(double value) {
  const int n = SuffixIndex(value);
  return n < 0 ? std::string() : std::string(suffixes[static_cast<std::size_t>(n)]);
}

double Currency::GetSuffixMultiplier(std::string_view suffix) {
  for (std::size_t n = suffixes.size(); n-- > 0;) {
    if (suffixes[n] == suffix) return kFactors[n];
  }
  return 1.0;
}

}  // namespace game
