/*
 * Puts a LocalVentry behind the static Ventry functions and checks its videos, pop-ups, analytics
 * lines, stored notifications, play count and player id. A test typically calls through Ventry,
 * then looks at the LocalVentry object, the preference store or a file in a temporary directory.
 * Video results arrive on later frames, so the world must be stepped before they can be seen. The
 * installed layer is global while the world belongs to one test, which is why layers are removed
 * again at the end.
 */
#include "game/services/local_ventry.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "game/services/notification_store.h"
#include "game/services/ventry.h"
#include "support/services_temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

class LocalVentryTest : public testing_support::TestWorld {
 protected:
  // Runs before `results` and the world are destroyed. Removing the layer answers a video still in
  // progress with Failed, and that callback writes to `results`, so the removal cannot wait until
  // the members are gone.
  ~LocalVentryTest() override { Ventry::Install(nullptr); }

  // Fills in the directory and language a test left empty, so files land in the temporary
  // directory and texts can be compared in English. The returned reference is valid until the next
  // Ventry::Install, which takes over from this object.
  LocalVentry& Install(LocalVentryOptions options = {}) {
    if (options.dataDir.empty()) options.dataDir = dir.path();
    if (options.language.empty()) options.language = "en";
    auto ventry = std::make_unique<LocalVentry>(world, std::move(options));
    // Taken before the move: the pointer below is empty afterwards, but the object it owned stays
    // at the same address.
    LocalVentry& ref = *ventry;
    Ventry::Install(std::move(ventry));
    Step();  // the driver's first frame
    return ref;
  }

  std::function<void(VideoResult)> Recorder() {
    return [this](VideoResult result) { results.push_back(result); };
  }

  testing_support::ServicesTempDir dir;
  std::vector<VideoResult> results;
};

// Each path of a rewarded video, with the game paused: the overlay runs on real time, and the
// request hears exactly one result however long the frames keep coming afterwards.
TEST_F(LocalVentryTest, EveryRewardedVideoHearsExactlyOneResultWhileTheGameIsPaused) {
  struct Case {
    const char* name;
    std::function<void(LocalVentry&)> run;
    std::vector<VideoResult> expected;
  };
  const Case cases[] = {
      {"plays to the end",
       [this](LocalVentry& v) {
         Ventry::Ads::ShowRewardAd("collect", Recorder());
         StepSeconds(4.9);
         EXPECT_TRUE(v.IsRewardedVideoShowing());
         // The video lasts 5 seconds, so 4.9 of them give 0.98. It finishes in the time the loop
         // below adds.
         EXPECT_NEAR(v.RewardedVideoProgress(), 0.98f, 0.01f);
         EXPECT_TRUE(results.empty());
       },
       {VideoResult::Finished}},
      {"skipped",
       [this](LocalVentry& v) {
         Ventry::Ads::ShowRewardAd("double_game_over", Recorder());
         StepSeconds(1.0);
         v.SkipRewardedVideo();
         // The overlay goes at once, while the Skipped result is left for the loop to collect
         // after more frames.
         EXPECT_FALSE(v.IsRewardedVideoShowing());
       },
       {VideoResult::Skipped}},
      {"offline",
       [this](LocalVentry& v) {
         v.SetOffline(true);
         EXPECT_FALSE(Ventry::Ads::CanShowRewardAd("start_boost"));
         // Asking although CanShowRewardAd said no must still produce an answer, or the caller
         // would wait forever.
         Ventry::Ads::ShowRewardAd("start_boost", Recorder());
         EXPECT_FALSE(v.IsRewardedVideoShowing());
       },
       {VideoResult::FailedNoInternet}},
      {"another video is showing",
       [this](LocalVentry&) {
         Ventry::Ads::ShowRewardAd("reward_upgrade", Recorder());
         EXPECT_FALSE(Ventry::Ads::CanShowRewardAd("reward_silhouette"));
         // The second request is refused while the first keeps playing. That is why Failed comes
         // before Finished in the expected results.
         Ventry::Ads::ShowRewardAd("reward_silhouette", Recorder());
       },
       {VideoResult::Failed, VideoResult::Finished}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    results.clear();
    LocalVentry& ventry = Install();
    world.time().SetTimeScale(0.0);
    c.run(ventry);
    // More than twice the length of a video, so a late or repeated result would show up as an
    // extra entry.
    StepSeconds(12.0);
    EXPECT_EQ(results, c.expected);
    EXPECT_FALSE(ventry.IsRewardedVideoShowing());
    // Every case gets a fresh layer, so the offline state set by one does not carry over into the
    // next.
    Ventry::Install(nullptr);
  }
}

TEST_F(LocalVentryTest, AResultNeverArrivesInsideTheRequest) {
  // Callers set their "waiting" state after asking; an answer inside the call would be lost.
  LocalVentry& ventry = Install();
  // Offline the outcome is already known when the request is made, which makes this the likeliest
  // path to answer too early.
  ventry.SetOffline(true);
  Ventry::Ads::ShowRewardAd("collect", Recorder());
  EXPECT_TRUE(results.empty());
  // A single frame has to be enough to deliver the waiting answer.
  Step();
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::FailedNoInternet});
}

TEST_F(LocalVentryTest, RemovingTheServicesMidVideoAnswersFailed) {
  Install();
  Ventry::Ads::ShowRewardAd("collect", Recorder());
  StepSeconds(1.0);
  Ventry::Install(nullptr);
  // One second had played before the removal, so these six run past the point where the 5-second
  // video would have ended. A Finished arriving after the Failed would be caught.
  StepSeconds(6.0);
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Failed});
}

TEST_F(LocalVentryTest, TheConnectionCheckFailsOfflineAndShowsThePopUp) {
  LocalVentryOptions options;
  options.offline = true;
  LocalVentry& ventry = Install(options);
  int closed = 0;
  // The check returns false straight away, and the callback waits until the pop-up is closed;
  // `closed` reaches 1 only after ClosePopUp.
  EXPECT_FALSE(Ventry::Core::CheckForConnectionToPlay([&] { ++closed; }));
  EXPECT_FALSE(Ventry::Core::IsInternetReachable());
  ASSERT_TRUE(ventry.IsPopUpShowing());
  EXPECT_EQ(ventry.PopUpText(), "No internet connection. Please check your connection and try again.");
  ventry.ClosePopUp();
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(ventry.IsPopUpShowing());

  ventry.SetOffline(false);
  EXPECT_TRUE(Ventry::Core::CheckForConnectionToPlay());
  EXPECT_FALSE(ventry.IsPopUpShowing());
}

TEST_F(LocalVentryTest, AnalyticsEventsAreJsonLinesInOrderWithOrderedTypedParameters) {
  Install();
  // Moves the clock away from zero, so the comparison of "realtime" at the end cannot pass on a
  // field that was simply left at 0.
  StepSeconds(2.0);
  Ventry::Analytics::SendEvent("settings_pressed");
  Ventry::Analytics::SendEvent("haptic_toggled", "status", "on");
  Ventry::Analytics::SendEvent("cleanup_game_over_stats", {{"world_id", "city"},
                                                           {"time_level", 4},
                                                           {"speed_level", 2},
                                                           {"offline_level", 0},
                                                           {"currency_earned", 1234.5},
                                                           {"reward_multiplier", "double"},
                                                           {"game_number", 7},
                                                           {"cosmetic_id", "Default"}});

  // Read while the services are still installed, so each event must have reached the file without
  // waiting for a shutdown.
  std::istringstream lines(dir.Read("analytics.jsonl"));
  // The ordered type keeps the keys as they stand in the file. Plain nlohmann::json would sort
  // them by name and hide a wrong order.
  std::vector<nlohmann::ordered_json> events;
  for (std::string line; std::getline(lines, line);) events.push_back(nlohmann::ordered_json::parse(line));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0]["event"], "settings_pressed");
  EXPECT_TRUE(events[0]["params"].empty());
  EXPECT_EQ(events[1]["params"], nlohmann::ordered_json::parse(R"({"status":"on"})"));
  const auto& params = events[2]["params"];
  std::vector<std::string> names;
  for (const auto& [name, value] : params.items()) names.push_back(name);
  EXPECT_EQ(names,
            (std::vector<std::string>{"world_id", "time_level", "speed_level", "offline_level",
                                      "currency_earned", "reward_multiplier", "game_number", "cosmetic_id"}));
  EXPECT_TRUE(params["time_level"].is_number_integer());
  EXPECT_TRUE(params["currency_earned"].is_number_float());
  // 1234.5 has an exact binary form, so it survives the trip through text and can be compared with
  // plain equality.
  EXPECT_EQ(params["currency_earned"], 1234.5);
  EXPECT_EQ(params["game_number"], 7);
  EXPECT_TRUE(events[2]["time"].is_string());
  // No frame runs between the last event and this line, so the world's clock still shows the time
  // of sending.
  EXPECT_NEAR(events[2]["realtime"].get<double>(), world.time().realtimeSinceStartup(), 1e-9);
}

TEST_F(LocalVentryTest, NotificationsArePersistedAndReplacedByTheirKey) {
  LocalVentry& ventry = Install();
  Ventry::Core::CreateLocalPushNotification(6.0 * 3600 * 1000, "Vacuvia 3D", "first", "1");
  Ventry::Core::CreateLocalPushNotification(24.0 * 3600 * 1000, "Vacuvia 3D", "second", "2");
  // Reuses key "1", so this replaces the first notification instead of adding a third.
  Ventry::Core::CreateLocalPushNotification(6.0 * 3600 * 1000, "Vacuvia 3D", "first again", "1");

  // Read back from the store itself, as the next run of the app would.
  const auto pending = NotificationStore::Pending(prefs);
  ASSERT_EQ(pending.size(), 2u);
  // A replacement moves to the end of the list: "2" now comes first and the renewed "1" after it.
  EXPECT_EQ(pending[0].cancelKey, "2");
  EXPECT_EQ(pending[1].cancelKey, "1");
  EXPECT_EQ(pending[1].body, "first again");
  // The delay is given in milliseconds and the firing time is the creation time plus that delay,
  // here 21,600,000 for six hours.
  EXPECT_EQ(pending[1].fireAtMs - pending[1].createdAtMs, 6 * 3600 * 1000);
  EXPECT_EQ(ventry.PendingNotifications().size(), 2u);
  EXPECT_EQ(NotificationStore::Listing(prefs).size(), 2u);
}

TEST_F(LocalVentryTest, ABrokenNotificationListIsLoggedAndStartedAfresh) {
  // Written before the layer is installed, as if an earlier run had left it behind.
  prefs.SetString(NotificationStore::kKey, "{not a list");
  Install();
  Ventry::Core::CreateLocalPushNotification(1000.0, "t", "b", "3");
  EXPECT_TRUE(log.Contains(
      "Stored notifications under \"ventry.notifications\" are not a JSON list; they are dropped"));
  // The unreadable text does not block new entries: the list starts from empty and holds just the
  // one created above.
  ASSERT_EQ(NotificationStore::Pending(prefs).size(), 1u);
  EXPECT_EQ(NotificationStore::Pending(prefs)[0].cancelKey, "3");
}

// A stored time that no 64-bit millisecond count can hold is a broken entry, not a wrapped one.
TEST_F(LocalVentryTest, StoredNotificationTimesOutsideTheClockAreDroppedAsMalformed) {
  // Takes the times as JSON values so that a case can pass a double, an unsigned or a signed
  // number. The other fields are valid throughout, leaving the times as the sole reason to drop an
  // entry.
  const auto entry = [](nlohmann::json createdAt, nlohmann::json fireAt) {
    return nlohmann::json{{"key", "1"},     {"title", "t"},           {"body", "b"},
                          {"delayMs", 5.0}, {"createdAt", createdAt}, {"fireAt", fireAt}};
  };
  // A signed 64-bit count ends near 9.2e18, so 1e30 and -1e300 are far outside it.
  // 18446744073709551615 is 2^64 - 1, which a plain cast would turn into -1. The fourth entry is
  // good and must survive its neighbours.
  const nlohmann::json stored = {entry(1000, 1e30), entry(-1e300, 2000), entry(1000, 18446744073709551615u),
                                 entry(1000, 2000)};
  prefs.SetString(NotificationStore::kKey, stored.dump());
  const auto pending = NotificationStore::Pending(prefs);
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].fireAtMs, 2000);
  EXPECT_TRUE(
      log.Contains("3 stored notification(s) under \"ventry.notifications\" are malformed and dropped"));
}

TEST_F(LocalVentryTest, PlaysAreCountedInThePreferenceStore) {
  Install();
  Ventry::Core::UseStats::RecordANewPlay();
  Ventry::Core::UseStats::RecordANewPlay();
  EXPECT_EQ(prefs.GetInt(LocalVentry::kPlaysKey, 0), 2);
  EXPECT_EQ(Ventry::Core::UseStats::PlayCount(), 2);
}

TEST_F(LocalVentryTest, PopUpsRatingBannerAndCrossPromotionAreStateForTheUi) {
  LocalVentry& ventry = Install();
  Ventry::Ads::SetBannerAdsEnabled(false);
  EXPECT_FALSE(ventry.bannerAdsEnabled());

  Ventry::Rating::TryShowRatingPopUp();
  EXPECT_TRUE(ventry.IsRatingPopUpShowing());
  EXPECT_EQ(ventry.ratingRequests(), 1);

  engine::SceneObject& container = world.CreateObject("CrossPromo");
  Ventry::CrossPromotion::TryShowCrossPromotionAmbient(&container);
  EXPECT_EQ(ventry.crossPromotionContainer(), &container);
  // The container belongs to the world, not to the layer. Once it is destroyed the getter must
  // return null and not the old address.
  world.DestroyImmediate(&container);
  EXPECT_EQ(ventry.crossPromotionContainer(), nullptr);

  Ventry::Ads::ShowInterstitialAd("pause");
  EXPECT_TRUE(ventry.IsInterstitialShowing());
  // Nothing closes the interstitial here; it has to end by itself within this time.
  StepSeconds(2.5);
  EXPECT_FALSE(ventry.IsInterstitialShowing());
}

// The identifier is made once per installation: a second run on the same store file finds it.
TEST(LocalVentryPlayerIdTest, TheIdentifierSurvivesReopeningAFileBackedStore) {
  engine::log::Capture log;
  // This test has no TestWorld fixture, so it silences the console itself and must switch it back
  // on at the end for the tests that follow.
  engine::log::SetConsoleEnabled(false);
  testing_support::ServicesTempDir dir;
  // Each call builds its own world, store and layer and destroys them on return, like one run of
  // the app. What the next call finds has to come from the file.
  const auto run = [&](const std::filesystem::path& file) {
    engine::World world;
    world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenFile(file));
    LocalVentryOptions options;
    // All three runs share this directory, so the differing identifier from "other.db" shows that
    // the identifier lives in the preference file and not here.
    options.dataDir = dir.path();
    LocalVentry ventry(world, options);
    return ventry.GetPlayerID();
  };
  const std::string first = run(dir.path() / "prefs.db");
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
  EXPECT_EQ(run(dir.path() / "prefs.db"), first);
  EXPECT_NE(run(dir.path() / "other.db"), first);
  engine::log::SetConsoleEnabled(true);
}

TEST(LocalVentryLifetimeTest, ALayerThatOutlivesItsWorldAnswersAtOnceAndCallsNothingIntoIt) {
  engine::log::Capture log;
  engine::log::SetConsoleEnabled(false);
  std::vector<VideoResult> results;
  {
    // The inner block ends the world while the layer stays installed in Ventry. `results` sits
    // outside it so that a callback arriving late could still be recorded.
    engine::World world;
    world.AddSystem<engine::PreferenceStore>(engine::Preferences::OpenInMemory());
    Ventry::Install(std::make_unique<LocalVentry>(world, LocalVentryOptions{}));
    world.RunFrame(0.1);
    Ventry::Ads::ShowRewardAd("collect", [&](VideoResult r) { results.push_back(r); });
  }
  EXPECT_TRUE(results.empty());  // the game that asked is gone with its world
  // With the world gone there is no later frame to deliver on, so here, unlike in a running game,
  // Failed comes inside the call.
  Ventry::Ads::ShowRewardAd("collect", [&](VideoResult r) { results.push_back(r); });
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Failed});
  EXPECT_FALSE(Ventry::Ads::CanShowRewardAd("collect"));
  Ventry::Install(nullptr);
  engine::log::SetConsoleEnabled(true);
}

TEST_F(LocalVentryTest, AMalformedStoredIdentifierIsReplacedWithOneLogLine) {
  // Nine characters, some of them not hexadecimal digits, where 32 digits are expected.
  prefs.SetString(LocalVentry::kPlayerIdKey, "not-an-id");
  const std::string id = Install().GetPlayerID();
  EXPECT_EQ(id.size(), 32u);
  // The new identifier must overwrite the malformed one in the store, otherwise every start would
  // make another.
  EXPECT_EQ(prefs.GetString(LocalVentry::kPlayerIdKey), id);
  EXPECT_TRUE(
      log.Contains("The stored player id under \"ventry.player.id\" is malformed; a new one is made"));
}

}  // namespace
}  // namespace game
