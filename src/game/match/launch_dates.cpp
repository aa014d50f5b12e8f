/*
 * Converts between a system_clock instant and a fixed-width local time stamp. Format takes the
 * device's local time and offset from the C library. Parse checks shape, then digits, then ranges
 * before any arithmetic, and uses only the offset in the text, so the device's current zone plays
 * no part.
 */
#include "game/match/launch_dates.h"

#include <fmt/format.h>
#include <charconv>
#include <ctime>

namespace game {

namespace {

// Reads exactly `digits` decimal digits at `at`.
bool ReadNumber(std::string_view text, std::size_t at, std::size_t digits, int& out) {
  if (at + digits > text.size()) return false;
  // from_chars alone would accept "-5" and would stop quietly after the 1 of "1x", so every
  // character is checked first.
  for (std::size_t i = at; i < at + digits; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
  }
  return std::from_chars(text.data() + at, text.data() + at + digits, out).ec == std::errc();
}

}  // namespace

std::string LaunchDates::Format(Clock::time_point when) {
  const std::time_t seconds = Clock::to_time_t(when);
  std::tm local{};
  localtime_r(&seconds, &local);
  const long offsetMinutes = local.tm_gmtoff / 60;
  const char sign = offsetMinutes < 0 ? '-' : '+';
  // The sign is split off so that / and % give no negative parts: -210 minutes becomes "-03:30".
  const long absolute = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}{:02}:{:02}", local.tm_year + 1900,
                     local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, sign,
                     absolute / 60, absolute % 60);
}

std::optional<LaunchDates::Clock::time_point> LaunchDates::Parse(std::string_view text) {
  // "YYYY-MM-DDTHH:MM:SS+HH:MM": 25 characters, separators at fixed places.
  if (text.size() != 25 || text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' ||
      text[16] != ':' || (text[19] != '+' && text[19] != '-') || text[22] != ':') {
    return std::nullopt;
  }
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offsetHours = 0, offsetMinutes = 0;
  if (!ReadNumber(text, 0, 4, year) || !ReadNumber(text, 5, 2, month) || !ReadNumber(text, 8, 2, day) ||
      !ReadNumber(text, 11, 2, hour) || !ReadNumber(text, 14, 2, minute) ||
      !ReadNumber(text, 17, 2, second) || !ReadNumber(text, 20, 2, offsetHours) ||
      !ReadNumber(text, 23, 2, offsetMinutes)) {
    return std::nullopt;
  }
  using namespace std::chrono;
  const year_month_day date{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                            std::chrono::day(static_cast<unsigned>(day))};
  // ok() turns away dates such as 30 February or month 0.
  if (!date.ok() || hour > 23 || minute > 59 || second > 59 || offsetHours > 14 || offsetMinutes > 59) {
    return std::nullopt;
  }
  const minutes offset = hours(offsetHours) + minutes(offsetMinutes);
  const sys_seconds localAsUtc = sys_days(date) + hours(hour) + minutes(minute) + seconds(second);
  // The offset is local minus UTC, so 07:15:42+01:00 becomes 06:15:42 UTC.
  const sys_seconds utc = text[19] == '+' ? localAsUtc - offset : localAsUtc + offset;
  return time_point_cast<Clock::duration>(utc);
}

}  // namespace game
