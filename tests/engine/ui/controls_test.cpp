// Buttons, toggles and sliders: what a click or a value change runs, and what a control that
// may not be used refuses.

#include <gmock/gmock.h>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "ui_events_fixture.h"

namespace {

using ::testing::ElementsAre;
using ui_test::Recorder;

// A 540 x 960 screen: the canvas is half a pixel per unit, so a 200 x 100 element in the
// middle covers pixels (220, 455) to (320, 505).
constexpr glm::vec2 kMiddle(270, 480);
// Far to the left of and below both the middle button and the slider track, so a press here lands
// on no control.
constexpr glm::vec2 kOutside(20, 20);

// Shared set-up for the control tests: one canvas for the elements under test and a recorder on a
// separate object that notes the names of the scene actions run. The members are initialised in
// the order declared, after the base class, so `world` exists before `host`, and `host` before the
// recorder added to it.
class Controls : public ui_test::PointerWorld {
 protected:
  engine::Canvas& canvas = MakeCanvas();
  engine::SceneObject& host = world.CreateObject("Host");
  Recorder& recorder = host.AddComponent<Recorder>();

  // Centres a 200 x 100 button on the canvas, so `kMiddle` hits it. The frame stepped before
  // returning means a test gets a button that has already been through one update and can be
  // tapped at once.
  engine::Button& MakeButton() {
    auto& object = Element(canvas, "Button", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}})
                       .sceneObject();
    object.AddComponent<engine::Image>();
    auto& b = object.AddComponent<engine::Button>();
    Step();
    return b;
  }
};

TEST_F(Controls, ClickRunsSceneActionsThenListenersAndRemovedListenersStayQuiet) {
  engine::Button& button = MakeButton();
  // Each entry pairs a component with the name of an action it declares. They run in list order,
  // before the listeners added from code.
  button.onClick = {{&recorder, "Open"}, {&recorder, "Close"}};
  std::vector<std::string> heard;
  const int first = button.AddListener([&] { heard.push_back("first"); });
  button.AddListener([&] { heard.push_back("second"); });

  Tap(kMiddle);
  EXPECT_THAT(recorder.calls, ElementsAre("Open", "Close"));
  EXPECT_THAT(heard, ElementsAre("first", "second"));

  EXPECT_TRUE(button.RemoveListener(first));
  EXPECT_FALSE(button.RemoveListener(first)) << "gone already";
  Tap(kMiddle);
  EXPECT_THAT(heard, ElementsAre("first", "second", "second"));
  button.RemoveAllListeners();
  Tap(kMiddle);
  EXPECT_EQ(heard.size(), 3u);
  // Three taps at two actions each make six calls.
  EXPECT_EQ(recorder.calls.size(), 6u) << "the scene's actions outlive RemoveAllListeners";
}

TEST_F(Controls, AListenerMayRemoveItselfWhileTheClickRuns) {
  engine::Button& button = MakeButton();
  int calls = 0, id = 0;
  // `id` is captured by reference because it gets its value only once AddListener has returned; a
  // copy would still hold 0 and remove the wrong entry. The removal happens while the button is
  // calling this very listener, and the second tap shows that it took effect.
  id = button.AddListener([&] {
    ++calls;
    button.RemoveListener(id);
  });
  Tap(kMiddle);
  Tap(kMiddle);
  EXPECT_EQ(calls, 1);
}

TEST_F(Controls, OnlyDownAndUpOnTheSameButtonClick) {
  engine::Button& button = MakeButton();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  Tap(kMiddle, kOutside);  // pressed on it, released elsewhere
  Tap(kOutside, kMiddle);  // pressed elsewhere, released on it
  EXPECT_EQ(clicks, 0);
  // This releases at (300, 490), still inside the button's 220..320 by 455..505 pixels.
  Tap(kMiddle, kMiddle + glm::vec2(30, 10));  // moved, but still on it
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ButtonThatMayNotBeUsedNeitherClicksNorLetsThePointerThrough) {
  engine::Button& button = MakeButton();
  int clicks = 0;
  button.AddListener([&] { ++clicks; });
  button.interactable = false;
  Tap(kMiddle);
  // Press is the route from code, without a pointer, and it obeys `interactable` as well.
  EXPECT_FALSE(button.Press());
  // The button's own flag is restored first, so the next tap is refused on account of the group
  // alone.
  button.interactable = true;
  // The group sits on the canvas object, above the button, so its flag reaches the button through
  // the hierarchy.
  auto& group = canvas.sceneObject().AddComponent<engine::CanvasGroup>();
  group.interactable = false;
  Tap(kMiddle);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(events->IsPointerOverUI()) << "a disabled button still covers what is beneath";
  group.interactable = true;
  Tap(kMiddle);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, TintFollowsTheStateOnTheTargetImage) {
  engine::Button& button = MakeButton();
  auto* image = button.sceneObject().GetComponent<engine::Image>();
  button.colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
  button.colors.disabledColor = {0.2f, 0.2f, 0.2f, 0.5f};
  // Down and up are pushed in separate frames so that the pressed tint can be read between them.
  input.PushPointerDown(kMiddle);
  Step();
  EXPECT_EQ(image->tint(), button.colors.pressedColor);
  input.PushPointerUp(kMiddle);
  Step();
  EXPECT_EQ(image->tint(), button.colors.normalColor);
  button.interactable = false;
  Step();
  EXPECT_EQ(image->tint(), button.colors.disabledColor);
  EXPECT_EQ(image->color, glm::vec4(1.0f)) << "the tint leaves the scene's colour alone";
}

TEST_F(Controls, ToggleFlipsOnClickAndTellsActionsAndListeners) {
  auto& object =
      Element(canvas, "Sound", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}).sceneObject();
  object.AddComponent<engine::Image>();
  auto& check = Element(object, "Check").sceneObject().AddComponent<engine::Image>();
  auto& toggle = object.AddComponent<engine::Toggle>();
  // The toggle shows and hides this child image along with its value, while the image on the
  // toggle's own object catches the taps.
  toggle.graphic = &check;
  toggle.onValueChanged = {{&recorder, "Open"}};
  std::vector<bool> values;
  const int id = toggle.AddListener([&](bool on) { values.push_back(on); });
  Step();
  EXPECT_TRUE(check.enabled());

  Tap(kMiddle);
  EXPECT_FALSE(toggle.isOn);
  EXPECT_FALSE(check.enabled()) << "the check mark shows the value";
  Tap(kMiddle);
  // Listeners get the new value. The toggle began on, so the first tap reports false and the
  // second true.
  EXPECT_THAT(values, ElementsAre(false, true));
  EXPECT_THAT(recorder.calls, ElementsAre("Open", "Open"));

  toggle.SetIsOn(true);  // no change: nobody is told
  // The value and the check mark still change here; only the calls are skipped.
  toggle.SetIsOnWithoutNotify(false);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_FALSE(check.enabled());
  toggle.RemoveListener(id);
  // The value really goes from false to true, so the scene action runs a third time, while the
  // removed listener hears nothing.
  toggle.SetIsOn(true);
  EXPECT_EQ(values.size(), 2u);
  EXPECT_EQ(recorder.calls.size(), 3u);
}

// A scene-wired operation that closes a popup at once: the control that ran it goes with it.
class Closer : public engine::Behaviour {
 public:
  void Reflect(engine::FieldVisitor& v) override {
    // The popup is destroyed before this action returns, so the control that ran it must not touch
    // its own members afterwards. Closer itself lives on the host object and survives.
    v.Action("CloseNow", [this] { world().DestroyImmediate(popup.Get()); });
  }
  engine::Ref<engine::SceneObject> popup;
};

TEST_F(Controls, AControlDestroyedByItsOwnActionCallsNoListenerOfItsFreedSelf) {
  auto& closer = host.AddComponent<Closer>();
  int heard = 0;
  // Each control is made on a popup of its own, wired to close that popup, then used once.
  const auto popup = [&](const char* name) -> engine::SceneObject& {
    auto& object =
        Element(canvas, name, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}}).sceneObject();
    object.AddComponent<engine::Image>();
    // There is one target at a time, so each control has to be used before the next popup is made.
    closer.popup = &object;
    return object;
  };
  {
    auto& button = popup("ButtonPopup").AddComponent<engine::Button>();
    button.onClick = {{&closer, "CloseNow"}};
    button.AddListener([&] { ++heard; });
    // The reference dangles once Press returns, so nothing in the block uses `button` after this.
    EXPECT_TRUE(button.Press());
  }
  {
    auto& toggle = popup("TogglePopup").AddComponent<engine::Toggle>();
    toggle.onValueChanged = {{&closer, "CloseNow"}};
    toggle.AddListener([&](bool) { ++heard; });
    // Setting the opposite of the current value guarantees a change, without which no action would
    // run.
    toggle.SetIsOn(!toggle.isOn);
  }
  {
    auto& slider = popup("SliderPopup").AddComponent<engine::Slider>();
    slider.onValueChanged = {{&closer, "CloseNow"}};
    slider.AddListener([&](float) { ++heard; });
    slider.SetValue(0.5f);
  }
  // A count of zero would also result if no action had run, so the lookups that follow confirm
  // that the button's and slider's popups are gone.
  EXPECT_EQ(heard, 0) << "the listeners belonged to controls already destroyed";
  EXPECT_EQ(world.Find("ButtonPopup"), nullptr);
  EXPECT_EQ(world.Find("SliderPopup"), nullptr);
}

class Sliders : public Controls {
 protected:
  // A 400 x 40 track in the middle (pixels 170..370 across) with a fill anchored inside it.
  engine::Slider& MakeSlider() {
    auto& object = Element(canvas, "Slider", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 40}})
                       .sceneObject();
    object.AddComponent<engine::Image>();
    // Anchored from corner to corner with no extra size, the fill starts as large as the track;
    // the slider then moves its right anchor to the value.
    auto& fill = Element(object, "Fill", {{0, 0}, {1, 1}, {0, 0.5f}, {0, 0}, {0, 0}});
    fill.sceneObject().AddComponent<engine::Image>();
    auto& handle = Element(object, "Handle", {{0, 0}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}});
    // The handle does not catch the pointer, so a press on it goes to what lies beneath.
    handle.sceneObject().AddComponent<engine::Image>().raycastTarget = false;
    auto& s = object.AddComponent<engine::Slider>();
    s.fillRect = &fill;
    s.handleRect = &handle;
    Step();
    return s;
  }
};

TEST_F(Sliders, ValueIsClampedAndRoundedAndChangesAreTold) {
  engine::Slider& slider = MakeSlider();
  slider.minValue = 0;
  slider.maxValue = 10;
  std::vector<float> values;
  slider.AddListener([&](float v) { values.push_back(v); });

  struct Case {
    float set;
    bool whole;
    float expected;
  };
  // The cases share one slider, and each result differs from the one before, so every set adds
  // exactly one entry to `values`. With whole numbers, 4.6 becomes 5, 4.4 becomes 4 and 11.2 ends
  // at the maximum of 10.
  for (const Case& c : {Case{4.3f, false, 4.3f}, Case{-2.0f, false, 0.0f}, Case{12.0f, false, 10.0f},
                        Case{4.6f, true, 5.0f}, Case{4.4f, true, 4.0f}, Case{11.2f, true, 10.0f}}) {
    slider.wholeNumbers = c.whole;
    slider.SetValue(c.set);
    EXPECT_FLOAT_EQ(slider.value(), c.expected) << "set " << c.set << (c.whole ? " whole" : "");
  }
  EXPECT_THAT(values, ElementsAre(4.3f, 0.0f, 10.0f, 5.0f, 4.0f, 10.0f));
  slider.SetValue(10.0f);
  EXPECT_EQ(values.size(), 6u) << "no change, no call";
  slider.SetValueWithoutNotify(3.0f);
  EXPECT_EQ(values.size(), 6u);
  // The value 3 in a range of 0 to 10 is 0.3 of the way, which also shows that the silent set was
  // stored.
  EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.3f);
}

TEST_F(Sliders, FillEndsAtTheValueAndTheHeldPointerSetsIt) {
  engine::Slider& slider = MakeSlider();
  slider.SetValue(0.25f);
  auto* fill = slider.fillRect.Get();
  EXPECT_NEAR(fill->screenRect().max().x, 170.0f + 200.0f * 0.25f, 0.01f);
  EXPECT_NEAR(fill->screenRect().min.x, 170.0f, 0.01f);
  EXPECT_NEAR(slider.handleRect->screenRect().center().x, 220.0f, 0.01f) << "the handle sits at the value";

  // (320 - 170) / 200 pixels = 0.75.
  Tap({320, 480});  // three quarters along
  EXPECT_NEAR(slider.value(), 0.75f, 1e-4f);
  // The release point would be (600 - 170) / 200 = 2.15, which is clamped to 1.
  Tap({200, 480}, glm::vec2(600, 480));  // dragged off the end
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
  Step();
  EXPECT_NEAR(fill->screenRect().max().x, 370.0f, 0.01f);

  slider.interactable = false;  // a gauge: shows, but does not follow the pointer
  // A press here would give 0.15 if the slider followed it, so a value still at 1 shows it was
  // ignored.
  Tap({200, 480});
  EXPECT_FLOAT_EQ(slider.value(), 1.0f);
}

TEST_F(Sliders, FilledImageFillGetsTheValueInsteadOfAnchors) {
  engine::Slider& slider = MakeSlider();
  auto* image = slider.fillRect->sceneObject().GetComponent<engine::Image>();
  // The image type is changed after the slider was set up, so the slider has to look at it when
  // the value is set.
  image->imageType = engine::ImageType::Filled;
  image->fillMethod = engine::FillMethod::Radial360;
  // Kept for comparison: with a plain image, setting 0.4 would move the right anchor to 0.4.
  const glm::vec2 anchors = slider.fillRect->anchorMax;
  slider.SetValue(0.4f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
  EXPECT_EQ(slider.fillRect->anchorMax, anchors) << "the fill's rect stays put";
}

}  // namespace
