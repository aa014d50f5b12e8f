/*
 * Checks the static Ventry facade: what it answers without services, what it passes on to
 * installed ones, and how its event type treats listeners that change during a notification.
 * Ventry::Install is the switch, and nullptr takes the services away. The installed object is
 * shared by the whole process, so the fixture clears it before and after each test. Where services
 * are needed, a scripted version records the calls or holds back the answer to a video.
 */
#include "game/services/ventry.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game {
namespace {

class VentryFacadeTest : public testing_support::TestWorld {
 protected:
  VentryFacadeTest() { Ventry::Install(nullptr); }
  ~VentryFacadeTest() override { Ventry::Install(nullptr); }
};

// The answers let the game go on: a connection is reported, a text is its own key, and the video
// callback runs inside the call with Failed. The settings are null, so callers have to check them.
// The last three calls return nothing and only have to come back.
TEST_F(VentryFacadeTest, WithoutServicesEveryCallAnswersTheAbsentValue) {
  std::vector<VideoResult> results;
  Ventry::Ads::ShowRewardAd("collect", [&](VideoResult r) { results.push_back(r); });
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Failed});

  EXPECT_TRUE(Ventry::Ads::CanShowRewardAd("reward_upgrade"));  // reward buttons stay usable
  EXPECT_TRUE(Ventry::Core::CheckForConnectionToPlay());
  EXPECT_EQ(Ventry::Localisation::GetLocalisedString("MAIN_TITLE"), "MAIN_TITLE");
  EXPECT_EQ(Ventry::GameSettings::GetGameSettings(), nullptr);
  EXPECT_EQ(Ventry::Server::GetPlayerID(), "");
  EXPECT_EQ(Ventry::Core::UseStats::PlayCount(), 0);
  Ventry::Analytics::SendEvent("settings_pressed");
  Ventry::Core::CreateLocalPushNotification(1000.0, "t", "b", "1");
  Ventry::Rating::TryShowRatingPopUp();
}

// Six calls to two operations give two lines, so the limit applies to each operation and not to
// the facade as a whole.
TEST_F(VentryFacadeTest, WithoutServicesEachOperationIsLoggedOnce) {
  for (int i = 0; i < 3; ++i) {
    Ventry::Localisation::GetLocalisedString("MAIN_TITLE");
    Ventry::Ads::SetBannerAdsEnabled(false);
  }
  EXPECT_TRUE(log.Contains("Ventry: no services installed, GetLocalisedString answers its default"));
  EXPECT_TRUE(log.Contains("Ventry: no services installed, SetBannerAdsEnabled answers its default"));
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST_F(VentryFacadeTest, ReplacingTheServicesAnswersWaitingVideosExactlyOnce) {
  auto scripted = std::make_unique<testing_support::ScriptedVentry>();
  // Must be set before the move, since the test has no access to the object afterwards. It leaves
  // the callback waiting, as a running advert would.
  scripted->answerRewardAdsAtOnce = false;
  Ventry::Install(std::move(scripted));

  std::vector<VideoResult> results;
  Ventry::Ads::ShowRewardAd("start_boost", [&](VideoResult r) { results.push_back(r); });
  EXPECT_TRUE(results.empty());

  // Removing the services settles the open request, so code waiting for a result is not left
  // hanging.
  Ventry::Install(nullptr);
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Failed});
}

// The three overloads take a name alone, a name with one pair, and a name with a list; all arrive
// as one kind of call. The comparison of the parameters includes their order.
TEST_F(VentryFacadeTest, OverloadsOfSendEventReachTheServicesAsOrderedParameters) {
  testing_support::ScopedScriptedVentry ventry;
  Ventry::Analytics::SendEvent("settings_pressed");
  Ventry::Analytics::SendEvent("sound_toggled", "status", "off");
  Ventry::Analytics::SendEvent(
      "upgrade_purchased",
      {{"upgrade_id", "speed"}, {"upgrade_cost", 120.5}, {"upgrade_level", 3}, {"world_id", "city"}});

  const auto events = ventry->CallsTo("SendEvent");
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].texts[0], "settings_pressed");
  EXPECT_TRUE(events[0].params.empty());
  EXPECT_EQ(events[1].params, (AnalyticsParams{{"status", "off"}}));
  const AnalyticsParams expected{
      {"upgrade_id", "speed"}, {"upgrade_cost", 120.5}, {"upgrade_level", 3}, {"world_id", "city"}};
  EXPECT_EQ(events[2].params, expected);
  // The number kinds survive the trip: the level 3 stays whole and the cost 120.5 stays real.
  EXPECT_TRUE(events[2].params[2].value.IsWhole());
  EXPECT_TRUE(events[2].params[1].value.IsReal());
}

TEST(VentryEventTest, AListenerRemovedDuringANotificationIsNotCalled) {
  VentryEvent event;
  std::vector<int> heard;
  // Captured by reference, because the id is known only after the second Add, which comes after
  // the first listener is written.
  VentryEvent::Id second = 0;
  event.Add([&] {
    heard.push_back(1);
    event.Remove(second);
    event.Add([&] { heard.push_back(3); });
  });
  second = event.Add([&] { heard.push_back(2); });

  // The first listener removes the second before its turn, so 2 is never heard. The listener it
  // adds has to wait for the next round, which gives {1} now and {1, 1, 3} after the second call.
  event.Invoke();
  EXPECT_EQ(heard, std::vector<int>{1});
  event.Invoke();  // the one added during the first round hears the second
  EXPECT_EQ(heard, (std::vector<int>{1, 1, 3}));
}

}  // namespace
}  // namespace game
