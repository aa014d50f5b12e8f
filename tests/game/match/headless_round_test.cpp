// The shipped menu scene and the city run one whole round headless, as the program does; with
// a (dummy) sound device the menu's music loops on the menu, falls silent from PLAY to the
// round's end and comes back with the menu.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/anim/register.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/register.h"
#include "engine/render/register.h"
#include "game/game_setup.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "game/ui/ui_manager.h"
#include "support/test_world.h"

namespace game {
namespace {

class HeadlessRoundTest : public testing_support::TestWorld {
 protected:
  ~HeadlessRoundTest() override { unsetenv("SDL_AUDIODRIVER"); }

  void LoadMenuScene() {
    engine::render::RegisterComponents();
    engine::audio::RegisterComponents();
    engine::anim::RegisterComponents();
    RegisterComponents();
    auto& scenes = world.AddSystem<engine::SceneManager>(world);
    ASSERT_TRUE(scenes.LoadBuildList());
    ASSERT_NE(scenes.LoadScene(0), nullptr);
  }
};

TEST_F(HeadlessRoundTest, TheMenuSceneRunsARoundFromBeginToComplete) {
  LoadMenuScene();
  // What the program does for a headless round: play as soon as the menu has started.
  CInvoker::InvokeDelayed(
      [] {
        if (GameManager::instance) GameManager::instance->StartGame(false);
      },
      0.0f);
  StepSeconds(40.0);

  const std::vector<std::string> expected = {"Reset Game",
                                             "Loading map 'City'",
                                             "Finish Real Loading",
                                             "GameManager loaded ",  // the city's players
                                             "Finish Fake Loading",
                                             "Game event \"OnLevelBegin\"",
                                             "Game event \"OnLevelProgress\"",
                                             "SHOW END LEADERBOARD",
                                             "Game event \"OnLevelComplete\""};
  const std::vector<std::string> texts = log.Texts();
  auto at = texts.begin();
  // A line that ends in a space names the start of the logged line.
  for (const std::string& line : expected) {
    at = std::find_if(at, texts.end(), [&](const std::string& text) {
      return line.ends_with(' ') ? text.starts_with(line) : text == line;
    });
    ASSERT_NE(at, texts.end()) << "missing or out of order: " << line << "\nlog:\n"
                               << ::testing::PrintToString(texts);
  }
  EXPECT_EQ(log.Count(engine::log::Level::Error), 0u);
  ASSERT_NE(GameManager::instance, nullptr);
  EXPECT_EQ(GameManager::instance->roundTimer, 30.0f);  // the battery at level 0
  EXPECT_EQ(prefs.GetInt("games_played", 0), 1);
  EXPECT_TRUE(GameManager::instance->wonLastGame);
}

TEST_F(HeadlessRoundTest, TheMenuMusicLoopsOnTheMenuAndFallsSilentFromPlayToTheRoundsEnd) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!world.AddSystem<engine::Audio>().hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  LoadMenuScene();
  Step(2);
  ASSERT_NE(GameManager::instance, nullptr);
  ASSERT_NE(UIManager::instance, nullptr);
  GameManager& game = *GameManager::instance;
  ASSERT_TRUE(game.menuMusic);
  auto* source = game.menuMusic->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying());

  game.StartGame(false);
  // Looked at every tenth of a second through the load, the round and its end.
  int roundMoments = 0, heardMoments = 0;
  for (int moment = 0; moment < 400; ++moment) {
    StepSeconds(0.1);
    roundMoments += UIManager::instance->inRound() ? 1 : 0;
    heardMoments += source->isPlaying() ? 1 : 0;
  }
  EXPECT_GT(roundMoments, 0);                    // the round did run
  EXPECT_FALSE(UIManager::instance->inRound());  // and ended
  EXPECT_EQ(heardMoments, 0);

  UIManager::instance->ShowMainMenu(true);  // the payout collected
  Step();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_FALSE(log.ContainsSubstring("no clip named"));  // every sound the round played was found
}

}  // namespace
}  // namespace game
