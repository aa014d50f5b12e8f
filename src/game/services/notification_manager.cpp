/*
 * Queues one local notification per kReminders entry whenever the app pauses or quits. Both events
 * lead to HandleAppStop, which takes each amount from UIManager, builds the text and passes it to
 * the services layer; a quit after a pause repeats this under the same keys.
 */
#include "game/services/notification_manager.h"

#include "game/economy/currency.h"
#include "game/services/ventry.h"
#include "game/ui/ui_manager.h"

namespace game {
namespace {

struct Reminder {
  int hours;  // both the delay and the time away the amount is worked out for
  const char* key;
};
constexpr Reminder kReminders[] = {{6, "1"}, {24, "2"}, {72, "3"}, {168, "4"}};

}  // namespace

void NotificationManager::Awake() {
  instance = this;
}

void NotificationManager::OnDestroy() {
  // Clears the pointer only if it is still this object's, since another manager's Awake may have
  // replaced it.
  if (instance == this) instance = nullptr;
}

void NotificationManager::OnApplicationPause(bool paused) {
  if (paused) {
    HandleAppStop();
  } else {
    HandleAppStart();
  }
}

void NotificationManager::OnApplicationQuit() {
  HandleAppStop();
}

std::string NotificationManager::ReminderMessage(double amount) {
  if (amount == 0.0) return std::string(kNothingEarnedMessage);
  std::string text = Ventry::Localisation::GetLocalisedString("NOTIFICATION");
  const std::string number = Currency::FormatWhole(amount);
  // The search resumes behind the inserted number, so inserted text is never scanned again and the
  // loop ends.
  for (std::size_t at = text.find("{0}"); at != std::string::npos;
       at = text.find("{0}", at + number.size())) {
    text.replace(at, 3, number);
  }
  return text;
}

void NotificationManager::HandleAppStop() {
  const std::string title = Ventry::Localisation::GetLocalisedString("MAIN_TITLE") + " 3D";
  for (const Reminder& reminder : kReminders) {
    const double amount = UIManager::CalculateEarnings(reminder.hours);
    // The hours convert to milliseconds implicitly and exactly: 6 becomes 21,600,000.
    QueueNotificationOrvane(std::chrono::hours(reminder.hours), title, ReminderMessage(amount), reminder.key);
  }
}

void NotificationManager::QueueNotificationOrvane(std::chrono::milliseconds delay, const std::string& title,
                                                  const std::string& msg, const std::string& id) {
  Ventry::Core::CreateLocalPushNotification(static_cast<double>(delay.count()), title, msg, id);
}

}  // namespace game
