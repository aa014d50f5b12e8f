// Pointer routing: only the topmost target hears the pointer, across siblings, canvases,
// groups that let it through and masks; game code can tell when the pointer is over the UI.

#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/mask.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_raycaster.h"
#include "ui_events_fixture.h"

namespace {

using ::testing::ElementsAre;

class Routing : public ui_test::PointerWorld {
 protected:
  // A button whose 200 x 100 rect sits at `position` (canvas units from the middle).
  engine::Button& MakeButton(engine::Component& parent, const std::string& name, glm::vec2 position) {
    auto& object =
        Element(parent, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, position, {200, 100}}).sceneObject();
    object.AddComponent<engine::Image>();
    auto& b = object.AddComponent<engine::Button>();
    b.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> clicks;
};

TEST_F(Routing, TheTopmostOfOverlappingTargetsGetsTheClick) {
  engine::Canvas& canvas = MakeCanvas();
  MakeButton(canvas, "Under", {0, 0});
  MakeButton(canvas, "Over", {100, 0});  // later sibling: drawn on top
  Step();
  Tap({300, 480});  // where both overlap
  Tap({230, 480});  // only Under
  EXPECT_THAT(clicks, ElementsAre("Over", "Under"));
}

TEST_F(Routing, AHigherSortOrderCanvasIsOnTopWhateverTheCreationOrder) {
  engine::Canvas& dialog = MakeCanvas("Dialog");
  dialog.sortOrder = 10;
  engine::Canvas& hud = MakeCanvas("Hud");
  MakeButton(dialog, "Dialog", {0, 0});
  MakeButton(hud, "Hud", {0, 0});
  Step();
  Tap({270, 480});
  EXPECT_THAT(clicks, ElementsAre("Dialog"));
  EXPECT_EQ(engine::UIRaycaster::RaycastAll(world, {270, 480}, engine::Screen::size()).size(), 2u);
}

TEST_F(Routing, LabelsAndPassThroughGroupsLeaveThePointerToWhatIsBeneath) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Button& button = MakeButton(canvas, "Play", {0, 0});
  // The button's own label: a text does not catch the pointer, the click reaches the button.
  auto& label = Element(button, "Label").sceneObject().AddComponent<engine::Text>();
  label.text = "PLAY";
  // A full-screen image on top that lets the pointer through (a fading flash).
  auto& flash = Element(canvas, "Flash", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}).sceneObject();
  flash.AddComponent<engine::Image>();
  auto& group = flash.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  Step();
  Tap({270, 480});
  EXPECT_THAT(clicks, ElementsAre("Play"));

  group.blocksRaycasts = true;  // now it covers everything, and has no handler of its own
  Tap({270, 480});
  EXPECT_THAT(clicks, ElementsAre("Play"))
      << "the pointer stops at the topmost target even without a handler";
  EXPECT_TRUE(events->IsPointerOverUI());
}

TEST_F(Routing, AMaskClipsHitsToItsRect) {
  engine::Canvas& canvas = MakeCanvas();
  // A 200 x 100 window (pixels 220..320 across) with a wide button inside it.
  auto& window =
      Element(canvas, "Window", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}).sceneObject();
  window.AddComponent<engine::Image>().raycastTarget = false;
  window.AddComponent<engine::Mask>();
  auto& wide =
      Element(window, "Wide", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {600, 100}}).sceneObject();
  wide.AddComponent<engine::Image>();
  wide.AddComponent<engine::Button>().AddListener([&] { clicks.push_back("Wide"); });
  Step();
  Tap({350, 480});  // on the button's rect, outside the window
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(events->IsPointerOverUI());
  Tap({300, 480});
  EXPECT_THAT(clicks, ElementsAre("Wide"));
}

TEST_F(Routing, GameCodeSeesTheRawPointerAndWhetherTheUIHasIt) {
  engine::Canvas& canvas = MakeCanvas();
  MakeButton(canvas, "Pause", {0, 0});
  Step();
  input.PushPointerDown({270, 480});
  Step();
  EXPECT_TRUE(input.GetPointerDown()) << "the UI takes nothing away from Input";
  EXPECT_TRUE(events->IsPointerOverUI());
  EXPECT_TRUE(events->pressStartedOverUI());
  input.PushPointerMove({20, 20});
  Step();
  EXPECT_FALSE(events->IsPointerOverUI());
  EXPECT_TRUE(events->pressStartedOverUI()) << "a drag that began on the UI stays the UI's";
  input.PushPointerUp({20, 20});
  Step();
  EXPECT_FALSE(events->pressStartedOverUI());

  input.PushPointerDown({20, 20});  // a steering touch
  Step();
  EXPECT_FALSE(events->pressStartedOverUI());
  EXPECT_TRUE(input.GetPointer());
}

TEST_F(Routing, InactiveAndDisabledElementsAreNotHit) {
  engine::Canvas& canvas = MakeCanvas();
  engine::Button& hidden = MakeButton(canvas, "Hidden", {0, 0});
  engine::Button& off = MakeButton(canvas, "Off", {0, 0});
  hidden.sceneObject().SetActive(false);
  off.SetEnabled(false);  // its image still catches the pointer, but nobody answers
  Step();
  Tap({270, 480});
  EXPECT_TRUE(clicks.empty());
  off.SetEnabled(true);
  Tap({270, 480});
  EXPECT_THAT(clicks, ElementsAre("Off"));
}

}  // namespace
