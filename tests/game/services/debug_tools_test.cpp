// The debug panel's three operations on the menu's economy, its typed number, its opening, and
// the text board's expiring entries.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/scene_object.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade_manager.h"
#include "game/game_setup.h"
#include "game/services/debug_panel.h"
#include "game/services/debug_text_board.h"
#include "menu_objects.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game {
namespace {

// Runs the panel on a world built from two of the menu's objects, Economy and DebugPanel. It
// counts money announcements in `announced`, so a test can tell a silent change from an announced
// one.
class DebugToolsTest : public testing_support::TestWorld {
 protected:
  // The listener goes on last, after the scene is built, so `announced` still reads 0 when a test
  // body starts, whatever the building did to the money.
  DebugToolsTest() {
    RegisterComponents();
    ventry->UseEnglishTable();
    services_test::BuildFromMenu(world, {"Economy", "DebugPanel"});
    panel = world.FindObjectOfType<DebugPanel>(true);
    changes = Money::onMoneyChanged.Add([this] { ++announced; });
  }
  // The event is static and outlives the fixture. A listener left on it would write to `announced`
  // in a destroyed object as soon as a later test changed the money.
  ~DebugToolsTest() override { Money::onMoneyChanged.Remove(changes); }

  // Feeds the panel one character at a time, as typing does. The characters join whatever the
  // field already holds, so a test must erase the old text first.
  void TypeText(const std::string& text) {
    for (const char c : text) panel->Type(c);
  }
  // The placeholder turns a missing text object into a readable mismatch instead of a null
  // dereference.
  std::string Status() const { return panel->statusText ? panel->statusText->text : "<no status text>"; }

  testing_support::ScopedScriptedVentry ventry;
  DebugPanel* panel = nullptr;
  int announced = 0;
  VentryEvent::Id changes = 0;
};

TEST_F(DebugToolsTest, SetMoneyTakesATypedWholeNumberAndRefusesAnythingElse) {
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(panel->moneyField, nullptr);
  // With `true` as its second argument the set is expected to be silent: `announced` is still 0
  // further down, after this call and the refused SetMoney.
  Money::Set(250.0, true);

  // A lone sign is what the field holds halfway through typing a negative number, so the field
  // takes it and SetMoney has to refuse it.
  TypeText("-");
  panel->SetMoney();
  EXPECT_EQ(Money::amount(), 250.0);
  EXPECT_EQ(announced, 0);
  EXPECT_EQ(Status(), "\"-\" is not a whole number: the money stays as it is");

  // One Erase removes the single "-". Without it the field would read "-1234567" and the money
  // would turn negative.
  panel->Erase();
  TypeText("1234567");
  panel->SetMoney();
  EXPECT_EQ(Money::amount(), 1234567.0);
  EXPECT_EQ(announced, 1);
  EXPECT_EQ(Status(), "Money set to 1,234,567");

  struct Case {
    const char* text;
    bool whole;
    std::int32_t value;
  };
  // The accepted range is exactly 32 bits: 2147483647 passes and 2147483648, one more, does not.
  // Spaces around the number are allowed but not between sign and digits, and one leading "+" is
  // fine while "+-5" is not.
  const Case cases[] = {
      {"0", true, 0},
      {" -45 ", true, -45},
      {"+7", true, 7},
      {"2147483647", true, INT32_MAX},
      {"-2147483648", true, INT32_MIN},
      {"2147483648", false, 0},
      {"", false, 0},
      {"+", false, 0},
      {"+-5", false, 0},
      {"12a", false, 0},
      {"1.5", false, 0},
      {"1e3", false, 0},
      {"- 5", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No accepted case yields 99, so finding it afterwards proves that a refused text leaves the
    // output untouched.
    std::int32_t value = 99;
    EXPECT_EQ(DebugPanel::ParseWholeNumber(c.text, value), c.whole);
    EXPECT_EQ(value, c.whole ? c.value : 99);
  }
}

TEST_F(DebugToolsTest, ResetAllWipesMoneyUpgradesAndSkinsAndUnlockAllGivesEverySkin) {
  ASSERT_NE(UpgradeManager::instance, nullptr);
  ASSERT_NE(SkinManager::instance, nullptr);
  SkinManager& skins = *SkinManager::instance;
  Money::Set(5000.0, true);
  UpgradeManager::instance->AddUpgradeProgress("Battery", 3);
  UpgradeManager::instance->AddUpgradeProgress("Money", 2);
  skins.UnlockSkin("Kitty", false);
  ASSERT_TRUE(skins.HasSkin("Kitty"));

  panel->ResetAll();
  EXPECT_EQ(Money::amount(), 0.0);
  // The silent Money::Set above does not count, so the single announcement belongs to the reset.
  EXPECT_EQ(announced, 1);
  // The default of -1 tells a stored 0 from a missing key: the reset has to write zeros, not
  // merely delete the entries.
  EXPECT_EQ(prefs.GetInt("upgrade.Battery", -1), 0);
  EXPECT_EQ(prefs.GetInt("upgrade.Money", -1), 0);
  for (const HooverCharacter& skin : skins.skins) EXPECT_FALSE(skins.HasSkin(skin.name)) << skin.name;
  EXPECT_EQ(Status(), "Progress reset");

  // Starts from the wiped state just checked, so every skin found below was granted by this call.
  panel->UnlockAllSkins();
  for (const HooverCharacter& skin : skins.skins) EXPECT_TRUE(skins.HasSkin(skin.name)) << skin.name;
  EXPECT_EQ(Status(), "Every skin unlocked");
}

TEST_F(DebugToolsTest, ThePanelStaysHiddenUntilDebuggingIsOnThenItsButtonTogglesIt) {
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isOpen());
  panel->SetOpen(true);
  EXPECT_FALSE(panel->isOpen());  // not without debugging

  ASSERT_TRUE(DebugPanel::EnableIn(world));
  // EnableIn both turns debugging on and opens the panel, which is why the first press below
  // closes it and the second opens it again.
  EXPECT_TRUE(panel->isOpen());
  engine::SceneObject* toggle = world.Find("Menu/DebugPanel/Debug Canvas/Debug Button");
  ASSERT_NE(toggle, nullptr);
  ASSERT_TRUE(toggle->activeInHierarchy());
  toggle->GetComponent<engine::Button>()->Press();
  EXPECT_FALSE(panel->isOpen());
  toggle->GetComponent<engine::Button>()->Press();
  EXPECT_TRUE(panel->isOpen());
}

TEST_F(DebugToolsTest, TheTextBoardIsMadeOnFirstUseAndDropsExpiredEntries) {
  // Asking through existing() must not create a board; the DrawText that follows does.
  EXPECT_EQ(DebugTextBoard::existing(), nullptr);
  DebugTextBoard::DrawText({1, 2, 3}, "first", std::nullopt, 1.0f);
  DebugTextBoard* board = DebugTextBoard::existing();
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->name(), "DeleteMeLater");
  EXPECT_EQ(DebugTextBoard::instance(), board);
  ASSERT_EQ(board->Strings.size(), 1u);
  // Recovers the moment "first" was drawn from its erase time, since its lifetime was 1 second.
  const float start = board->Strings[0].eraseTime - 1.0f;

  StepSeconds(0.5);
  DebugTextBoard::DrawText({0, 0, 0}, "second", glm::vec4(1, 0, 0, 1), 2.0f);
  ASSERT_EQ(board->Strings.size(), 2u);
  StepSeconds(0.75);  // "first" is over, "second" is not; nothing is dropped until the next text
  const auto now = static_cast<float>(world.time().time());
  ASSERT_GT(now, start + 1.0f);
  ASSERT_EQ(board->Live(now).size(), 1u);
  EXPECT_EQ(board->Live(now)[0]->text, "second");
  EXPECT_EQ(board->Strings.size(), 2u);
  // A lifetime of 0 makes the erase time equal to the present, and the clean-up in this call
  // covers the new entry too. "first" and "third" both go, leaving one of three.
  DebugTextBoard::DrawText({0, 0, 0}, "third", std::nullopt, 0.0f);  // expires at once
  ASSERT_EQ(board->Strings.size(), 1u);
  EXPECT_EQ(board->Strings[0].text, "second");
}

TEST_F(DebugToolsTest, WhileDebuggingTheLiveTextsAreDrawnAtTheirWorldPointsUntilTheyExpire) {
  engine::Screen::SetSize({540, 960});
  engine::SceneObject& eye = world.CreateObject("Camera");
  eye.SetTag("MainCamera");
  eye.transform().SetPosition({0.0f, 0.0f, -10.0f});  // looking along +z at the origin
  eye.AddComponent<engine::Camera>();
  DebugTextBoard::DrawText({0, 0, 0}, "ahead", std::nullopt, 1.0f);
  // Ten units behind the camera. A projection that ignored the sign of the depth would still put
  // this on screen, so it must be left out.
  DebugTextBoard::DrawText({0, 0, -20}, "behind", glm::vec4(1, 0, 0, 1), 1.0f);
  engine::SceneObject* labels = world.Find("Menu/DebugPanel/Debug Canvas");
  ASSERT_NE(labels, nullptr);
  // Counts texts whose direct parent is "Labels", which keeps the panel's own texts on the same
  // canvas out of the result.
  auto shownLabels = [&] {
    std::vector<engine::Text*> texts;
    world.Find("Menu/DebugPanel/Debug Canvas")->GetComponentsInChildren(texts);
    std::vector<std::string> shown;
    for (engine::Text* text : texts) {
      if (text->sceneObject().parent() && text->sceneObject().parent()->name() == "Labels")
        shown.push_back(text->text);
    }
    return shown;
  };

  Step();
  EXPECT_TRUE(shownLabels().empty());  // not while debugging is off
  DebugPanel::EnableIn(world);
  Step();
  EXPECT_EQ(shownLabels(), std::vector<std::string>{"ahead"});
  engine::SceneObject* ahead = world.Find("Menu/DebugPanel/Debug Canvas/Labels/Label");
  ASSERT_NE(ahead, nullptr);
  EXPECT_EQ(ahead->GetComponent<engine::Text>()->color, DebugTextBoard::kDefaultColor);
  // The origin lies on the camera's axis, so its label belongs in the middle of the 540 by 960
  // screen, at (270, 480), give or take a pixel.
  const glm::vec2 centre = glm::vec2(engine::Screen::width(), engine::Screen::height()) * 0.5f;
  const engine::UIRect rect = ahead->GetComponent<engine::RectTransform>()->screenRect();
  EXPECT_NEAR(rect.center().x, centre.x, 1.0f);
  EXPECT_NEAR(rect.center().y, centre.y, 1.0f);

  // Past the 1 second lifetime. No further DrawText prunes the board here, so the labels must
  // follow the live entries rather than the stored ones.
  StepSeconds(1.1);
  EXPECT_TRUE(shownLabels().empty());
}

}  // namespace
}  // namespace game
