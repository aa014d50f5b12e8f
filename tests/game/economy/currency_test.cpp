// Money texts with magnitude suffixes, and the suffix lookups.

#include <gtest/gtest.h>

#include <cmath>

#include "game/economy/currency.h"

namespace game {
namespace {

TEST(CurrencyTest, FormatPicksTheSuffixBeforeRoundingAndRoundsHalvesToEven) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "$0"},          {999.4, "$999"},    {999.6, "$1,000"},  {1000, "$1k"},
      {1250, "$1.2k"},    {1350, "$1.4k"},    {999950, "$1000k"}, {1000000, "$1M"},
      {-5000, "$-5,000"}, {1e63, "$1000Nod"}, {35e6, "$35M"},     {-0.4, "$0"},
      {2.5, "$3"},        {-2.5, "$-3"},      {1234567, "$1.2M"}, {1e15, "$1Qd"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Currency::Format(c.value, 1, true), c.text) << c.value;
  }
  // Other decimal places and no symbol (the small branch always shows it).
  EXPECT_EQ(Currency::Format(1234567, 2, false), "1.23M");
  EXPECT_EQ(Currency::Format(1500, 0, false), "2k");
  EXPECT_EQ(Currency::Format(12, 1, false), "$12");
}

TEST(CurrencyTest, SuffixLookupsWalkTheTable) {
  EXPECT_EQ(Currency::GetSuffix(999), "");
  EXPECT_EQ(Currency::GetSuffix(1000), "k");
  EXPECT_EQ(Currency::GetSuffix(2.5e9), "B");
  EXPECT_EQ(Currency::GetSuffix(1e70), "Nod");
  EXPECT_EQ(Currency::GetSuffixMultiplier("B"), 1e9);
  EXPECT_EQ(Currency::GetSuffixMultiplier("Qd"), 1e15);
  EXPECT_EQ(Currency::GetSuffixMultiplier("Nod"), 1e60);
  EXPECT_EQ(Currency::GetSuffixMultiplier("b"), 1.0);
  EXPECT_EQ(Currency::GetSuffixMultiplier(""), 1.0);
  // Every suffix stands for the factor its place gives.
  for (std::size_t n = 0; n < Currency::suffixes.size(); ++n) {
    EXPECT_DOUBLE_EQ(Currency::GetSuffixMultiplier(Currency::suffixes[n]), std::pow(10.0, 3.0 * (n + 1.0)));
  }
}

}  // namespace
}  // namespace game
