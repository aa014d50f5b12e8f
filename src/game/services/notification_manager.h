#pragma once
// NotificationManager: every time the app goes to the background or quits, schedules four
// reminders telling the player how much money waits after 6 hours, a day, three days and a
// week away. The keys "1" to "4" stay the same each time, so a later pause replaces the
// reminders of an earlier one.

#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/component.h"

namespace game {

class NotificationManager final : public engine::Behaviour {
 public:
  static inline NotificationManager* instance = nullptr;

  /// The message of a reminder whose amount is exactly 0.
  static constexpr std::string_view kNothingEarnedMessage = "URGENT: Your house needs cleaning!";

  /// Schedules the four reminders with the amounts of the current offline-earnings level.
  void HandleAppStop();
  /// The app came back: nothing to do (pending reminders are the services layer's business).
  void HandleAppStart() {}
  /// Schedules one reminder `delay` from now under the key `id`.
  static void QueueNotificationOrvane(std::chrono::milliseconds delay, const std::string& title,
                                      const std::string& msg, const std::string& id);
  /// The reminder text for an amount: the fixed message for 0, else the localised
  /// "NOTIFICATION" with the amount, grouped and whole, in its "{0}".
  static std::string ReminderMessage(double amount);

  void Awake() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;
};

}  // namespace game
