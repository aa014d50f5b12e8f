// The shipped menu scene and the city run one whole round headless, as the program does.

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/register.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/register.h"
#include "engine/render/register.h"
#include "game/game_setup.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "support/test_world.h"

namespace game {
namespace {

class HeadlessRoundTest : public testing_support::TestWorld {};

TEST_F(HeadlessRoundTest, TheMenuSceneRunsARoundFromBeginToComplete) {
  engine::render::RegisterComponents();
  engine::audio::RegisterComponents();
  engine::anim::RegisterComponents();
  RegisterComponents();
  auto& scenes = world.AddSystem<engine::SceneManager>(world);
  ASSERT_TRUE(scenes.LoadBuildList());
  ASSERT_NE(scenes.LoadScene(0), nullptr);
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

}  // namespace
}  // namespace game
