// The map picker as the menu scene ships it: the main menu's maps button opens it, each card's
// button selects its map or buys it, the active map's card shows no button, and the cross closes it.

#include <gtest/gtest.h>

#include <string>

#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/match/game_manager.h"
#include "game/services/ventry.h"
#include "game/ui/ui_map_picker.h"
#include "shipped_menu_fixture.h"
#include "support/services_scripted.h"

namespace game {
namespace {

constexpr const char* kCards = "Maps/Panel/Card/";

class MapPickerTest : public shipped_menu::ShippedMenuFixture {
 protected:
  // The object at `path` from a root, inactive ones included below the root.
  engine::SceneObject& Object(const std::string& path) {
    const std::size_t slash = path.find('/');
    engine::SceneObject* root = world.Find(path.substr(0, slash));
    engine::SceneObject* object = root && slash != std::string::npos ? root->Find(path.substr(slash + 1)) : root;
    EXPECT_NE(object, nullptr) << path;
    return object ? *object : world.CreateObject("missing " + path);
  }

  // A tap on the middle of the element at `path`.
  void Tap(const std::string& path) {
    auto* rect = Object(path).GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr) << path;
    const glm::vec2 at = rect->screenRect().center();
    input.PushPointerDown(at);
    Step();
    input.PushPointerUp(at);
    Step();
  }

  void OpenPicker() {
    Tap("UI/MainMenu/MapsButton");
    ASSERT_TRUE(UIMapPicker::instance->isOpen());
    StepSeconds(0.5);  // the panel has come in
  }

  engine::Button& CardButton(const std::string& card) {
    return *Object(kCards + card + "/Button").GetComponent<engine::Button>();
  }
  std::string CardLabel(const std::string& card) {
    return Object(kCards + card + "/Button/Label").GetComponent<engine::Text>()->text;
  }
  glm::vec4 PictureColor(const std::string& card) {
    return Object(kCards + card + "/Picture").GetComponent<engine::Image>()->color;
  }
  std::string ActiveMap() { return prefs.GetString("active.map"); }

  testing_support::ScopedScriptedVentry ventry;
};

TEST_F(MapPickerTest, TheActiveMapsCardHasNoButtonAndTheOthersSelectTheirMap) {
  LoadMenu();
  OpenPicker();
  const std::string select = Ventry::Localisation::GetLocalisedString("MAP_SELECT");
  EXPECT_FALSE(CardButton("City").sceneObject().activeSelf());
  ASSERT_TRUE(CardButton("Rivals").sceneObject().activeInHierarchy());
  EXPECT_TRUE(CardButton("Rivals").interactable);
  EXPECT_EQ(CardLabel("Rivals"), select);
  const glm::vec4 cityActive = PictureColor("City");
  const glm::vec4 rivalsInactive = PictureColor("Rivals");
  EXPECT_LT(rivalsInactive.a, 1.0f) << "an inactive map's picture is dimmed";

  Tap(std::string(kCards) + "Rivals/Button");
  EXPECT_EQ(ActiveMap(), "rivals");
  EXPECT_FALSE(CardButton("Rivals").sceneObject().activeSelf());
  ASSERT_TRUE(CardButton("City").sceneObject().activeSelf()) << "the city's card offers itself again";
  EXPECT_EQ(CardLabel("City"), select);
  // Each picture keeps its own colour under the tint: the city's dims, the rivals' brightens.
  EXPECT_EQ(PictureColor("City"), cityActive * glm::vec4(0.6f));
  EXPECT_EQ(PictureColor("Rivals") * glm::vec4(0.6f), rivalsInactive);

  Tap(std::string(kCards) + "City/Button");
  EXPECT_EQ(ActiveMap(), "city");
  EXPECT_TRUE(CardButton("Rivals").sceneObject().activeSelf());

  Tap(std::string(kCards) + "CloseButton");
  StepSeconds(0.5);
  EXPECT_FALSE(UIMapPicker::instance->isOpen());
}

TEST_F(MapPickerTest, TheAirportIsBoughtOnlyWithEnoughMoneyAndThenPlayed) {
  LoadMenu();
  const GameMap* airport = GameManager::instance->GetMap("airport");
  ASSERT_NE(airport, nullptr);
  const int price = airport->price;
  ASSERT_GT(price, 0);
  OpenPicker();

  engine::Button& buy = CardButton("Airport");
  ASSERT_TRUE(buy.sceneObject().activeInHierarchy());
  EXPECT_FALSE(buy.interactable) << "with $0 the airport cannot be bought";
  EXPECT_EQ(CardLabel("Airport"),
            Ventry::Localisation::GetLocalisedString("MAP_BUY_BUTTON") + "   $" + Currency::FormatWhole(price));
  Tap(std::string(kCards) + "Airport/Button");
  EXPECT_EQ(prefs.GetInt("unlock.map.airport", 0), 0);
  EXPECT_NE(ActiveMap(), "airport");

  const engine::Ref<engine::SceneObject> badge = GameManager::instance->mapButtonNewMarker;
  ASSERT_NE(badge, nullptr);
  EXPECT_FALSE(badge->activeSelf());
  Money::Add(price + 250.0);  // the picker follows the money at once
  EXPECT_TRUE(buy.interactable);
  EXPECT_TRUE(badge->activeSelf()) << "the maps button marks the map that can now be bought";
  Tap(std::string(kCards) + "Airport/Button");
  EXPECT_EQ(prefs.GetInt("unlock.map.airport", 0), 1);
  EXPECT_EQ(ActiveMap(), "airport");
  EXPECT_DOUBLE_EQ(Money::amount(), 250.0);
  EXPECT_FALSE(buy.sceneObject().activeSelf());

  // Bought once, the airport is chosen again for nothing.
  Tap(std::string(kCards) + "City/Button");
  EXPECT_EQ(ActiveMap(), "city");
  ASSERT_TRUE(buy.sceneObject().activeSelf());
  EXPECT_TRUE(buy.interactable);
  EXPECT_EQ(CardLabel("Airport"), Ventry::Localisation::GetLocalisedString("MAP_SELECT"));
  Tap(std::string(kCards) + "Airport/Button");
  EXPECT_EQ(ActiveMap(), "airport");
  EXPECT_DOUBLE_EQ(Money::amount(), 250.0);

  // Opening the picker again takes the badge away.
  Tap(std::string(kCards) + "CloseButton");
  StepSeconds(0.5);
  OpenPicker();
  EXPECT_FALSE(badge->activeSelf());
}

}  // namespace
}  // namespace game
