// The final ranking on the end-of-round board: shown only on maps where rivals play, in score
// order with ties kept in registration order, and gone when the next map loads.

#include <gtest/gtest.h>

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/match/match_fixture.h"
#include "game/ui/localisation_keys.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_end_leaderboard.h"

namespace game::match_test {
namespace {

// Sets up one map where rivals stay in play, an end board with its panel switched off, and three
// players. The human and Rival 2 both have 1200 points, and the human is added first, so a tie is
// ready for the order to be checked.
class EndRankingTest : public MatchTest {
 protected:
  EndRankingTest() {
    MakeManagers();
    GameMap rivals = Map("rivals", "City with rivals", 1);
    // This flag is what the board goes by: "city" and "airport" do without it and show no ranking.
    rivals.keepRivalsActive = true;
    gameManager->maps.push_back(rivals);
    engine::SceneObject& boardObject = world.CreateObject("End Board");
    board = &boardObject.AddComponent<UIEndLeaderboard>();
    board->rankingPanel = &world.CreateObject("Ranking", &boardObject);
    board->rankingPanel->SetActive(false);
    board->rankingText = &world.CreateObject("Lines", board->rankingPanel.Get()).AddComponent<engine::Text>();
    AddPlayer<Player>("Human", 1200.0).playerName("You");
    AddPlayer<AIPlayer>("Rival 1", 4500.0).playerName("Pixelpanda");
    AddPlayer<AIPlayer>("Rival 2", 1200.0).playerName("Dustbunny");
    Step(1);  // the players register
  }

  UIEndLeaderboard* board = nullptr;
};

TEST_F(EndRankingTest, OnARivalsMapTheBoardListsEveryPlayerByScoreTiesInRegistrationOrder) {
  gameManager->SetActiveMap("rivals");
  board->Show();
  EXPECT_TRUE(board->rankingPanel->activeSelf());
  // Pixelpanda's 4500 points come first. The two with 1200 keep the order in which they
  // registered, so the sort must not swap equal scores.
  EXPECT_EQ(board->rankingText->text, "1. Pixelpanda   4,500\n2. You   1,200\n3. Dustbunny   1,200");
  board->Hide();
  EXPECT_FALSE(board->rankingPanel->activeSelf());
}

TEST_F(EndRankingTest, WhereRivalsSitTheRoundOutNoRankingIsShown) {
  for (const char* id : {"city", "airport"}) {
    SCOPED_TRACE(id);
    // The panel is switched on beforehand, so Show() has to switch it off itself; a panel that was
    // already off would prove nothing.
    board->rankingPanel->SetActive(true);
    gameManager->SetActiveMap(id);
    board->Show();
    EXPECT_FALSE(board->rankingPanel->activeSelf());
  }
}

TEST_F(EndRankingTest, TheRewardDialogConsolesARoundAnotherVacuumWonAndWelcomesBackTimeAway) {
  gameManager->SetActiveMap("rivals");
  // The human's 1200 points are behind Rival 1's 4500, so the round counts as lost.
  EXPECT_STREQ(UICollectMoney::TitleKey("game_over"), LocalisationKeys::COLLECT_DIALOG_LOST);
  // This puts the human ahead of Rival 1, and the same "game_over" reason now gives the ordinary
  // title.
  Player::instance->score(5000.0);
  EXPECT_STREQ(UICollectMoney::TitleKey("game_over"), LocalisationKeys::COLLECT_DIALOG_TITLE);
  EXPECT_STREQ(UICollectMoney::TitleKey("double_while_away"), LocalisationKeys::COLLECT_DIALOG_AWAY);
}

}  // namespace
}  // namespace game::match_test
