// What the player sees of the local services: the advert with its skip button, the pop-up with OK.

#include <gtest/gtest.h>

#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "game/services/local_ventry.h"
#include "game/services/ventry.h"
#include "game/services/ventry_overlay.h"
#include "support/services_temp_dir.h"
#include "support/test_world.h"

namespace game {
namespace {

// Runs the overlay with real input and UI systems, so a test can tap controls instead of calling
// their handlers. The UI components are registered before the overlay is created, and the services
// are installed by then.
class VentryOverlayTest : public testing_support::TestWorld {
 protected:
  VentryOverlayTest() {
    engine::ui::RegisterComponents();
    // A fixed size keeps the layout the same on every machine. It is global, so the destructor
    // resets it for the tests that follow.
    engine::Screen::SetSize({540, 960});
    world.AddSystem<engine::Input>(world);
    engine::ui::AddSystems(world);
    LocalVentryOptions options;
    options.dataDir = dir.path();
    options.language = "en";
    auto services = std::make_unique<LocalVentry>(world, options);
    // Kept as a plain pointer because Ventry takes ownership in the next line; it is valid until
    // the destructor uninstalls the services.
    local = services.get();
    Ventry::Install(std::move(services));
    overlay = &VentryOverlay::Create(world);
    Step();
  }
  ~VentryOverlayTest() override {
    Ventry::Install(nullptr);
    engine::Screen::Reset();
  }

  // A finger tap in the middle of a control, as the player would do it.
  void Tap(engine::Component& control) {
    // The control's object must have a RectTransform. The position is read once, before the press,
    // and the press and release fall in separate frames so that the UI sees both.
    const engine::UIRect rect = control.sceneObject().GetComponent<engine::RectTransform>()->screenRect();
    const glm::vec2 at = rect.center();
    auto* input = world.GetSystem<engine::Input>();
    input->PushPointerDown(at);
    Step();
    input->PushPointerUp(at);
    Step();
  }

  testing_support::ServicesTempDir dir;
  LocalVentry* local = nullptr;
  VentryOverlay* overlay = nullptr;
};

TEST_F(VentryOverlayTest, HiddenUntilTheServicesShowSomething) {
  EXPECT_FALSE(overlay->video->activeSelf());
  EXPECT_FALSE(overlay->popUp->activeSelf());
  // A second Create returns the existing overlay.
  EXPECT_EQ(&VentryOverlay::Create(world), overlay) << "one overlay per world";
}

TEST_F(VentryOverlayTest, TappingSkipEndsTheAdvertWithOneSkippedResult) {
  std::vector<VideoResult> results;
  Ventry::Ads::ShowRewardAd("collect", [&](VideoResult r) { results.push_back(r); });
  StepSeconds(1.5);
  ASSERT_TRUE(overlay->video->activeInHierarchy());
  EXPECT_TRUE(overlay->skipButton->sceneObject().activeInHierarchy());
  // After 1.5 s of a 5 s advert the bar stands at 1.5 / 5 = 0.3. The tolerance of 0.02 equals 0.1
  // s, which leaves room for frame lengths.
  EXPECT_NEAR(overlay->progressFill->fillAmount, 0.3f, 0.02f);
  EXPECT_EQ(overlay->countdown->text, "Reward in 4 s");  // 3.5 s left, counted up

  Tap(*overlay->skipButton);
  // The extra half second would bring out a second result if the skipped advert were still
  // running.
  StepSeconds(0.5);
  EXPECT_EQ(results, std::vector<VideoResult>{VideoResult::Skipped});
  EXPECT_FALSE(overlay->video->activeSelf());
}

TEST_F(VentryOverlayTest, ThePopUpShowsItsTextAndOkClosesIt) {
  int closed = 0;
  Ventry::Core::ShowPopUpInfo([&] { ++closed; }, "");
  Step();
  ASSERT_TRUE(overlay->popUp->activeInHierarchy());
  EXPECT_EQ(overlay->popUpText->text, local->PopUpText());
  EXPECT_FALSE(overlay->popUpText->text.empty());

  Tap(*overlay->popUpOkButton);
  // No frame is stepped after the tap, so the callback has to run within the tap's own two frames.
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(overlay->popUp->activeSelf());
}

}  // namespace
}  // namespace game
