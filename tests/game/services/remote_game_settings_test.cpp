/*
 * Checks which settings document is in use after each outcome of a fetch, using a real LocalVentry
 * and a local HTTP server. The shipped document serves first; a good answer replaces it, is
 * written to the cache file and is announced to listeners. A refused answer leaves the current
 * document in place, and an unreachable server brings in the cached one if there is any. Tests
 * that fetch step the world until the fetch has ended and then read the value through the Ventry
 * facade.
 */
#include "game/services/remote_game_settings.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "game/services/local_ventry.h"
#include "game/services/ventry.h"
#include "game/settings/project_game_settings.h"
#include "support/services_http_server.h"
#include "support/services_temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

// The settings address the tests serve from.
constexpr const char* kPath = "/settings";

// The remote and the cached document set the same key to different values, 12.5 and 7, so a single
// number shows which one is in use.
constexpr const char* kRemoteDocument = R"({"gameplaySettings": {"gameSuctionForce": 12.5}})";
constexpr const char* kCachedDocument = R"({"gameplaySettings": {"gameSuctionForce": 7}})";

class RemoteSettingsTest : public testing_support::TestWorld {
 protected:
  RemoteSettingsTest() {
    // The listener captures this, so it must be removed before the fixture is gone.
    listener_ = Ventry::GameSettings::onGameSettingsUpdated.Add([this] { ++notified; });
  }
  // The services go first, while the world they refer to and the data directory still exist. The
  // event is static and outlives the fixture, so a listener left in it would be called on a
  // destroyed object.
  ~RemoteSettingsTest() override {
    Ventry::Install(nullptr);
    Ventry::GameSettings::onGameSettingsUpdated.Remove(listener_);
  }

  // Ventry takes ownership, so the returned reference is valid only until the next Install. The
  // reference is taken before the move, which empties the local pointer.
  LocalVentry& Install(const std::string& url, bool offline = false) {
    LocalVentryOptions options;
    options.dataDir = dir.path();
    options.language = "en";
    options.settingsUrl = url;
    options.offline = offline;
    // Shorter than the 10 seconds that RunUntilFetched waits, so a request that stalls can end as
    // a failed fetch before the wait gives up.
    options.settingsTimeoutSeconds = 5.0;
    auto ventry = std::make_unique<LocalVentry>(world, options);
    LocalVentry& ref = *ventry;
    Ventry::Install(std::move(ventry));
    return ref;
  }

  // Frames keep coming (on the virtual clock) until the fetch has ended; the wall-clock bound
  // only stops a broken fetch from hanging the test run.
  bool RunUntilFetched(const LocalVentry& ventry) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (ventry.gameSettings().fetching()) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      Step();
      // Steps on the virtual clock take hardly any real time, so the pause gives the request time
      // to finish and keeps the loop from spinning.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  // The shipped document's value, whatever the settings engineer ships.
  const float kShippedSuction = ProjectGameSettings::FromFile()->gameplaySettings.gameSuctionForce;

  // Reads through the facade as the game does. Services must be installed, because GetGameSettings
  // gives null without them.
  static float Suction() {
    return Ventry::GameSettings::GetGameSettings()->gameplaySettings.gameSuctionForce;
  }
  // Counts warnings and errors only, so lines of other levels do not disturb the expected number.
  std::size_t Problems() const {
    return log.Count(engine::log::Level::Warn) + log.Count(engine::log::Level::Error);
  }

  testing_support::ServicesTempDir dir;
  int notified = 0;

 private:
  VentryEvent::Id listener_ = 0;
};

TEST_F(RemoteSettingsTest, ARemoteDocumentIsTakenIntoUseOnArrivalCachedAndAnnounced) {
  testing_support::ServicesHttpServer server;
  // The answer is set before Install, so that it is ready for a fetch that starts with the
  // services.
  server.Answer(200, kRemoteDocument);
  LocalVentry& ventry = Install(server.Url(kPath));
  EXPECT_FLOAT_EQ(Suction(), kShippedSuction);  // the shipped document serves until it arrives

  ASSERT_TRUE(RunUntilFetched(ventry));
  EXPECT_FLOAT_EQ(Suction(), 12.5f);
  EXPECT_EQ(ventry.gameSettings().source(), RemoteGameSettings::Source::Remote);
  EXPECT_EQ(notified, 1);
  // The cache holds the received text unchanged. Written out again from the settings tree, it
  // would contain every key and not just this one.
  EXPECT_EQ(dir.Read(RemoteGameSettings::kCacheFileName), kRemoteDocument);
  EXPECT_EQ(Problems(), 0u);
  // Ten more frames show that the announcement is made once per document, not once per frame.
  Step(10);
  EXPECT_EQ(notified, 1);
}

// The first row sends a good document with status 500, so the status alone is enough to refuse it.
// The second is cut-off JSON, and the other three parse but do not have the shape of a settings
// document.
TEST_F(RemoteSettingsTest, ABadAnswerKeepsTheCurrentDocumentWithOneLogLine) {
  struct Case {
    int status;
    const char* body;
    const char* line;
  };
  const Case cases[] = {
      {500, kRemoteDocument, "Remote settings fetch failed (HTTP 500); the current document stays in use"},
      {200, "{\"gameplaySettings\": ",
       "Remote settings fetch failed (the answer is not JSON); the current document stays in use"},
      {200, "[1, 2]",
       "Remote settings fetch failed (the answer is not a settings document: it is not a JSON object); the "
       "current "
       "document stays in use"},
      {200, R"({"gameplaySettings": 3})",
       "Remote settings fetch failed (the answer is not a settings document: \"gameplaySettings\" is not an "
       "object); "
       "the current document stays in use"},
      {200, R"({"somethingElse": {}})",
       "Remote settings fetch failed (the answer is not a settings document: it holds none of the settings "
       "groups); "
       "the current document stays in use"},
  };
  testing_support::ServicesHttpServer server;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The rows share one fixture, so the log and the counter are reset to make the counts below
    // apply to this row alone.
    log.Clear();
    notified = 0;
    server.Answer(c.status, c.body);
    LocalVentry& ventry = Install(server.Url(kPath));
    ASSERT_TRUE(RunUntilFetched(ventry));
    EXPECT_FLOAT_EQ(Suction(), kShippedSuction);
    EXPECT_EQ(ventry.gameSettings().source(), RemoteGameSettings::Source::Shipped);
    EXPECT_EQ(notified, 0);
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_EQ(Problems(), 1u);
    // A refused answer must not reach the cache, or a later row could start from it and no longer
    // report the shipped source.
    EXPECT_EQ(dir.Read(RemoteGameSettings::kCacheFileName), "");
    Ventry::Install(nullptr);
  }
}

TEST_F(RemoteSettingsTest, OfflineTheCacheOfAnEarlierRunIsUsedWithoutAFetch) {
  // The cache file is written before Install so that the services find it when they start. No
  // frame is stepped here: the cached value is in use at once.
  dir.Write(RemoteGameSettings::kCacheFileName, kCachedDocument);
  LocalVentry& ventry = Install("http://127.0.0.1:9/settings", /*offline=*/true);
  EXPECT_FALSE(ventry.gameSettings().fetching());
  EXPECT_FLOAT_EQ(Suction(), 7.0f);
  EXPECT_EQ(ventry.gameSettings().source(), RemoteGameSettings::Source::Cache);
}

TEST_F(RemoteSettingsTest, AFetchThatFindsNoServerFallsBackToTheCache) {
  dir.Write(RemoteGameSettings::kCacheFileName, kCachedDocument);
  std::string url;
  {
    // The inner scope destroys the server and frees its port, while the address is copied out and
    // stays usable.
    testing_support::ServicesHttpServer gone;  // its port is closed again before the fetch starts
    url = gone.Url(kPath);
  }
  LocalVentry& ventry = Install(url);
  ASSERT_TRUE(RunUntilFetched(ventry));
  EXPECT_FLOAT_EQ(Suction(), 7.0f);
  // Switching to the cached document is announced just like a remote one, although the fetch
  // itself failed.
  EXPECT_EQ(notified, 1);
  EXPECT_TRUE(log.ContainsSubstring("; the cached document is in use"));
  EXPECT_EQ(Problems(), 1u);
}

// The cut-off text cannot be parsed, so the shipped document stays in use and the start still
// succeeds.
TEST_F(RemoteSettingsTest, ABrokenCacheIsIgnoredWithOneLogLine) {
  dir.Write(RemoteGameSettings::kCacheFileName, "{broken");
  Install("http://127.0.0.1:9/settings", /*offline=*/true);
  EXPECT_FLOAT_EQ(Suction(), kShippedSuction);
  EXPECT_TRUE(log.ContainsSubstring("is not usable (it is not JSON); it is ignored"));
  EXPECT_EQ(Problems(), 1u);
}

// Builds the options by hand because the Install helper cannot set the shipped path. The directory
// exists but the file does not; the game still gets a document, and comparing the JSON covers
// every value in it.
TEST_F(RemoteSettingsTest, AMissingShippedDocumentGivesTheBuiltInDefaults) {
  LocalVentryOptions options;
  options.language = "en";
  options.shippedSettings = dir.path() / "missing.json";
  Ventry::Install(std::make_unique<LocalVentry>(world, options));
  ASSERT_NE(Ventry::GameSettings::GetGameSettings(), nullptr);
  EXPECT_EQ(Ventry::GameSettings::GetGameSettings()->ToJson(), ProjectGameSettings::Defaults()->ToJson());
  EXPECT_EQ(Problems(), 1u);
}

}  // namespace
}  // namespace game
