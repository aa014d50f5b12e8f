// The shipped maps played by the real program's bot, headless: how far a first round gets in the
// house, that a long battery breaks out into the city, that the airport plays through, and that
// rivals kept on hunt and grow without getting stuck.

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "engine/storage/data_dir.h"
#include "engine/storage/preferences.h"
#include "support/program_run.h"
#include "support/services_temp_dir.h"

namespace {

using testing_support::Program;

struct RoundLine {
  int sizeClass = -1;
  int pickups = -1;
  int total = -1;
};

// The bot's line for round 1 on `map` in `log`; sizeClass -1 when there is none.
RoundLine ParseRound(const std::string& log, const std::string& map) {
  const std::regex line("Autoplay: round 1 ended on " + map + R"(: class (\d+), score [0-9.]+, pickups (\d+) of (\d+))");
  std::smatch match;
  if (!std::regex_search(log, match, line)) return {};
  return {std::stoi(match[1]), std::stoi(match[2]), std::stoi(match[3])};
}

std::string PlayOneRound(const std::string& map, int seed, int batteryLevel = 0) {
  testing_support::ServicesTempDir dataDir;
  if (batteryLevel > 0) {
    engine::Preferences::OpenFile(dataDir.path() / engine::kPreferencesFileName)
        ->SetInt("upgrade.Battery", batteryLevel);
  }
  const std::string log = testing_support::RunProgram(
      "--headless --autoplay --rounds 1 --seed " + std::to_string(seed) + " --map " + map, dataDir.path());
  // A whole round, and everything it unlocks and pays, runs without a complaint.
  for (const char* level : {"[warning]", "[error]", "[critical]"}) {
    const std::size_t at = log.find(level);
    EXPECT_EQ(at, std::string::npos) << log.substr(at == std::string::npos ? 0 : at, 200);
  }
  return log;
}

TEST(ContentE2E, AFirstRoundInTheHouseReachesClassThreeOnACityOfThousandsOfThings) {
  if (Program().empty()) GTEST_SKIP() << "the program is not built beside the tests";
  const std::string log = PlayOneRound("city", 1);
  const RoundLine round = ParseRound(log, "city");
  EXPECT_GE(round.sizeClass, 3) << log;
  EXPECT_GE(round.total, 2000);
}

TEST(ContentE2E, WithTheBatteryAtItsMaximumTheBotBreaksOutAndReachesClassSeven) {
  if (Program().empty()) GTEST_SKIP() << "the program is not built beside the tests";
  const std::string log = PlayOneRound("city", 1, 40);
  EXPECT_NE(log.find("Game event"), std::string::npos);
  EXPECT_GE(ParseRound(log, "city").sizeClass, 7) << log;
}

TEST(ContentE2E, TheAirportPlaysARoundToItsEndWithThousandsOfThings) {
  if (Program().empty()) GTEST_SKIP() << "the program is not built beside the tests";
  const std::string log = PlayOneRound("airport", 1);
  const RoundLine round = ParseRound(log, "airport");
  EXPECT_GE(round.sizeClass, 2) << log;
  EXPECT_GE(round.total, 2000);
}

TEST(ContentE2E, OnTheRivalsMapEveryRivalSwallowsGrowsAndNeverStallsLong) {
  if (Program().empty()) GTEST_SKIP() << "the program is not built beside the tests";
  const std::string log = PlayOneRound("rivals", 1);
  ASSERT_GE(ParseRound(log, "rivals").sizeClass, 1) << log;
  const std::regex line(R"(Autoplay: rival (\S+): class (\d+), pickups (\d+), longest stall ([0-9.]+) s)");
  int rivals = 0;
  for (auto it = std::sregex_iterator(log.begin(), log.end(), line); it != std::sregex_iterator(); ++it) {
    const std::smatch& match = *it;
    ++rivals;
    EXPECT_GE(std::stoi(match[2]), 2) << match[1];
    EXPECT_GT(std::stoi(match[3]), 0) << match[1];
    EXPECT_LE(std::stod(match[4]), 3.0) << match[1];
  }
  EXPECT_EQ(rivals, 4);
  // The rivals' lines follow the round's own.
  EXPECT_LT(log.find("Autoplay: round 1 ended"), log.find("Autoplay: rival"));
}

}  // namespace
