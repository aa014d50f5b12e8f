// A dialog's card shrinks to stay whole on a screen too small for it, and only then.

#include <gtest/gtest.h>

#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/game_setup.h"
#include "game/ui/ui_fit_on_screen.h"
#include "support/test_world.h"

namespace game {
namespace {

// Checks the scale that keeps a card on screen, first as plain arithmetic on rectangles, then on a
// live canvas. Each card is given relative to its pivot, and the pivot in the room's own
// coordinates. The canvas test resizes the shared screen and takes a step before it reads each
// scale.
engine::UIRect Centred(float width, float height) {
  return engine::UIRect{{-width * 0.5f, -height * 0.5f}, {width, height}};
}

TEST(FitOnScreenScale, ShrinksAboutThePivotUntilEverySideIsInsideAndNeverGrows) {
  struct Case {
    const char* what;
    engine::UIRect room;
    glm::vec2 pivot;
    engine::UIRect card;
    float scale;
  };
  const engine::UIRect landscape = Centred(1920, 1080);
  // With the 24 margin a 1080 high room reaches 516 from its middle. A centred card of 1290
  // reaches 645, and 516 / 645 = 0.8. With the pivot at 116 only 400 is left above it for the
  // card's 500, again 0.8.
  for (const Case& c : {
           Case{"fits with room to spare", Centred(1080, 1920), {0, 0}, Centred(920, 1100), 1.0f},
           Case{"too tall, centred", landscape, {0, 0}, Centred(920, 1290), 0.8f},
           Case{"pushed up: the top decides", landscape, {0, 116}, Centred(920, 1000), 0.8f},
           Case{"too wide", Centred(800, 1920), {0, 0}, Centred(940, 1000), 0.8f},
           Case{"pivot at the card's foot", landscape, {0, -516}, {{-100, 0}, {200, 2064}}, 0.5f},
       }) {
    SCOPED_TRACE(c.what);
    EXPECT_NEAR(UIFitOnScreen::FitScale(c.room, c.pivot, c.card, 24.0f), c.scale, 1e-4f);
  }
}

class FitOnScreenTest : public testing_support::TestWorld {
 protected:
  FitOnScreenTest() { RegisterComponents(); }
};

TEST_F(FitOnScreenTest, TheCardTakesItsScaleFromTheScreenItIsOnAndGetsItBack) {
  // The screen size outlives this test, so it is put back at the end.
  const glm::ivec2 before = engine::Screen::size();
  engine::SceneObject& root = world.CreateObject("Dialog");
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.matchWidthOrHeight = 0.5f;
  engine::SceneObject& cardObject = world.CreateObject("Card", &root);
  auto& card = cardObject.AddComponent<engine::RectTransform>();
  card.sizeDelta = {920.0f, 1100.0f};
  cardObject.AddComponent<UIFitOnScreen>();

  engine::Screen::SetSize({1080, 1920});
  Step(1);
  EXPECT_FLOAT_EQ(cardObject.transform().localScale().x, 1.0f);
  engine::Screen::SetSize({1920, 1080});
  Step(1);
  EXPECT_LT(cardObject.transform().localScale().x, 1.0f);
  // One canvas unit counts as one pixel here: 1080 less 24 at top and bottom leaves 1032, and 1032
  // / 1100 is about 0.938.
  EXPECT_NEAR(cardObject.transform().localScale().x, (1080.0f - 48.0f) / 1100.0f, 1e-3f);
  engine::Screen::SetSize({1080, 1920});
  Step(1);
  EXPECT_FLOAT_EQ(cardObject.transform().localScale().x, 1.0f);
  engine::Screen::SetSize(before);
}

}  // namespace
}  // namespace game
