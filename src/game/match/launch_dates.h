#pragma once
// LaunchDates: the text form of the stored launch dates "firstLaunch" and "lastLaunch". A date
// is written as local date and time with its offset from UTC, "2025-12-23T07:15:42+01:00", so
// the text reads back to the same instant on the device even across a change of time zone or
// daylight saving time.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class LaunchDates {
 public:
  using Clock = std::chrono::system_clock;

  /// The local date and time of `when`, to the second.
  static std::string Format(Clock::time_point when);
  /// The instant a text written by Format names; nothing when the text is not in that form.
  static std::optional<Clock::time_point> Parse(std::string_view text);
};

}  // namespace game
