// A purchase survives the program being killed: a child process buys a battery level on a real
// data folder and keeps running until SIGKILL ends it a second later; the next start finds the
// level and the reduced balance.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/storage/data_dir.h"
#include "engine/storage/player_prefs.h"
#include "game/economy/money.h"
#include "game/economy/upgrade_manager.h"
#include "support/services_scripted.h"
#include "support/services_temp_dir.h"

namespace game {
namespace {

// A world on the data folder's store with the menu's upgrade tracks, as the program starts.
struct Session {
  explicit Session(const std::filesystem::path& dataDir) {
    world.AddSystem<engine::PreferenceStore>(
        engine::Preferences::OpenFile(dataDir / engine::kPreferencesFileName));
    engine::SceneObject& economy = world.CreateObject("Economy");
    economy.SetActive(false);
    upgrades = &economy.AddComponent<UpgradeManager>();
    upgrades->newUpgrades = {Upgrade{.id = "Battery"}, Upgrade{.id = "Speed"}, Upgrade{.id = "Money"}};
    economy.SetActive(true);
    world.RunFrame(1.0 / 60.0);
  }
  engine::World world;
  UpgradeManager* upgrades = nullptr;
};

TEST(PersistenceTest, APurchaseSurvivesSigkillASecondLater) {
  engine::log::Capture log;  // both processes stay quiet
  engine::log::SetConsoleEnabled(false);
  testing_support::ScopedScriptedVentry ventry;
  testing_support::ServicesTempDir dataDir;
  {
    Session first(dataDir.path());
    Money::Set(5000, true);
  }

  int bought[2];
  ASSERT_EQ(pipe(bought), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    close(bought[0]);
    Session game(dataDir.path());
    const char ok = game.upgrades->BuyUpgrade("Battery") > 0 ? 'y' : 'n';
    (void)!write(bought[1], &ok, 1);
    while (true) {  // the game runs on, its save routine included, until it is killed
      game.world.RunFrame(1.0 / 60.0);
      std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
  }
  close(bought[1]);
  char ok = 0;
  ASSERT_EQ(read(bought[0], &ok, 1), 1);
  close(bought[0]);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  ASSERT_EQ(kill(child, SIGKILL), 0);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  EXPECT_EQ(ok, 'y');

  Session again(dataDir.path());
  EXPECT_EQ(again.upgrades->GetUpgradeLevel("Battery"), 1);
  EXPECT_EQ(Money::amount(), 5000.0 - 1300.0);
  EXPECT_EQ(again.upgrades->GetUpgrade("Battery")->GetUpgradeCost(), 2100.0);
  engine::log::SetConsoleEnabled(true);
}

}  // namespace
}  // namespace game
