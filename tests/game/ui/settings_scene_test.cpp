// The settings panel as the menu scene ships it: the main menu's gear opens it, its switches and
// buttons answer taps at their places on a 1080 x 1920 screen, and its close button takes it away.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/assets/asset_paths.h"
#include "engine/assets/prefab_library.h"
#include "engine/assets/scene_builder.h"
#include "engine/input/input.h"
#include "engine/platform/url_opener.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "engine/ui/toggle.h"
#include "game/game_setup.h"
#include "game/ui/ui_settings.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game {
namespace {

class SettingsSceneTest : public testing_support::TestWorld {
 protected:
  SettingsSceneTest() : input(world.AddSystem<engine::Input>(world)) {
    RegisterComponents();
    engine::ui::AddSystems(world);
    engine::Screen::SetSize({1080, 1920});
    engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    Build({"UI", "Settings"});
    Step(2);
  }
  ~SettingsSceneTest() override { engine::SetUrlOpener(nullptr); }

  void Build(const std::vector<std::string>& names) {
    engine::SceneObject& holder = world.CreateObject("Menu");
    holder.SetActive(false);
    const std::optional<nlohmann::json> menu = engine::ReadJsonAsset("scenes/menu.json");
    ASSERT_TRUE(menu);
    engine::PrefabLibrary prefabs(world);
    engine::SceneBuilder builder(world, prefabs, "menu.json");
    for (const nlohmann::json& object : menu->at("objects")) {
      const std::string name = object.value("name", "");
      if (std::find(names.begin(), names.end(), name) != names.end()) builder.Build(object, &holder, "/" + name);
    }
    builder.ResolveReferences();
    holder.SetActive(true);
  }

  // A tap on the middle of the named element.
  void Tap(const std::string& path) {
    engine::SceneObject* object = world.Find("Menu/" + path);
    ASSERT_NE(object, nullptr) << path;
    const glm::vec2 at = object->GetComponent<engine::RectTransform>()->screenRect().center();
    input.PushPointerDown(at);
    Step();
    input.PushPointerUp(at);
    Step();
  }

  engine::Input& input;
  testing_support::ScopedScriptedVentry ventry;
  std::vector<std::string> opened;
};

TEST_F(SettingsSceneTest, TheGearOpensThePanelWhoseSwitchesAndLinksAnswerTapsAndItsCrossClosesIt) {
  ASSERT_NE(UISettings::instance, nullptr);
  EXPECT_FALSE(UISettings::instance->isOpen());
  Tap("UI/MainMenu/SettingsButton");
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
