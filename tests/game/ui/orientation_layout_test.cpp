// The orientation layout: wide windows get the scene's landscape rects, tall ones the authored
// portrait rects back exactly. The shipped screens on every phone and window shape: the main
// menu's parts and upgrade cards on screen and apart, the HUD clear of a wide playfield's centre,
// the list shop's rows inside its card.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/register.h"
#include "engine/assets/asset_paths.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/register.h"
#include "engine/render/register.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/game_setup.h"
#include "game/ui/localised_text.h"
#include "game/ui/ui_orientation_layout.h"
#include "game/ui/ui_shop.h"
#include "shipped_menu_fixture.h"

namespace game {
namespace {

struct RectValues {
  glm::vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
};

RectValues Read(const engine::RectTransform& r) {
  return {r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta};
}

void ExpectRect(const engine::RectTransform& r, const RectValues& want) {
  EXPECT_EQ(r.anchorMin, want.anchorMin);
  EXPECT_EQ(r.anchorMax, want.anchorMax);
  EXPECT_EQ(r.pivot, want.pivot);
  EXPECT_EQ(r.anchoredPosition, want.anchoredPosition);
  EXPECT_EQ(r.sizeDelta, want.sizeDelta);
}

using OrientationLayoutTest = shipped_menu::GameComponentsWorld;

TEST_F(OrientationLayoutTest, SwitchesAtTheAspectThresholdAndRestoresPortraitExactly) {
  engine::Screen::SetSize({1080, 1920});
  engine::SceneObject& canvas = world.CreateObject("Canvas");
  canvas.AddComponent<engine::RectTransform>();
  auto& scaler = canvas.AddComponent<engine::Canvas>();
  scaler.matchWidthOrHeight = 0.5f;
  engine::SceneObject& menu = world.CreateObject("Menu", &canvas);
  menu.AddComponent<engine::RectTransform>();
  menu.SetActive(false);
  auto& play = world.CreateObject("Play", &menu).AddComponent<engine::RectTransform>();
  play.anchorMin = play.anchorMax = {0.5f, 0.0f};
  play.pivot = {0.5f, 0.5f};
  play.anchoredPosition = {0.0f, 300.0f};
  play.sizeDelta = {720.0f, 230.0f};
  auto& cards = world.CreateObject("Cards", &menu).AddComponent<engine::RectTransform>();
  cards.anchorMin = {0.1f, 0.2f};
  cards.anchorMax = {0.9f, 0.3f};
  cards.anchoredPosition = {5.0f, -7.0f};
  cards.sizeDelta = {-20.0f, 40.0f};
  const RectValues playPortrait = Read(play), cardsPortrait = Read(cards);

  auto& layout = menu.AddComponent<UIOrientationLayout>();
  layout.landscapeAspect = 1.25f;
  layout.canvas = &scaler;
  layout.landscapeReference = {1920.0f, 1080.0f};
  layout.landscape = {{&play, {1, 0}, {1, 0}, {1, 0}, {-40, 40}, {600, 200}},
                      {&cards, {0, 0}, {0, 0}, {0, 0}, {40, 40}, {1000, 340}},
                      {nullptr, {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}}};  // a lost target is skipped
  const RectValues playWide{{1, 0}, {1, 0}, {1, 0}, {-40, 40}, {600, 200}};
  const RectValues cardsWide{{0, 0}, {0, 0}, {0, 0}, {40, 40}, {1000, 340}};
  menu.SetActive(true);

  struct Case {
    glm::ivec2 screen;
    bool landscape;
    float match;  // the canvas's: wide screens fit 1920x1080 by their tighter side
  };
  // Switching both ways, twice, about the threshold (1250 / 1000 is exactly 1.25: still portrait).
  const Case cases[] = {{{1080, 1920}, false, 0.5f}, {{1920, 1080}, true, 0.0f}, {{1250, 1000}, false, 0.5f},
                        {{1251, 1000}, true, 0.0f},  {{2560, 1080}, true, 1.0f}, {{720, 1600}, false, 0.5f},
                        {{2560, 1080}, true, 1.0f},  {{1000, 1000}, false, 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << " x " << c.screen.y);
    engine::Screen::SetSize(c.screen);
    Step();
    EXPECT_EQ(layout.isLandscape(), c.landscape);
    ExpectRect(play, c.landscape ? playWide : playPortrait);
    ExpectRect(cards, c.landscape ? cardsWide : cardsPortrait);
    EXPECT_EQ(scaler.matchWidthOrHeight, c.match);
    EXPECT_EQ(scaler.referenceResolution, c.landscape ? glm::vec2(1920, 1080) : glm::vec2(1080, 1920));
  }
  // Hidden in landscape, the menu hands the shared canvas back as authored.
  engine::Screen::SetSize({1920, 1080});
  Step();
  menu.SetActive(false);
  EXPECT_EQ(scaler.matchWidthOrHeight, 0.5f);
  EXPECT_EQ(scaler.referenceResolution, glm::vec2(1080, 1920));
  EXPECT_EQ(log.Count(engine::log::Level::Warn), 1u) << ::testing::PrintToString(log.Texts());
}

// Portrait phones from 9:16 to 9:22 and landscape windows from 5:4 to 21:9.
const glm::ivec2 kTallShapes[] = {{1080, 1920}, {720, 1600}, {1080, 2400}, {1080, 2640}, {540, 960}};
const glm::ivec2 kWideShapes[] = {{1920, 1080}, {1600, 900},  {1280, 720}, {2400, 1080},
                                  {1440, 1080}, {1280, 1024}, {1920, 1200}};

bool Apart(const engine::UIRect& a, const engine::UIRect& b) {
  return !a.Overlaps(b);
}

// `inner` lies inside `outer` with at least `margin` to spare on every side.
void ExpectWithin(const engine::UIRect& inner, const engine::UIRect& outer, float margin,
                  const std::string& what) {
  EXPECT_GE(inner.min.x, outer.min.x + margin) << what;
  EXPECT_GE(inner.min.y, outer.min.y + margin) << what;
  EXPECT_LE(inner.max().x, outer.max().x - margin) << what;
  EXPECT_LE(inner.max().y, outer.max().y - margin) << what;
}

engine::UIRect ScreenOf(glm::ivec2 screen) {
  return {{0.0f, 0.0f}, glm::vec2(screen)};
}

engine::RectTransform& RectOf(engine::SceneObject& root, const std::string& path) {
  engine::SceneObject* part = root.Find(path);
  if (!part) throw std::runtime_error("no " + path + " under " + root.name());
  return *part->GetComponent<engine::RectTransform>();
}

// Each part on screen and no two overlapping (`apartWhenTall`: on tall screens too); tall screens
// keep the authored rects exactly.
void ExpectPartsOnScreenAndApart(engine::SceneObject& root, const std::vector<std::string>& parts,
                                 const std::vector<RectValues>& authored, glm::ivec2 screen,
                                 bool apartWhenTall) {
  std::vector<engine::UIRect> rects;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    const engine::RectTransform& rect = RectOf(root, parts[i]);
    if (screen.x < screen.y) ExpectRect(rect, authored[i]);
    rects.push_back(rect.screenRect());
    ExpectWithin(rects.back(), ScreenOf(screen), 0.0f, parts[i]);
  }
  if (screen.x < screen.y && !apartWhenTall) return;
  for (std::size_t a = 0; a < rects.size(); ++a) {
    for (std::size_t b = a + 1; b < rects.size(); ++b)
      EXPECT_TRUE(Apart(rects[a], rects[b])) << parts[a] << " overlaps " << parts[b];
  }
}

std::vector<RectValues> Authored(engine::SceneObject& root, const std::vector<std::string>& parts) {
  std::vector<RectValues> values;
  for (const std::string& part : parts) values.push_back(Read(RectOf(root, part)));
  return values;
}

nlohmann::json LanguageTable(const char* language) {
  std::ifstream file(engine::AssetRoot() / "localization" / (std::string(language) + ".json"));
  return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
}

class ShippedLayoutTest : public OrientationLayoutTest {
 protected:
  engine::SceneObject& LoadMenu() {
    LoadMenuScene();
    StepSeconds(2.0);  // the menu's show animation scales it in; measure it at rest
    engine::SceneObject* ui = world.Find("UI");
    if (!ui) throw std::runtime_error("no UI canvas");
    return *ui;
  }
};

TEST_F(ShippedLayoutTest, TheMainMenuKeepsItsPartsApartAndItsUpgradeCardsOnEveryShape) {
  const std::vector<std::string> parts = {"Title",      "Money",          "Level",      "Upgrades",
                                          "PlayButton", "SettingsButton", "ShopButton", "MapsButton"};
  const char* const kUpgradeCards[] = {"Upgrades/Battery", "Upgrades/Speed", "Upgrades/Money"};
  engine::SceneObject& menu = *LoadMenu().Find("MainMenu");
  const std::vector<RectValues> authored = Authored(menu, parts);
  const nlohmann::json tables[] = {LanguageTable("en"), LanguageTable("de")};
  std::map<std::string, float> designShare;  // a name's pixel size over the screen width at 1080 x 1920
  std::vector<glm::ivec2> shapes(std::begin(kTallShapes), std::end(kTallShapes));
  shapes.insert(shapes.end(), std::begin(kWideShapes), std::end(kWideShapes));
  for (const glm::ivec2 screen : shapes) {
    SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
    engine::Screen::SetSize(screen);
    Step(2);
    ExpectPartsOnScreenAndApart(menu, parts, authored, screen, true);
    // The cards keep a margin to the screen's sides, stay apart, and their names (in every
    // language) fit at a size still legible at arm's length.
    const float shortSide = static_cast<float>(std::min(screen.x, screen.y));
    std::vector<engine::UIRect> cards;
    for (const char* card : kUpgradeCards) {
      cards.push_back(RectOf(menu, card).screenRect());
      ExpectWithin(cards.back(), ScreenOf(screen), 0.02f * shortSide, card);
      engine::SceneObject& label = *menu.Find(std::string(card) + "/Name");
      auto& text = *label.GetComponent<engine::Text>();
      const std::string key = label.GetComponent<LocalisedText>()->key;
      const float scale = label.GetComponent<engine::RectTransform>()->canvas()->currentScaleFactor();
      for (const nlohmann::json& table : tables) {
        ASSERT_TRUE(table.contains(key)) << key;
        text.text = table[key].get<std::string>();
        const engine::TextLayout& layout = text.Layout(
            label.GetComponent<engine::RectTransform>()->rect().size, scale, engine::FontLibrary::Global());
        EXPECT_TRUE(layout.fits) << text.text;
        const float pixels = static_cast<float>(layout.pixelSize);
        EXPECT_GE(pixels, shortSide / 60.0f) << text.text;
        // A tall phone shows each name as large, for its width, as the 1080 x 1920 design does.
        if (screen == glm::ivec2(1080, 1920)) designShare[text.text] = pixels / 1080.0f;
        if (screen.x >= screen.y) continue;
        ASSERT_TRUE(designShare.contains(text.text)) << "the design shape is measured first";
        EXPECT_GE(pixels / static_cast<float>(screen.x), 0.95f * designShare[text.text]) << text.text;
      }
    }
    EXPECT_TRUE(Apart(cards[0], cards[1]) && Apart(cards[1], cards[2]));
  }
}

TEST_F(ShippedLayoutTest, TheHudKeepsItsTopRowApartAndTheLandscapePlayfieldCentreClear) {
  const std::vector<std::string> parts = {"MoneyBar",   "LevelDisplay", "PauseButton",
                                          "BatteryBar", "TimeWarning",  "Joystick"};
  engine::SceneObject& hud = *LoadMenu().Find("HUD");
  hud.SetActive(true);
  Step();
  const std::vector<RectValues> authored = Authored(hud, parts);
  std::vector<glm::ivec2> shapes(std::begin(kWideShapes), std::end(kWideShapes));
  shapes.insert(shapes.end(), std::begin(kTallShapes), std::end(kTallShapes));
  for (const glm::ivec2 screen : shapes) {
    SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
    engine::Screen::SetSize(screen);
    Step(2);
    // The portrait HUD is authored with the level's text box reaching under the gauge's icon row.
    ExpectPartsOnScreenAndApart(hud, parts, authored, screen, false);
    if (screen.x < screen.y) continue;
    // The vacuum sits in the middle of a wide window: the middle half of each axis stays clear.
    const glm::vec2 size(screen);
    const engine::UIRect centre{size * 0.25f, size * 0.5f};
    for (const std::string& part : parts)
      EXPECT_TRUE(Apart(RectOf(hud, part).screenRect(), centre)) << part << " covers the centre";
    // Money, level and battery read along the top: each in the top fifth.
    for (const char* top : {"MoneyBar", "LevelDisplay", "BatteryBar", "PauseButton"})
      EXPECT_GE(RectOf(hud, top).screenRect().min.y, size.y * 0.8f) << top;
  }
}

TEST_F(ShippedLayoutTest, TheListShopShowsEveryRowInsideItsCardOnEveryShape) {
  LoadMenu();
  engine::SceneObject* screen = world.Find("ShopScreen");
  ASSERT_NE(screen, nullptr);
  engine::SceneObject* list = screen->Find("ListShop");
  ASSERT_NE(list, nullptr);
  list->SetActive(true);
  const UIShop* shop = list->GetComponent<UIShop>();
  ASSERT_NE(shop, nullptr);
  struct Case {
    glm::ivec2 screen;
    int columns;  // portrait keeps the tall grid, landscape spreads the rows wide and low
  };
  const Case cases[] = {{{1080, 1920}, 3}, {{1920, 1080}, 6}, {{720, 1600}, 3},
                        {{1600, 900}, 6},  {{1080, 2640}, 3}, {{2400, 1080}, 6},
                        {{1440, 1080}, 6}, {{1080, 2400}, 3}, {{1280, 720}, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.screen.x << " x " << c.screen.y);
    engine::Screen::SetSize(c.screen);
    Step(2);
    ASSERT_FALSE(shop->items.empty());
    EXPECT_EQ(shop->columns(), c.columns);
    const engine::UIRect card = RectOf(*list, "Card").screenRect();
    ExpectWithin(card, ScreenOf(c.screen), 0.0f, "Card");
    for (const engine::Ref<engine::SceneObject>& row : shop->items) {
      ASSERT_TRUE(row);
      ExpectWithin(row->GetComponent<engine::RectTransform>()->screenRect(), card, 0.0f,
                   row->GetComponent<UIShopItem>()->skinName());
    }
  }
  // Closed, the list gives the shop's canvas its own scaling back.
  list->SetActive(false);
  const auto* canvas = screen->GetComponent<engine::Canvas>();
  EXPECT_EQ(canvas->referenceResolution, glm::vec2(1080, 1920));
  EXPECT_EQ(canvas->matchWidthOrHeight, 0.5f);
}

}  // namespace
}  // namespace game
