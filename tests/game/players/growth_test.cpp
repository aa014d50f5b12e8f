// Growth and score: one class per SizeUp, the size tables' end, the displays' refresh, and the
// model's scale after a reset.

#include <gtest/gtest.h>

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "players_fixture.h"

namespace game::players_test {
namespace {

using SC = Pickup::SizeClass;

// Growth is driven by direct calls to SizeUp, AddPoints and Reset, and then read back from the
// vacuum's class and level, the manager's size tables and the on-screen texts. Time is stepped
// only where a refresh limit or an easing depends on it.
class GrowthTest : public PlayersTest {};

TEST_F(GrowthTest, SizeUpGrowsOneClassAtMostAndDropsTheSurplus) {
  Player& human = Vacuum();
  BeginRound();
  // Default targets: 5 to leave class 1, 20 to leave class 2.
  human.SizeUp(4, false);
  EXPECT_EQ(human.sizeClass, SC::TINY);
  EXPECT_EQ(human.sizeLevel, 4);
  // The level goes from 4 to 104 against a target of 5. Carrying over the surplus of 99 would also
  // pass the next target of 20, so class SMALL at level 0 shows that it is dropped.
  human.SizeUp(100, false);
  EXPECT_EQ(human.sizeClass, SC::SMALL);
  EXPECT_EQ(human.sizeLevel, 0);
  human.SizeUp(19, false);
  EXPECT_EQ(human.sizeClass, SC::SMALL);
  // 19 + 1 meets the target of 20 exactly, which is enough to grow.
  human.SizeUp(1, false);
  EXPECT_EQ(human.sizeClass, SC::MEDIUM);
}

TEST_F(GrowthTest, ClassesPastTheTablesKeepGrowingWhileSizeSpeedAndTargetStayAtTheLastEntry) {
  Player& human = Vacuum();
  BeginRound();
  const auto& tables = services->settings->gameplaySettings.size;
  // Classes count from 1, so the table's length is the last class with an entry of its own.
  const auto last = static_cast<SC>(tables.playerSizes.size());
  human.sizeClass = last;
  const int target = gameManager->GetPlayerSizeUpAmount(last);
  // The target no longer rises past the table, so the same amount buys one class per call.
  for (int i = 0; i < 3; ++i) human.SizeUp(target, false);
  EXPECT_EQ(static_cast<int>(human.sizeClass), static_cast<int>(last) + 3);
  EXPECT_EQ(gameManager->GetPlayerSize(human.sizeClass), gameManager->GetPlayerSize(last));
  EXPECT_EQ(gameManager->GetPlayerSpeed(human.sizeClass), gameManager->GetPlayerSpeed(last));
  EXPECT_EQ(gameManager->GetPlayerSizeUpAmount(human.sizeClass), target);
}

TEST_F(GrowthTest, TheMoneyLineRefreshesAtMostEveryHalfSecondTheHudOnEveryCall) {
  Player& human = Vacuum();
  engine::SceneObject& money = world.CreateObject("Money");
  ui->hudMoney = &money.AddComponent<engine::Text>();
  BeginRound();
  StepSeconds(1.0);
  human.SizeUp(2, false);  // 2 of 5: 40 %
  human.AddPoints(10);
  const std::string first = ui->hudMoney->text;
  EXPECT_FALSE(first.empty());
  StepSeconds(0.3);
  human.AddPoints(15);
  EXPECT_EQ(ui->hudMoney->text, first);  // too soon
  // The points are 10 + 15; the earlier SizeUp moved the percentage but added no points.
  EXPECT_EQ(human.hudPlayerScore->text, "25 pts (40%)");
  EXPECT_EQ(human.levelBarText->text, "40%");
  EXPECT_FLOAT_EQ(human.levelBar->value(), 0.4f);
  // This makes 0.6 s since the money line last changed, past the half second.
  StepSeconds(0.3);
  human.AddPoints(5);
  EXPECT_NE(ui->hudMoney->text, first);
}

TEST_F(GrowthTest, AfterAResetTheModelStartsAtItsResetScaleAndEasesToTheClassSize) {
  Player& human = Vacuum();
  Step(1);
  // A class other than TINY gives the reset something to undo.
  human.sizeClass = SC::LARGE;
  human.Reset();
  EXPECT_EQ(human.sizeClass, SC::TINY);
  EXPECT_FLOAT_EQ(human.transform().localScale().x, 1.4f);
  StepSeconds(3.0);
  // The scale is eased towards its goal, so it is compared with a tolerance, unlike the exact
  // start at 1.4.
  EXPECT_NEAR(human.transform().localScale().x, gameManager->GetPlayerSize(SC::TINY), 1e-3f);
  // The hose's first segment follows the model's scale; the plug takes it at once.
  EXPECT_NEAR(human.trailBone1->transform().localScale().x, human.transform().localScale().x, 1e-2f);
}

}  // namespace
}  // namespace game::players_test
