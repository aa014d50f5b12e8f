// The round: its start, the timer on game time, pausing, the end with best scores and ranking.

#include <gtest/gtest.h>

#include "match_fixture.h"

namespace game::match_test {
namespace {

// Gives each test a game manager and one human player, and ends SetUp with a frame because players
// register on a step, not when they are created. The tests then drive a round by the manager's own
// calls or by raising the level events directly, and read the outcome from the journal, the
// preferences and the manager's public state.
class RoundTest : public MatchTest {
 protected:
  void SetUp() override {
    MakeManagers();
    human = &AddPlayer<Player>("Human");
    Step(1);  // Starts: the players register with the game manager
  }
  Player* human = nullptr;
};

TEST_F(RoundTest, TheTimerCountsFromOneBelowTheRoundLengthToZeroOnGameTimeAfterGo) {
  gameManager->roundTimer = gameManager->_roundTimer = 120;
  const double begin = world.time().realtimeSinceStartup();
  gameManager->OnUserClicksBeginGame();
  EXPECT_EQ(ui->countdownWord(), "GAME_START_READY");
  // The extra frame carries the clock past the one-second mark, so a word due at exactly 1 s has
  // been shown by the time it is checked.
  StepSeconds(1.0 + kFrame);
  EXPECT_EQ(ui->countdownWord(), "GAME_START_GO!");
  EXPECT_TRUE(journal.roundTimerValues.empty());
  // The first value is due 2 s after the begin and the last, 0, at about 121 s. This step ends
  // near 126 s, so a timer that ran on below zero would add values and fail the count.
  StepSeconds(125.0);

  // Asserted rather than expected, because front() on an empty list in the next check would be
  // undefined behaviour.
  ASSERT_EQ(journal.roundTimerValues.size(), 120u);
  EXPECT_NEAR(journal.roundTimerRealTimes.front() - begin, 2.0, kFrame + 1e-6);  // READY, GO!, then the round
  for (std::size_t i = 0; i < journal.roundTimerValues.size(); ++i) {
    EXPECT_EQ(journal.roundTimerValues[i], 119.0f - static_cast<float>(i));
    if (i > 0) {
      // A wait can end only on a frame, so each gap may be up to a frame too long. Comparing
      // neighbours keeps that small lateness from adding up over 120 values.
      EXPECT_NEAR(journal.roundTimerGameTimes[i] - journal.roundTimerGameTimes[i - 1], 1.0, kFrame + 1e-6);
    }
  }
  const std::vector<std::string> ending(journal.lines.end() - 5, journal.lines.end());
  EXPECT_EQ(ending, (std::vector<std::string>{"SetRoundTimer 1", "SetRoundTimer 0", "OnLevelProgress",
                                              "EndBoard.Show", "OnLevelComplete"}));
  EXPECT_EQ(gameManager->state, GameManager::State::END_LEADERBOARD);
}

TEST_F(RoundTest, ARoundOfOneSecondOrLessEndsAtGo) {
  // One below 1 is 0 and one below 0.5 is already negative, so neither length leaves a second to
  // count: one value is reported and the round ends.
  for (float length : {1.0f, 0.5f}) {
    SCOPED_TRACE(length);
    // Without the reset the second pass would find the first pass's value still in the list and
    // count two.
    journal = {};
    gameManager->_roundTimer = length;
    BeginAndReachGo();
    EXPECT_EQ(journal.roundTimerValues.size(), 1u);
    EXPECT_EQ(journal.lines.back(), "OnLevelComplete");
    // The single value was reported within two frames of the present moment, which shows that no
    // further second was waited before the end.
    EXPECT_NEAR(journal.roundTimerRealTimes.back(), world.time().realtimeSinceStartup(), 2 * kFrame);
  }
}

TEST_F(RoundTest, PausingFreezesTheRoundButNotTheCountdown) {
  gameManager->_roundTimer = 10;
  gameManager->OnUserClicksBeginGame();
  gameManager->SetPaused(true);
  EXPECT_EQ(world.time().timeScale(), 0.0);
  EXPECT_EQ(gameManager->state, GameManager::State::PAUSED);
  EXPECT_FALSE(gameManager->isPaused());  // SetPaused leaves the flag alone

  // Covers both one-second steps of the countdown while the time scale is 0. The first value of a
  // 10-second round, 9, still comes; what follows it waits for game time.
  StepSeconds(2.0 + kFrame);
  ASSERT_EQ(journal.roundTimerValues, (std::vector<float>{9}));  // GO came on real time
  EXPECT_EQ(human->playerState, BasePlayer::State::PLAYING);
  // On real time these five seconds would have taken the timer from 9 down to 4.
  StepSeconds(5.0);
  EXPECT_EQ(journal.roundTimerValues, (std::vector<float>{9}));

  // The flag is still false here, since SetPaused did not raise it. A setter that returned early
  // on an unchanged value would leave the time scale at 0 and the round frozen.
  gameManager->isPaused(false);
  EXPECT_EQ(world.time().timeScale(), 1.0);
  // Three whole seconds pass, giving 8, 7 and 6, with half a second to spare before 5 is due.
  StepSeconds(3.5);
  EXPECT_EQ(journal.roundTimerValues, (std::vector<float>{9, 8, 7, 6}));
}

TEST_F(RoundTest, RivalsSitTheRoundOutButAreSetPlayingAtGo) {
  AIPlayer& rival = AddPlayer<AIPlayer>("Rival");
  Step(1);
  ASSERT_EQ(gameManager->players.size(), 2u);
  gameManager->_roundTimer = 30;
  gameManager->OnUserClicksBeginGame();
  EXPECT_TRUE(human->sceneObject().activeSelf());
  EXPECT_FALSE(rival.sceneObject().activeSelf());
  EXPECT_EQ(human->playerState, BasePlayer::State::MENU);
  StepSeconds(2.0 + kFrame);
  EXPECT_EQ(human->playerState, BasePlayer::State::PLAYING);
  // The rival was switched off at the begin, so GO has to reach players whose objects are inactive
  // as well.
  EXPECT_EQ(rival.playerState, BasePlayer::State::PLAYING);
}

TEST_F(RoundTest, ResettingMidRoundStopsTheOldTimer) {
  gameManager->_roundTimer = 10;
  BeginAndReachGo();
  StepSeconds(3.0);
  gameManager->ResetGame();  // the test's loader begins the next round at once
  gameManager->_roundTimer = 10;
  // Emptied while the new countdown is still running, so that the list holds nothing but values
  // reported after the reset.
  journal.roundTimerValues.clear();
  // Two seconds go to the countdown, then 9, 8, 7 and 6 come at about 2, 3, 4 and 5 s. A surviving
  // old timer would mix its own values in between.
  StepSeconds(5.5);
  EXPECT_EQ(journal.roundTimerValues, (std::vector<float>{9, 8, 7, 6}));
}

// Raises the events by hand, with no countdown or timer. OnLevelProgress closes a round once; a
// repeat must not count another game or show the board again until OnLevelBegin opens the next
// round.
TEST_F(RoundTest, ASecondRoundEndInTheSameRoundIsIgnored) {
  EventManager::Event(kOnLevelBegin);
  EventManager::Event(kOnLevelProgress);
  EventManager::Event(kOnLevelProgress);
  EXPECT_EQ(prefs.GetInt("games_played", 0), 1);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "EndBoard.Show"), 1);
  EXPECT_EQ(std::count(journal.lines.begin(), journal.lines.end(), "OnLevelComplete"), 1);

  EventManager::Event(kOnLevelBegin);  // the next round counts again
  EventManager::Event(kOnLevelProgress);
  EXPECT_EQ(prefs.GetInt("games_played", 0), 2);
}

TEST_F(RoundTest, TheTopScoreDecidesWinOrLoseAndTiesGoToTheEarlierPlayer) {
  // The human registered first; the rivals after it, in order.
  struct Case {
    double human;
    std::vector<double> rivals;
    bool won;
  };
  const Case cases[] = {
      {500, {100, 200}, true},
      {100, {500, 200}, false},
      {300, {300}, true},  // tie: the human registered earlier
      {0, {0, 0}, true},   // all at zero: the first registered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "human " << c.human);
    std::vector<AIPlayer*> rivals;
    while (rivals.size() < c.rivals.size()) rivals.push_back(&AddPlayer<AIPlayer>("Rival"));
    Step(1);
    EventManager::Event(kOnLevelBegin);  // clears every score
    // Scores have to be set after the begin event, which would otherwise wipe them and turn each
    // case into a tie at zero.
    human->score(c.human);
    for (std::size_t i = 0; i < rivals.size(); ++i) rivals[i]->score(c.rivals[i]);
    journal.lines.clear();
    EventManager::Event(kOnLevelProgress);
    EXPECT_EQ(journal.lines.back(), c.won ? "OnLevelComplete" : "OnLevelFail");
    EXPECT_EQ(gameManager->wonLastGame, c.won);
    // The rivals go at the end of each case, so the next one starts with the human alone and still
    // first in the order of registration.
    for (AIPlayer* rival : rivals) world.DestroyImmediate(&rival->sceneObject());
  }
}

TEST_F(RoundTest, ARivalRegisteredBeforeTheHumanWinsATie) {
  // The human from SetUp is already registered, so it is removed and created anew after the rival.
  // The frame between the two fixes their order; no score is set, so both tie at 0 and order alone
  // decides.
  world.DestroyImmediate(&human->sceneObject());
  AIPlayer& rival = AddPlayer<AIPlayer>("Rival");
  Step(1);
  human = &AddPlayer<Player>("Human");
  Step(1);
  EventManager::Event(kOnLevelBegin);
  EventManager::Event(kOnLevelProgress);
  EXPECT_EQ(journal.lines.back(), "OnLevelFail");
  EXPECT_EQ(gameManager->players.front(), &rival);
}

TEST_F(RoundTest, MultiplayerBestScoreIsTextAndOnlyAHigherScoreBeatsIt) {
  struct Case {
    const char* stored;  // nullptr: the first-run integer 0
    double score;
    bool newBest;
    const char* after;
    // Expected achievement progress: the full target once a new best reaches it, otherwise 0. A
    // score of 5000 over "0" fills all three, while the same 5000 under a best of "9000" fills
    // none, because without a new best nothing is credited.
    int score2000, score3000, score5000;
  };
  const Case cases[] = {
      {nullptr, 10, true, "10", 0, 0, 0},
      {"1500", 1500, false, "1500", 0, 0, 0},  // equal is not a new best
      {"1500", 2500.5, true, "2500.5", 2000, 0, 0},
      {"0", 5000, true, "5000", 2000, 3000, 5000},
      {"9000", 5000, false, "9000", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.after);
    prefs.DeleteAll();
    for (Achievement& achievement : achievements->achievements)
      achievement.progress = 0;  // counters live in memory
    if (c.stored) {
      prefs.SetString("bestscore", c.stored);
    } else {
      prefs.SetInt("bestscore", 0);
    }
    EventManager::Event(kOnLevelBegin);
    human->score(c.score);
    EventManager::Event(kOnLevelProgress);
    EXPECT_EQ(gameManager->newBestScore, c.newBest);
    EXPECT_EQ(prefs.GetString("bestscore", "none"), c.after);
    EXPECT_EQ(Progress("score2000"), c.score2000);
    EXPECT_EQ(Progress("score3000"), c.score3000);
    EXPECT_EQ(Progress("score5000"), c.score5000);
  }
}

TEST_F(RoundTest, AStoredBestScoreThatIsNoNumberCountsAsZeroWithOneLine) {
  // Reading only the leading digits would give 12, and a score of 3 would then not be a new best.
  // Counting the whole text as 0 lets 3 replace it.
  prefs.SetString("bestscore", "12,5");
  EventManager::Event(kOnLevelBegin);
  human->score(3);
  EventManager::Event(kOnLevelProgress);
  EXPECT_TRUE(log.Contains("Stored best score \"12,5\" is not a number; counting it as 0"));
  EXPECT_EQ(prefs.GetString("bestscore"), "3");
}

TEST_F(RoundTest, SoloBestScoreIsTheShareOfTheMapInHundredthsOfAPercent) {
  gameManager->isMultiplayer = false;
  struct Case {
    // Both storedBest and result are in hundredths of a percent. 7 of 10 is exactly 7000; 1 of 3
    // is 3333.3 and is expected as 3334, so a fraction is rounded up.
    int taken, total, storedBest, result;
    bool newBest;
    int sp25, sp50, sp90, sp100;
  };
  const Case cases[] = {
      {3, 4, 0, 7500, true, 1, 1, 1, 0},  // exactly 75 % reaches "sp_score90"
      {7, 10, 0, 7000, true, 1, 1, 0, 0},
      {1, 3, 0, 3334, true, 1, 0, 0, 0},
      {4, 4, 0, 10000, true, 1, 1, 1, 1},
      {9, 4, 0, 10000, true, 1, 1, 1, 1},  // more than the map holds is the whole map
      {1, 5, 0, 2000, true, 0, 0, 0, 0},
      {3, 4, 7500, 7500, false, 0, 0, 0, 0},  // equal is not a new best
      {0, 0, 0, 0, false, 0, 0, 0, 0},        // nothing to collect
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.taken << " of " << c.total);
    prefs.DeleteAll();
    for (Achievement& achievement : achievements->achievements)
      achievement.progress = 0;  // counters live in memory
    prefs.SetInt("bestscore_sp", c.storedBest);
    // No map is loaded here, so the total is set by hand. A total of 0 has to yield 0 and no new
    // best instead of a division by zero.
    gameManager->totalPickups = c.total;
    EventManager::Event(kOnLevelBegin);
    human->numPickups = c.taken;
    EventManager::Event(kOnLevelProgress);
    EXPECT_EQ(prefs.GetInt("bestscore_sp", -1), c.result);
    EXPECT_EQ(gameManager->newBestScore, c.newBest);
    EXPECT_EQ(Progress("sp_score25"), c.sp25);
    EXPECT_EQ(Progress("sp_score50"), c.sp50);
    EXPECT_EQ(Progress("sp_score90"), c.sp90);
    EXPECT_EQ(Progress("sp_score100"), c.sp100);
  }
}

TEST_F(RoundTest, TheBoostedBeginPutsTheHumanOneClassUpAfterTheBroadcast) {
  human->sizeClass = Pickup::SizeClass::TINY;
  // No frame is stepped before the checks, so the growth from TINY to SMALL has to happen within
  // this call.
  gameManager->OnUserClicksBeginGameBoosted();
  EXPECT_EQ(human->sizeClass, Pickup::SizeClass::SMALL);
  EXPECT_EQ(journal.lines.back(), "OnLevelBegin");
}

}  // namespace
}  // namespace game::match_test
