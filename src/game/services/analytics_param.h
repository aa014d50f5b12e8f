#pragma once
// AnalyticsValue and AnalyticsParam: one named parameter of an analytics event. A value is a
// text, a whole number or a real number, and keeps that kind all the way to the transport, so
// "game_number" arrives as 7 and not as "7".

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace game {

struct AnalyticsValue {
  std::variant<std::string, std::int64_t, double> value;

  // Implicit on purpose: call sites read {"world_id", mapId}, {"time_level", level}.
  AnalyticsValue(std::string text) : value(std::move(text)) {}         // NOLINT
  AnalyticsValue(const char* text) : value(std::string(text)) {}       // NOLINT
  AnalyticsValue(std::string_view text) : value(std::string(text)) {}  // NOLINT
  template <std::integral I>
  requires(!std::same_as<I, bool> && !std::same_as<I, char>) AnalyticsValue(I whole)
      : value(static_cast<std::int64_t>(whole)) {}  // NOLINT
  template <std::floating_point F>
  AnalyticsValue(F real) : value(static_cast<double>(real)) {}  // NOLINT

  bool IsText() const { return std::holds_alternative<std::string>(value); }
  bool IsWhole() const { return std::holds_alternative<std::int64_t>(value); }
  bool IsReal() const { return std::holds_alternative<double>(value); }

  friend bool operator==(const AnalyticsValue&, const AnalyticsValue&) = default;
};

struct AnalyticsParam {
  std::string name;      ///< lower-case words joined by underscores ("world_id")
  AnalyticsValue value;  ///< text, whole or real

  friend bool operator==(const AnalyticsParam&, const AnalyticsParam&) = default;
};

/// Parameters in the order they are sent.
using AnalyticsParams = std::vector<AnalyticsParam>;

}  // namespace game
