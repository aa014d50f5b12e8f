// The settings panel as the menu scene ships it: the gear's drawer opens it, its switches and
// buttons answer taps at their places on a 1080 x 1920 screen, and its close button takes it away.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/url_opener.h"
#include "game/ui/menu_parts_fixture.h"
#include "game/ui/ui_settings.h"
#include "support/services_scripted.h"

namespace game {
namespace {

class SettingsSceneTest : public menu_parts::MenuPartsFixture {
 protected:
  SettingsSceneTest() {
    engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Build({"UIManager", "UI", "Settings", "SettingsDrawer"});
    Step(2);
  }
  ~SettingsSceneTest() override { engine::SetUrlOpener(nullptr); }

  testing_support::ScopedScriptedVentry ventry;
  std::vector<std::string> opened;
};

TEST_F(SettingsSceneTest, TheGearsDrawerOpensThePanelWhoseSwitchesAndLinksAnswerTapsAndItsCrossClosesIt) {
  ASSERT_NE(UISettings::instance, nullptr);
  EXPECT_FALSE(UISettings::instance->isOpen());
  Tap("UI/MainMenu/SettingsButton");
  EXPECT_FALSE(UISettings::instance->isOpen());  // the gear brings out its drawer first
  StepSeconds(0.5);
  Tap("SettingsDrawer/Drawer/MoreButton");
  ASSERT_TRUE(UISettings::instance->isOpen());
  StepSeconds(0.5);  // the panel has come in

  const std::string card = "Settings/Panel/Card/";
  Tap(card + "Sound/Toggle");
  EXPECT_EQ(prefs.GetInt("sound", -1), 0);
  Tap(card + "BatterySaver/Toggle");
  EXPECT_EQ(prefs.GetInt("batterySaver", -1), 1);
  EXPECT_EQ(world.time().targetFrameRate(), 30);
  Tap(card + "PrivacyButton");
  Tap(card + "PublisherBanner");
  EXPECT_EQ(opened, (std::vector<std::string>{"https://privacy.orvane.example/privacy/index.html",
                                              "https://www.orvane.example/"}));

  Tap(card + "CloseButton");
  StepSeconds(0.5);
  EXPECT_FALSE(UISettings::instance->isOpen());
}

}  // namespace
}  // namespace game
