// The real program, headless with the autoplay bot: the battery upgrade sets how long a round
// lasts. Each run stops after a number of virtual seconds; whether the log shows the round's
// end by then brackets the round's length.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/storage/data_dir.h"
#include "engine/storage/preferences.h"
#include "support/program_run.h"
#include "support/services_temp_dir.h"

namespace {

using testing_support::Program;

// Everything the program logs in a headless autoplay run of `seconds` virtual seconds.
std::string Run(const std::filesystem::path& dataDir, int seconds) {
  return testing_support::RunProgram("--headless --autoplay --seed 2 --seconds " + std::to_string(seconds), dataDir);
}

bool RoundEndedWithin(int batteryLevel, int seconds) {
  testing_support::ServicesTempDir dataDir;
  engine::Preferences::OpenFile(dataDir.path() / engine::kPreferencesFileName)
      ->SetInt("upgrade.Battery", batteryLevel);
  const std::string log = Run(dataDir.path(), seconds);
  EXPECT_NE(log.find("Autoplay: round 1 starts"), std::string::npos) << log;
  // The round's end, not the bot's round line: that one waits for the payout.
  return log.find("Game event \"OnLevelProgress\"") != std::string::npos;
}

TEST(RoundLengthE2E, TheBatteryAtLevelZeroAndAtItsMaximumGivesTheSettingsRoundLengths) {
  if (Program().empty()) GTEST_SKIP() << "the program is not built beside the tests";
  // Before the round: a second at the menu, loading, and the two-second ready-go countdown.
  // Level 0: baseAffect 30 s.
  EXPECT_FALSE(RoundEndedWithin(0, 32));
  EXPECT_TRUE(RoundEndedWithin(0, 35));
  // Level 40 (maxLevel): 30 + 40 x 2.5 = 130 s.
  EXPECT_FALSE(RoundEndedWithin(40, 132));
  EXPECT_TRUE(RoundEndedWithin(40, 135));
}

}  // namespace
