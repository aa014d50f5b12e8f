// Screen pictures: each screen is announced once, and its picture falls due after it settles.

#include <gtest/gtest.h>

#include "game/game_setup.h"
#include "game/ui/screen_shots.h"
#include "support/services_temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

// Drives the static ScreenShots calls the way the game would: a screen is announced with Opened,
// or by a ScreenShotOnEnable component, waits out its settling time, and is then handed back by
// TakeDue. The current time is passed to TakeDue as a number, so the tests ask about later moments
// without stepping the world. What has been enabled and announced is held outside the test object,
// so the destructor switches shots off before the next test begins.
class ScreenShotsTest : public testing_support::TestWorld {
 protected:
  ScreenShotsTest() { RegisterComponents(); }
  ~ScreenShotsTest() override { ScreenShots::Disable(); }
  testing_support::ServicesTempDir dir;
};

TEST_F(ScreenShotsTest, AScreenIsTakenOnceAfterItSettlesAndNothingWhileShotsAreOff) {
  ScreenShots::Opened("shop");
  EXPECT_TRUE(ScreenShots::announced().empty());

  ScreenShots::Enable(dir.path() / "shots");
  EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "shots"));
  const double now = world.time().realtimeSinceStartup();
  ScreenShots::Opened("shop");
  ScreenShots::Opened("loading", 0.0);
  ScreenShots::Opened("shop");  // the second opening takes no second picture
  ScreenShots::Opened("");
  EXPECT_EQ(ScreenShots::announced(), (std::vector<std::string>{"shop", "loading"}));
  // "loading" was opened after "shop" but with a settling time of 0, so it is due first.
  EXPECT_EQ(ScreenShots::TakeDue(now), std::vector<std::string>{"loading"});
  // The limit is inclusive: 0.01 seconds early gives nothing, and exactly kSettleSeconds after
  // opening gives "shop".
  EXPECT_TRUE(ScreenShots::TakeDue(now + ScreenShots::kSettleSeconds - 0.01).empty());
  EXPECT_EQ(ScreenShots::TakeDue(now + ScreenShots::kSettleSeconds), std::vector<std::string>{"shop"});
  EXPECT_TRUE(ScreenShots::TakeDue(now + 100.0).empty());
  EXPECT_EQ(ScreenShots::PathFor("shop"), dir.path() / "shots" / "shop.png");
}

TEST_F(ScreenShotsTest, TheSceneComponentAnnouncesItsScreenEachTimeItsObjectIsShown) {
  ScreenShots::Enable(dir.path());
  engine::SceneObject& dialog = world.CreateObject("Settings");
  // Hidden before the component is added, so that its fields can be filled in before the first
  // showing announces anything.
  dialog.SetActive(false);
  auto& announce = dialog.AddComponent<ScreenShotOnEnable>();
  announce.screen = "settings";
  announce.settleSeconds = 0.0;
  EXPECT_TRUE(ScreenShots::announced().empty());
  dialog.SetActive(true);
  EXPECT_EQ(ScreenShots::TakeDue(world.time().realtimeSinceStartup()), std::vector<std::string>{"settings"});
  dialog.SetActive(false);
  dialog.SetActive(true);
  EXPECT_TRUE(ScreenShots::TakeDue(world.time().realtimeSinceStartup() + 10.0).empty());
}

}  // namespace
}  // namespace game
