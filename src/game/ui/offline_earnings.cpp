/*
 * Turns stored launch dates into achievement progress and a money payout. Check gets the hours and
 * days from Measure, schedules the achievement calls through CInvoker and hands the amount to
 * Offer, at once or after a delay. Offer adds to an offline payout already on show, schedules
 * itself again while DialogBusy holds, or opens the dialog. Check only reads lastLaunch, so its
 * caller must store the new date after it, not before.
 */
#include "game/ui/offline_earnings.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "engine/storage/preferences.h"
#include "game/economy/achievement_manager.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "game/match/launch_dates.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

void AddDayProgress(const char* id, int amount) {
  if (AchievementManager::instance) {
    AchievementManager::instance->AddAchievementProgress(id, amount);
  } else {
    engine::log::Warn("No AchievementManager: \"{}\" does not advance", id);
  }
}

// A payout waits while the dialog pays something else or a round is on: the main menu is the
// one screen the dialog opens over.
bool DialogBusy(const UICollectMoney& dialog) {
  if (dialog.isShowing() && dialog.adContext != OfflineEarnings::kAdContext) return true;
  if (dialog.isShowing() && !dialog.awaitingCollect()) return true;  // its video is playing
  const UIManager* ui = UIManager::instance;
  // With no UIManager nothing here holds a payout back, and with no dialogMainMenu only a running
  // round does.
  return ui && (ui->inRound() || (ui->dialogMainMenu && !ui->dialogMainMenu->activeSelf()));
}

}  // namespace

std::optional<OfflineEarnings::TimeAway> OfflineEarnings::Measure(engine::Preferences& prefs,
                                                                  Clock::time_point now) {
  const std::string first = prefs.GetString("firstLaunch");
  const std::string last = prefs.GetString("lastLaunch");
  // One missing date is enough to count as a first launch: firstLaunch becomes now even if it
  // already held a date.
  if (first.empty() || last.empty()) {
    prefs.SetString("firstLaunch", LaunchDates::Format(now));
    return std::nullopt;
  }
  const auto firstLaunch = LaunchDates::Parse(first);
  const auto lastLaunch = LaunchDates::Parse(last);
  if (!firstLaunch || !lastLaunch) {
    engine::log::Error("Launch dates have invalid format.");
    return std::nullopt;
  }
  using Hours = std::chrono::duration<double, std::ratio<3600>>;
  using Days = std::chrono::duration<double, std::ratio<86400>>;
  TimeAway away;
  away.days = std::chrono::duration_cast<Days>(now - *firstLaunch).count();
  away.hours = std::chrono::duration_cast<Hours>(now - *lastLaunch).count();
  // Hours and days in the default number form: 12.5 as "12.5".
  engine::log::Info("{} hours since app last launched", fmt::format("{}", away.hours));
  engine::log::Info("{} days since app first launched", fmt::format("{}", away.days));
  return away;
}

void OfflineEarnings::Check(engine::Preferences& prefs, float payoutDelay) {
  const std::optional<TimeAway> away = Measure(prefs, Now());
  if (!away) return;
  const double days = away->days;
  // The callback copies days because Check has returned by the time it runs. The thresholds add
  // up: 2.5 days advances play2 by 2 and play3 by 3, but not play7.
  CInvoker::InvokeDelayed(
      [days] {
        if (days >= 1) AddDayProgress("play2", 2);
        if (days >= 2) AddDayProgress("play3", 3);
        if (days >= 6) AddDayProgress("play7", 7);
      },
      1.0f);

  // Strictly longer than the minimum; a clock set back gives a negative time and pays nothing.
  if (!(away->hours > GameManager::orvaneSettings().upgradeSettings.offline.minHours)) return;
  // The amount is fixed here, so neither payoutDelay nor later retries lengthen the hours paid
  // for.
  const double amount = UIManager::CalculateEarnings(away->hours);
  if (payoutDelay <= 0.0f) {
    Offer(amount);
  } else {
    CInvoker::InvokeDelayed([amount] { Offer(amount); }, payoutDelay);
  }
}

void OfflineEarnings::OnPauseOrResume(engine::Preferences& prefs, bool paused) {
  // The check has to come before the write below: with lastLaunch already set to now, the time
  // away would come out near zero.
  if (!paused) Check(prefs, kResumeDelay);
  prefs.SetString("lastLaunch", LaunchDates::Format(Now()));
}

void OfflineEarnings::Offer(double amount) {
  UICollectMoney* dialog = UICollectMoney::instance;
  if (!dialog) {
    engine::log::Warn("No reward dialog: {} of offline earnings are not paid", fmt::format("{}", amount));
    return;
  }
  // Tested before DialogBusy, so an offline payout still waiting to be collected grows at once,
  // whatever the menu state: 300 on show and 50 more reopens it with 350.
  if (dialog->awaitingCollect() && dialog->adContext == kAdContext) {
    dialog->Show(dialog->money + amount, kAdContext, nullptr);  // one dialog for both absences
    return;
  }
  if (DialogBusy(*dialog)) {
    // The retry looks the dialog up again through Offer, so no pointer to it is kept across the
    // delay.
    CInvoker::InvokeDelayed([amount] { Offer(amount); }, kRetryDelay);
    return;
  }
  dialog->Show(amount, kAdContext, nullptr);
}

}  // namespace game
