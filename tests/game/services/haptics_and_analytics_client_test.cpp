/*
 * Checks the stored switch and per-type counts of the haptics, and the start, history and log
 * lines of the analytics client. Both are used through static functions whose state outlives a
 * test, so the fixtures reset it before each body runs. The preferences and the captured log come
 * from TestWorld.
 */
#include <gtest/gtest.h>

#include "game/services/analytics_client.h"
#include "game/services/haptics.h"
#include "support/test_world.h"

namespace game {
namespace {

class HapticsTest : public testing_support::TestWorld {
 protected:
  HapticsTest() { Haptics::ResetCounts(); }
};

TEST_F(HapticsTest, OnlyAStoredOneOrNoValueAtAllPlays) {
  struct Case {
    const char* name;
    void (*store)(engine::Preferences&);
    bool plays;
  };
  // The last case shows that the switch is compared with 1 and not merely tested for non-zero: 2
  // is as silent as 0.
  const Case cases[] = {
      {"never set", [](engine::Preferences& p) { p.DeleteKey("haptics"); }, true},
      {"on", [](engine::Preferences& p) { p.SetInt("haptics", 1); }, true},
      {"off", [](engine::Preferences& p) { p.SetInt("haptics", 0); }, false},
      {"another number", [](engine::Preferences& p) { p.SetInt("haptics", 2); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one static counter; without this reset the "on" case would read 2 after
    // "never set" had already played.
    Haptics::ResetCounts();
    c.store(prefs);
    EXPECT_EQ(Haptics::Generate(HapticType::MediumImpact), c.plays);
    // A muted request returns false and must not be counted either.
    EXPECT_EQ(Haptics::Count(HapticType::MediumImpact), c.plays ? 1u : 0u);
  }
}

TEST_F(HapticsTest, EachTypeIsCountedOnItsOwn) {
  Haptics::Generate(HapticType::LightImpact);
  Haptics::Generate(HapticType::LightImpact);
  Haptics::Generate(HapticType::LightImpact);
  Haptics::Generate(HapticType::HeavyImpact);
  Haptics::Generate(HapticType::Selection);
  EXPECT_EQ(Haptics::Count(HapticType::LightImpact), 3u);
  EXPECT_EQ(Haptics::Count(HapticType::HeavyImpact), 1u);
  EXPECT_EQ(Haptics::Count(HapticType::Selection), 1u);
  EXPECT_EQ(Haptics::Count(HapticType::MediumImpact), 0u);
}

class AnalyticsClientTest : public testing_support::TestWorld {
 protected:
  AnalyticsClientTest() { AnalyticsClient::Reset(); }
  ~AnalyticsClientTest() override { AnalyticsClient::Reset(); }
};

TEST_F(AnalyticsClientTest, InitialisesOnceAndKeepsTheRoundsProgressionEvents) {
  AnalyticsClient::Initialize();
  AnalyticsClient::Initialize();
  AnalyticsClient::ListenForImpressions(
      [](const std::string&) { FAIL() << "no impression is ever reported"; });
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Start, "game");
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Complete, "game", "1,250");

  // The total also proves that the second Initialize and the registration of a listener log
  // nothing at this level.
  EXPECT_EQ(log.Count(engine::log::Level::Info), 3u);  // one initialisation, two events
  EXPECT_TRUE(log.Contains("Analytics progression: Complete game 1,250"));
  ASSERT_EQ(AnalyticsClient::history().size(), 2u);
  EXPECT_EQ(AnalyticsClient::history()[0].status, ProgressionStatus::Start);
  EXPECT_EQ(AnalyticsClient::history()[1].level1, "game");
  EXPECT_EQ(AnalyticsClient::history()[1].level2, "1,250");
  EXPECT_EQ(log.Count(engine::log::Level::Warn), 0u);
}

TEST_F(AnalyticsClientTest, AnEventBeforeInitialisationIsKeptAndWarnedAboutOnce) {
  // The reset in the fixture leaves the client uninitialised, even when an earlier test has
  // started it. Both events must be kept, but the second adds no warning.
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Start, "game");
  AnalyticsClient::NewProgressionEvent(ProgressionStatus::Start, "game");
  EXPECT_EQ(AnalyticsClient::sentCount(), 2u);
  EXPECT_EQ(log.Count(engine::log::Level::Warn), 1u);
}

}  // namespace
}  // namespace game
