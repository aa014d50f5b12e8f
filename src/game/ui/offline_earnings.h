#pragma once
// OfflineEarnings: the check of the stored launch dates that runs when the game starts and each
// time the app comes back from the background. It measures the time away from "lastLaunch",
// grants the day-based achievements a second later, and pays the offline earnings through the
// reward dialog when the time away is longer than upgradeSettings.offline.minHours.
//
// Every check pays at most once. A payout that finds the reward dialog busy with a round's
// money, or the player inside a round, waits and tries again every half a real second, so
// nothing replaces money the player has not collected yet; a second offline amount that comes
// while the first is still on show is added to it.

#include <chrono>
#include <optional>

namespace engine {
class Preferences;
}

namespace game {

class OfflineEarnings {
 public:
  using Clock = std::chrono::system_clock;

  OfflineEarnings() = delete;

  /// The ad placement of the dialog's video offer for offline earnings.
  static constexpr const char* kAdContext = "double_while_away";
  /// Real seconds between the resume check and the dialog opening.
  static constexpr float kResumeDelay = 0.5f;
  /// Real seconds between two tries of a payout that found the dialog busy.
  static constexpr float kRetryDelay = 0.5f;

  /// The time away measured from the stored dates (hours since "lastLaunch", days since
  /// "firstLaunch"); nothing when a date is missing (then "firstLaunch" is written) or cannot be
  /// read (then the format line is logged). Writes the two log lines of the measure.
  struct TimeAway {
    double hours = 0.0;
    double days = 0.0;
  };
  static std::optional<TimeAway> Measure(engine::Preferences& prefs, Clock::time_point now);

  /// The whole check: measure, the day achievements one real second later, and the payout when
  /// the time away exceeds minHours: at once when `payoutDelay` is 0 or less, else after that
  /// many real seconds. Does not write "lastLaunch"; the callers do.
  static void Check(engine::Preferences& prefs, float payoutDelay);
  /// Pause (true) or return (false) of the app: on return the check runs with the half-second
  /// delay; both store the current time as "lastLaunch".
  static void OnPauseOrResume(engine::Preferences& prefs, bool paused);

  /// Opens the reward dialog with `amount` of offline earnings, or waits while it is busy.
  static void Offer(double amount);

  /// The current time; tests may fix it.
  static Clock::time_point Now() { return fixedNow ? *fixedNow : Clock::now(); }
  static inline std::optional<Clock::time_point> fixedNow;
};

}  // namespace game
