#pragma once
// NotificationStore: the pending local notifications, kept in the preference store as one JSON
// list under "ventry.notifications", so they survive the app going away (which is exactly when
// they matter). Scheduling under a key that is already pending replaces that entry.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Preferences;
}

namespace game {

/// One scheduled local notification.
struct LocalNotification {
  std::string cancelKey;  ///< the key a later notification replaces it by
  std::string title;
  std::string body;
  double delayMs = 0;            ///< the delay asked for, milliseconds
  std::int64_t createdAtMs = 0;  ///< wall clock when scheduled, Unix milliseconds
  std::int64_t fireAtMs = 0;     ///< wall clock when it is due, Unix milliseconds
};

class NotificationStore {
 public:
  static constexpr const char* kKey = "ventry.notifications";
  /// More pending entries than this drop the oldest: a guard against a caller that invents a
  /// new key every time.
  static constexpr std::size_t kMaxPending = 64;

  NotificationStore() = delete;

  /// Schedules `body` under `cancelKey` `delayMs` after `nowMs`, replacing a pending entry
  /// with that key. A delay that is negative or not a number is taken as 0, with a log line.
  static void Schedule(engine::Preferences& prefs, double delayMs, std::string_view title,
                       std::string_view body, std::string_view cancelKey, std::int64_t nowMs);
  /// The pending notifications in the order they were scheduled. A stored list that is not
  /// readable is logged and counts as empty.
  static std::vector<LocalNotification> Pending(const engine::Preferences& prefs);
  /// Withdraws the entry with this key; false when there was none.
  static bool Cancel(engine::Preferences& prefs, std::string_view cancelKey);
  static void CancelAll(engine::Preferences& prefs);
  /// One line per pending notification, for the command line:
  ///   "2  2024-05-02T18:00:00Z  Vacuvia 3D: Your vacuum earned $1,200!"
  static std::vector<std::string> Listing(const engine::Preferences& prefs);

  /// The wall clock in Unix milliseconds.
  static std::int64_t NowMs();

 private:
  static void Store(engine::Preferences& prefs, const std::vector<LocalNotification>& pending);
};

}  // namespace game
