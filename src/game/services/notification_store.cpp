/*
 * Keeps the pending notifications as one JSON list in a single preference string. Schedule and
 * Cancel read the whole list through Pending, change the copy and write it back through Store, so
 * malformed entries that Pending skips disappear at the next write. Nothing here compares fireAt
 * with the clock: an entry stays after its time until it is replaced, cancelled or pushed out by
 * the limit.
 */
#include "game/services/notification_store.h"

#include <fmt/format.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"

namespace game {
namespace {

// Drops the milliseconds and adjusts the tm fields, which count years from 1900 and months from 0.
// For example, 86400000 gives "1970-01-02T00:00:00Z".
std::string UtcText(std::int64_t unixMs) {
  const std::time_t seconds = static_cast<std::time_t>(unixMs / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday,
                     utc.tm_hour, utc.tm_min, utc.tm_sec);
}

// Stops at the first missing or wrongly typed field, so after false the output may be half filled
// and must be discarded.
bool ReadEntry(const nlohmann::json& item, LocalNotification& out) {
  if (!item.is_object()) return false;
  const auto text = [&](const char* key, std::string& field) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_string()) return false;
    field = it->get<std::string>();
    return true;
  };
  const auto real = [&](const char* key, double& field) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_number()) return false;
    field = it->get<double>();
    return true;
  };
  // Times are written as whole milliseconds; a real number, or one past 64 bits, would be
  // converted with undefined or wrapping results.
  const auto millis = [&](const char* key, std::int64_t& field) {
    auto it = item.find(key);
    if (it == item.end() || !it->is_number_integer()) return false;
    // The parser holds non-negative integers as unsigned, so the upper bound is checked in that
    // type before the signed read.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      return false;
    }
    field = it->get<std::int64_t>();
    return true;
  };
  return text("key", out.cancelKey) && text("title", out.title) && text("body", out.body) &&
         real("delayMs", out.delayMs) && millis("createdAt", out.createdAtMs) &&
         millis("fireAt", out.fireAtMs);
}

}  // namespace

std::int64_t NotificationStore::NowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::vector<LocalNotification> NotificationStore::Pending(const engine::Preferences& prefs) {
  std::vector<LocalNotification> pending;
  const std::string stored = prefs.GetString(kKey, "");
  if (stored.empty()) return pending;
  // With exceptions off, broken text gives a discarded value, which is not an array and so takes
  // the warning branch below.
  const auto list = nlohmann::json::parse(stored, nullptr, /*allow_exceptions=*/false);
  if (!list.is_array()) {
    engine::log::Warn("Stored notifications under \"{}\" are not a JSON list; they are dropped", kKey);
    return pending;
  }
  std::size_t skipped = 0;
  for (const auto& item : list) {
    LocalNotification entry;
    if (ReadEntry(item, entry)) {
      pending.push_back(std::move(entry));
    } else {
      ++skipped;
    }
  }
  if (skipped > 0) {
    engine::log::Warn("{} stored notification(s) under \"{}\" are malformed and dropped", skipped, kKey);
  }
  return pending;
}

void NotificationStore::Store(engine::Preferences& prefs, const std::vector<LocalNotification>& pending) {
  nlohmann::json list = nlohmann::json::array();
  for (const LocalNotification& entry : pending) {
    list.push_back({{"key", entry.cancelKey},
                    {"title", entry.title},
                    {"body", entry.body},
                    {"delayMs", entry.delayMs},
                    {"createdAt", entry.createdAtMs},
                    {"fireAt", entry.fireAtMs}});
  }
  // The replace handler swaps invalid UTF-8 in a title or body for a replacement character; the
  // default handler would throw.
  prefs.SetString(kKey, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void NotificationStore::Schedule(engine::Preferences& prefs, double delayMs, std::string_view title,
                                 std::string_view body, std::string_view cancelKey, std::int64_t nowMs) {
  // The negated comparison also catches NaN, for which every ordering test is false. Infinity is
  // sent at once too, rather than reaching the ten-year cap.
  if (!(delayMs >= 0.0) || !std::isfinite(delayMs)) {
    engine::log::Warn("Notification '{}' asks for a delay of {} ms; it is scheduled at once", cancelKey,
                      delayMs);
    delayMs = 0.0;
  }
  // Ten years: far beyond any reminder, and safely inside the 64-bit millisecond clock.
  constexpr double kMaxDelayMs = 10.0 * 365.0 * 24.0 * 3600.0 * 1000.0;
  if (delayMs > kMaxDelayMs) {
    engine::log::Warn("Notification '{}' asks for a delay of {} ms; it is scheduled ten years ahead",
                      cancelKey, delayMs);
    delayMs = kMaxDelayMs;
  }
  std::vector<LocalNotification> pending = Pending(prefs);
  // Removing the old entry first keeps keys unique and moves a rescheduled one to the end. An
  // empty key is compared like any other, so two notifications without a key replace each other.
  std::erase_if(pending, [&](const LocalNotification& entry) { return entry.cancelKey == cancelKey; });
  LocalNotification entry;
  entry.cancelKey = std::string(cancelKey);
  entry.title = std::string(title);
  entry.body = std::string(body);
  entry.delayMs = delayMs;
  entry.createdAtMs = nowMs;
  // Rounds to the nearest millisecond: a delay of 1500.6 fires at nowMs + 1501. The limits above
  // keep the rounding and the sum in range for a real clock value.
  entry.fireAtMs = nowMs + static_cast<std::int64_t>(std::llround(delayMs));
  pending.push_back(std::move(entry));
  // New entries go to the end, so the surplus is cut from the front, where the longest-standing
  // ones are.
  if (pending.size() > kMaxPending) pending.erase(pending.begin(), pending.end() - kMaxPending);
  Store(prefs, pending);
}

bool NotificationStore::Cancel(engine::Preferences& prefs, std::string_view cancelKey) {
  std::vector<LocalNotification> pending = Pending(prefs);
  const std::size_t removed =
      std::erase_if(pending, [&](const LocalNotification& entry) { return entry.cancelKey == cancelKey; });
  // Written only when something was removed; an unknown key leaves the stored string as it is,
  // malformed entries included.
  if (removed > 0) Store(prefs, pending);
  return removed > 0;
}

void NotificationStore::CancelAll(engine::Preferences& prefs) {
  // A deleted key reads back as an empty string, which Pending takes as no notifications, without
  // a warning.
  prefs.DeleteKey(kKey);
}

// One line per entry in stored order, which is the order of scheduling and not of firing.
std::vector<std::string> NotificationStore::Listing(const engine::Preferences& prefs) {
  std::vector<std::string> lines;
  for (const LocalNotification& entry : Pending(prefs)) {
    lines.push_back(
        fmt::format("{}  {}  {}: {}", entry.cancelKey, UtcText(entry.fireAtMs), entry.title, entry.body));
  }
  return lines;
}

}  // namespace game
