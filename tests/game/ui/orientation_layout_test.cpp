// The orientation layout: wide windows get the scene's landscape rects, tall ones the authored
// portrait rects back exactly; the shipped main menu keeps its buttons apart in landscape.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/anim/register.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/register.h"
#include "engine/render/register.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_setup.h"
#include "game/ui/ui_orientation_layout.h"
#include "support/test_world.h"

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

class OrientationLayoutTest : public testing_support::TestWorld {
 protected:
  OrientationLayoutTest() {
    engine::render::RegisterComponents();
    engine::audio::RegisterComponents();
    engine::anim::RegisterComponents();
    RegisterComponents();
  }
  ~OrientationLayoutTest() override { engine::Screen::Reset(); }
};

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

TEST_F(OrientationLayoutTest, TheMainMenuKeepsItsButtonsApartOnEveryShape) {
  const char* const kParts[] = {"Title",      "Money",       "Level",     "Upgrades",
                                "PlayButton", "SettingsButton", "ShopButton", "MapsButton"};
  auto& scenes = world.AddSystem<engine::SceneManager>(world);
  ASSERT_TRUE(scenes.LoadBuildList());
  ASSERT_NE(scenes.LoadScene(0), nullptr);
  StepSeconds(2.0);  // the menu's show animation scales it in; measure it at rest
  engine::SceneObject* menu = world.Find("UI/MainMenu");
  ASSERT_NE(menu, nullptr);
  std::vector<RectValues> authored;
  for (const char* name : kParts) {
    engine::SceneObject* part = menu->Find(name);
    ASSERT_NE(part, nullptr) << name;
    authored.push_back(Read(*part->GetComponent<engine::RectTransform>()));
  }
  for (const glm::ivec2 screen : {glm::ivec2(1920, 1080), glm::ivec2(1280, 720), glm::ivec2(1080, 1920),
                                  glm::ivec2(720, 1600), glm::ivec2(2400, 1080), glm::ivec2(1440, 1080),
                                  glm::ivec2(1280, 1024), glm::ivec2(1920, 1200)}) {
    SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
    engine::Screen::SetSize(screen);
    Step(2);
    std::vector<engine::UIRect> rects;
    for (std::size_t i = 0; i < std::size(kParts); ++i) {
      const auto& rect = *menu->Find(kParts[i])->GetComponent<engine::RectTransform>();
      rects.push_back(rect.screenRect());
      // Tall screens keep the authored layout untouched; wide ones must fit all of it.
      if (screen.x < screen.y) {
        ExpectRect(rect, authored[i]);
        continue;
      }
      const engine::UIRect r = rects.back();
      EXPECT_GE(r.min.x, 0.0f) << kParts[i];
      EXPECT_GE(r.min.y, 0.0f) << kParts[i];
      EXPECT_LE(r.max().x, static_cast<float>(screen.x)) << kParts[i];
      EXPECT_LE(r.max().y, static_cast<float>(screen.y)) << kParts[i];
    }
    for (std::size_t a = 0; a < rects.size(); ++a) {
      for (std::size_t b = a + 1; b < rects.size(); ++b) {
        const bool apart = rects[a].max().x <= rects[b].min.x || rects[b].max().x <= rects[a].min.x ||
                           rects[a].max().y <= rects[b].min.y || rects[b].max().y <= rects[a].min.y;
        EXPECT_TRUE(apart) << kParts[a] << " overlaps " << kParts[b];
      }
    }
  }
}

}  // namespace
}  // namespace game
