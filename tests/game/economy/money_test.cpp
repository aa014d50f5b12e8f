// The balance: read through the store, migrated from the legacy key, safe against bad text.

#include <gtest/gtest.h>

#include "economy_fixture.h"

namespace game::economy_test {
namespace {

using MoneyTest = EconomyTest;

TEST_F(MoneyTest, AFreshInstallHasNothingAndCanAffordNothingMore) {
  EXPECT_EQ(Money::amount(), 0.0);
  // A price of zero is covered by an empty balance, because the comparison includes equality.
  EXPECT_TRUE(Money::CanAfford(0));
  EXPECT_FALSE(Money::CanAfford(0.01));
}

TEST_F(MoneyTest, ChangesAreStoredAtOnceAndAnnouncedUnlessAskedNotTo) {
  int announced = 0;
  Money::onMoneyChanged.Add([&] { ++announced; });
  Money::Add(1500.5);
  EXPECT_EQ(prefs.GetString("money.new"), "1500.5");
  EXPECT_EQ(announced, 1);
  // The second argument suppresses the announcement, but the balance is changed all the same:
  // 1500.5 - 500.5 = 1000.
  Money::Add(-500.5, true);
  EXPECT_EQ(Money::amount(), 1000.0);
  EXPECT_EQ(announced, 1);
  EXPECT_TRUE(Money::CanAfford(1000));  // a price equal to the balance is affordable
  Money::Set(123456789012345.0);
  EXPECT_EQ(announced, 2);
  EXPECT_EQ(Money::amount(), 123456789012345.0);  // 15 significant digits survive the text
  Money::Set(2.5e40, true);
  EXPECT_EQ(Money::amount(), 2.5e40);
}

TEST_F(MoneyTest, TheLegacyBalanceIsTakenOverOnceAndThenDeleted) {
  // With both keys present, the legacy 500 replaces the stored 1200; the two are not added.
  prefs.SetInt("money", 500);
  prefs.SetString("money.new", "1200");
  // Reading the balance is what performs the takeover, so the checks on the keys have to come
  // after this call.
  EXPECT_EQ(Money::amount(), 500.0);
  EXPECT_FALSE(prefs.HasKey("money"));
  EXPECT_EQ(prefs.GetString("money.new"), "500");
  Money::Add(1);
  EXPECT_EQ(Money::amount(), 501.0);

  // Zero and negative legacy values are dropped: the key is deleted, but the balance of 501 stays.
  for (int legacy : {0, -3}) {
    prefs.SetInt("money", legacy);
    EXPECT_EQ(Money::amount(), 501.0) << legacy;  // nothing to take over
    EXPECT_FALSE(prefs.HasKey("money"));
  }
}

TEST_F(MoneyTest, AStoredBalanceThatIsNoNumberCountsAsZeroAndStaysUntilMoneyMoves) {
  // Covers words, a value too large for a double, non-finite numbers and digits followed by
  // letters.
  for (const char* bad : {"abc", "1e400", "nan", "inf", "12abc", ""}) {
    SCOPED_TRACE(bad);
    prefs.SetString("money.new", bad);
    // The count is taken anew for each text, since a different bad text earns its own warning
    // while repeated reads of the same one add none.
    const std::size_t warningsBefore = log.Count(engine::log::Level::Warn);
    EXPECT_EQ(Money::amount(), 0.0);
    EXPECT_EQ(Money::amount(), 0.0);
    EXPECT_FALSE(Money::CanAfford(1));
    EXPECT_EQ(log.Count(engine::log::Level::Warn), warningsBefore + 1);  // one line, not one per read
    EXPECT_EQ(prefs.GetString("money.new"), bad);                        // untouched
  }
  // The unreadable balance counts as 0, so 0 + 250 is stored.
  Money::Add(250);  // earning replaces it
  EXPECT_EQ(prefs.GetString("money.new"), "250");
}

TEST_F(MoneyTest, ANegativeStoredBalanceIsANumberAndEarningsCountFromIt) {
  prefs.SetString("money.new", "-5");
  EXPECT_EQ(Money::amount(), -5.0);
  // Even a free item is refused, because -5 is less than 0.
  EXPECT_FALSE(Money::CanAfford(0));
  Money::Add(10);
  // Unlike unreadable text, the debt is kept in the sum: -5 + 10 = 5.
  EXPECT_EQ(Money::amount(), 5.0);
  EXPECT_EQ(log.Count(engine::log::Level::Warn), 0u);
}

}  // namespace
}  // namespace game::economy_test
