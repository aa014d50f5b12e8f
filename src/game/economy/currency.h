#pragma once
// Currency: money and score texts.

#include <string>

#include <fmt/format.h>

namespace game {

class Currency {
 public:
  /// The value with `decimals` places and the currency symbol in front when `withSymbol`.
  static std::string Format(double value, int decimals, bool withSymbol) {
    return fmt::format("{}{:.{}f}", withSymbol ? "$" : "", value, decimals);
  }
};

}  // namespace game
