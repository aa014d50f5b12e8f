// The reminders scheduled on pause and quit, and the rating prompt on the second won round.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/economy/upgrade_manager.h"
#include "game/game_setup.h"
#include "game/match/event_manager.h"
#include "game/services/notification_manager.h"
#include "game/services/rating_manager.h"
#include "menu_objects.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game {
namespace {

// The fixed text for an amount of zero. It stays the same when the NOTIFICATION text is replaced,
// as the placeholder test does.
constexpr const char* kUrgent = "URGENT: Your house needs cleaning!";

// The scripted services record each call, and the tests compare that record with what they expect.
// Components are registered before a test builds menu objects, and the English table is chosen so
// that the expected texts can be written out in English.
class RemindersTest : public testing_support::TestWorld {
 protected:
  RemindersTest() {
    RegisterComponents();
    ventry->UseEnglishTable();
  }

  // The qualified name is needed because this method hides the free function. An ASSERT that fails
  // in there leaves only the helper, not the test, so tests that depend on the built objects check
  // for them again.
  void BuildFromMenu(const std::vector<std::string>& names) { services_test::BuildFromMenu(world, names); }

  // Comparing whole reminders lets a test check order, delay and texts in one step, and PrintTo
  // makes a mismatch readable.
  struct Reminder {
    double delayMs;
    std::string title, body, key;
    bool operator==(const Reminder&) const = default;
    friend void PrintTo(const Reminder& r, std::ostream* out) {
      *out << r.key << " after " << r.delayMs << " ms: " << r.title << " / " << r.body;
    }
  };
  // Returns all reminders recorded since the test began, oldest first, so the list grows with
  // every pause and quit.
  std::vector<Reminder> Scheduled() const {
    std::vector<Reminder> out;
    for (const auto& call : ventry->CallsTo("CreateLocalPushNotification"))
      out.push_back({call.number, call.texts.at(0), call.texts.at(1), call.texts.at(2)});
    return out;
  }

  testing_support::ScopedScriptedVentry ventry;
};

constexpr double kHourMs = 3600.0 * 1000.0;

// The hourly rate is 300, so 6 hours give 1,800 and 24 hours give 7,200. After 72 and 168 hours
// the cap leaves 36 x 300 = 10,800. The level is stored before the objects are built, so it is
// there when they become active.
TEST_F(RemindersTest, EachPauseAndTheQuitScheduleTheFourRemindersWithTheOfflineAmounts) {
  // Offline track at level 2: (100 + 2 x 100) money per hour, hours capped at 36.
  prefs.SetInt("upgrade.Money", 2);
  BuildFromMenu({"Economy", "Services"});
  ASSERT_NE(NotificationManager::instance, nullptr);
  ASSERT_NE(UpgradeManager::upgradeOfflineEarning, nullptr);
  auto body = [](const char* amount) {
    return "Your vacuum collected $" + std::string(amount) + " while you were away. Come back and grab it!";
  };
  const std::vector<Reminder> expected = {
      {6 * kHourMs, "Vacuvia 3D", body("1,800"), "1"},
      {24 * kHourMs, "Vacuvia 3D", body("7,200"), "2"},
      {72 * kHourMs, "Vacuvia 3D", body("10,800"), "3"},  // capped: 36 hours
      {168 * kHourMs, "Vacuvia 3D", body("10,800"), "4"},
  };

  world.ApplicationPause(true);
  EXPECT_EQ(Scheduled(), expected);
  world.ApplicationPause(false);  // the return schedules nothing
  EXPECT_EQ(Scheduled().size(), 4u);

  // The quit follows a pause without a return in between and still schedules its own set, which
  // makes three sets of four in the record.
  world.ApplicationPause(true);
  world.ApplicationQuit();
  std::vector<Reminder> thrice = expected;
  thrice.insert(thrice.end(), expected.begin(), expected.end());
  thrice.insert(thrice.end(), expected.begin(), expected.end());
  EXPECT_EQ(Scheduled(), thrice);
}

TEST_F(RemindersTest, ATrackThatEarnsNothingGivesEveryReminderTheFixedMessage) {
  // The settings are served before the build. With a base of zero and no level stored, every delay
  // earns 0, so all four reminders use the fixed text.
  ventry->ServeSettings({{"upgradeSettings", {{"offline", {{"baseAffect", 0}}}}}});
  BuildFromMenu({"Economy", "Services"});
  world.ApplicationQuit();
  const std::vector<Reminder> scheduled = Scheduled();
  ASSERT_EQ(scheduled.size(), 4u);
  for (const Reminder& reminder : scheduled) EXPECT_EQ(reminder.body, kUrgent) << reminder.key;
}

// Amounts are grouped by thousands without decimals, and both placeholders are filled. An amount
// of 1 already gets the normal message.
TEST_F(RemindersTest, TheMessageFillsEveryPlaceholderAndOnlyZeroIsUrgent) {
  ventry->SetText("NOTIFICATION", "{0} waiting: {0}!");
  EXPECT_EQ(NotificationManager::ReminderMessage(1234567.0), "1,234,567 waiting: 1,234,567!");
  EXPECT_EQ(NotificationManager::ReminderMessage(1.0), "1 waiting: 1!");
  EXPECT_EQ(NotificationManager::ReminderMessage(0.0), kUrgent);
}

// Two losses and one win show nothing. The second win shows the prompt and stores the flag, and
// four further wins leave the count at 1.
TEST_F(RemindersTest, TheRatingPromptComesOnTheSecondWinOfARunAndOnlyOnce) {
  BuildFromMenu({"Services"});
  EventManager::Event(kOnLevelFail);
  EventManager::Event(kOnLevelFail);
  EventManager::Event(kOnLevelComplete);
  EXPECT_EQ(ventry->Count("TryShowRatingPopUp"), 0);  // losses never count
  EXPECT_EQ(prefs.GetInt("shownRatingRequest", 0), 0);
  EventManager::Event(kOnLevelComplete);
  EXPECT_EQ(ventry->Count("TryShowRatingPopUp"), 1);
  EXPECT_EQ(prefs.GetInt("shownRatingRequest", 0), 1);
  for (int i = 0; i < 4; ++i) EventManager::Event(kOnLevelComplete);
  EXPECT_EQ(ventry->Count("TryShowRatingPopUp"), 1);

  // A new run of an installation that was never asked counts from zero again.
  world.DestroyImmediate(world.Find("Menu"));
  // The stored flag outlives the destroyed objects, so it must be cleared or the new run would not
  // ask at all.
  prefs.SetInt("shownRatingRequest", 0);
  BuildFromMenu({"Services"});
  EventManager::Event(kOnLevelComplete);
  // Still 1, the prompt of the first run. Had the win count carried over, this win would already
  // have raised it to 2.
  EXPECT_EQ(ventry->Count("TryShowRatingPopUp"), 1);
  EventManager::Event(kOnLevelComplete);
  EXPECT_EQ(ventry->Count("TryShowRatingPopUp"), 2);
}

}  // namespace
}  // namespace game
