// UI built from scene data: the field names the scenes use, click lists wired by reference,
// and template copies that keep their wiring to their own parts.

#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "engine/assets/prefab_library.h"
#include "engine/assets/scene_builder.h"
#include "engine/core/component_types.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"
#include "ui_events_fixture.h"

namespace {

using ::testing::ElementsAre;

// Builds a menu from JSON, then drives it with a pointer to check layout, clicks and copied
// wiring. Load turns the text into live objects, and Recorder, found under its registered name,
// notes which operations the wired actions reach. References go by id: 3 names an Image component,
// 5 an object, and 10 an object whose component is picked by "type". Play refers to 10 before that
// object appears, so references can be resolved only once the whole tree exists. "Slam" is no
// operation of Recorder, and the slider's 7 lies above its maximum of 1.
constexpr const char* kMenu = R"({
  "id": 1, "name": "Canvas",
  "components": [{"type": "RectTransform"}, {"type": "Canvas", "sortOrder": 3, "matchWidthOrHeight": 0}],
  "children": [
    {"id": 2, "name": "Play",
     "components": [
       {"type": "RectTransform", "anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
        "anchoredPosition": [0, 100], "sizeDelta": [400, 160]},
       {"type": "Image", "id": 3, "sprite": "button_rounded", "imageType": 1, "color": "#3388ffff"},
       {"type": "Button", "targetGraphic": {"ref": 3},
        "colors": {"pressedColor": [0.5, 0.5, 0.5, 1]},
        "onClick": [{"target": {"ref": 10, "type": "UITestRecorder"}, "operation": "Open"},
                    {"target": {"ref": 10, "type": "UITestRecorder"}, "operation": "Slam"}]}],
     "children": [
       {"name": "Label", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Text", "text": "Los geht’s", "fontSize": 60, "fontStyle": 1, "alignment": 4},
         {"type": "Outline", "effectColor": "#000000", "effectDistance": [2, 2]}]}
     ]},
    {"id": 4, "name": "Battery",
     "components": [
       {"type": "RectTransform", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-80, 40]},
       {"type": "Slider", "value": 7, "maxValue": 1, "interactable": false, "fillRect": {"ref": 5}}],
     "children": [
       {"id": 5, "name": "Fill", "components": [
         {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
         {"type": "Image", "imageType": 2, "fillMethod": 0, "fillAmount": 1}]}
     ]},
    {"name": "Sound", "components": [
       {"type": "RectTransform"}, {"type": "Image"},
       {"type": "Toggle", "isOn": false, "onValueChanged": [{"target": {"ref": 10, "type": "UITestRecorder"}, "operation": "Close"}]}]},
    {"id": 10, "name": "Controller", "components": [{"type": "UITestRecorder"}]}
  ]
})";

class SceneUI : public ui_test::PointerWorld {
 protected:
  // Must come before Load: the builder meets "UITestRecorder" only as a string and needs this
  // entry to create the component.
  SceneUI() { engine::ComponentTypes::Global().Register<ui_test::Recorder>("UITestRecorder"); }

  // Builds the document as a root object. The library and the builder live only for this call, so
  // the references are resolved here, after Build has created every object they may point to.
  engine::SceneObject* Load(const char* json) {
    engine::PrefabLibrary prefabs(world);
    engine::SceneBuilder builder(world, prefabs, "menu.json");
    engine::SceneObject* object = builder.Build(nlohmann::json::parse(json), nullptr, "/objects/0");
    builder.ResolveReferences();
    return object;
  }
};

TEST_F(SceneUI, AMenuFromSceneDataLaysOutAndClicks) {
  engine::SceneObject* canvas = Load(kMenu);
  ASSERT_NE(canvas, nullptr);
  // The streamed message is evaluated only when the check fails, so front() is not reached while
  // the log is empty.
  EXPECT_EQ(log.Count(engine::log::Level::Error), 0u) << log.Texts().front();
  // Gives the freshly built components the frame in which their Awake and Start run, before
  // anything is read or tapped.
  Step();
  auto* play = canvas->Find("Play")->GetComponent<engine::Button>();
  auto* recorder = canvas->Find("Controller")->GetComponent<ui_test::Recorder>();
  ASSERT_NE(play, nullptr);
  // Matching the width on 540 x 960: half a pixel per unit; 400 x 160 units 50 up from the bottom.
  const engine::UIRect r = canvas->Find("Play")->GetComponent<engine::RectTransform>()->screenRect();
  // 400 units are 200 pixels, centred on 540: (540 - 200) / 2 = 170. The bottom pivot sits 100
  // units, or 50 pixels, above the lower edge.
  EXPECT_NEAR(r.min.x, 170.0f, 0.01f);
  EXPECT_NEAR(r.min.y, 50.0f, 0.01f);
  EXPECT_NEAR(r.width(), 200.0f, 0.01f);

  // The button covers y from 50 to 130, so (270, 90) is its centre. One click runs both list
  // entries: "Open" is recorded and "Slam" leads to the log line.
  Tap({270, 90});
  EXPECT_THAT(recorder->calls, ElementsAre("Open"));
  EXPECT_TRUE(log.ContainsSubstring("has no operation 'Slam'"))
      << "a broken action name is one log line, the rest still runs";

  auto* battery = canvas->Find("Battery")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(battery->value(), 1.0f) << "the scene's 7 is held to the range";
  // Setting the value from code works although the slider is not interactable, and it reaches the
  // image through fillRect.
  battery->SetValue(0.25f);
  EXPECT_FLOAT_EQ(canvas->Find("Battery/Fill")->GetComponent<engine::Image>()->fillAmount, 0.25f);

  auto* sound = canvas->Find("Sound")->GetComponent<engine::Toggle>();
  EXPECT_FALSE(sound->isOn);
  // Sound has no placement of its own in the data and sits at the middle of the 540 x 960 screen,
  // clear of the Play button. The recorder keeps earlier calls, so "Close" follows "Open".
  Tap({270, 480});
  EXPECT_TRUE(sound->isOn);
  EXPECT_THAT(recorder->calls, ElementsAre("Open", "Close"));
}

TEST_F(SceneUI, ACopiedTemplateTintsAndCallsItsOwnParts) {
  engine::SceneObject* canvas = Load(kMenu);
  engine::SceneObject& original = *canvas->Find("Play");
  engine::SceneObject& copy = world.Instantiate(original, canvas);
  auto* copied = copy.GetComponent<engine::Button>();
  // Compares addresses: a reference still pointing at the original's Image would tint the wrong
  // button.
  EXPECT_EQ(copied->targetGraphic.Get(), copy.GetComponent<engine::Image>())
      << "references inside the copy follow it";
  EXPECT_EQ(copied->colors.pressedColor, glm::vec4(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(copy.Find("Label")->GetComponent<engine::Text>()->text, "Los geht’s");
  auto* recorder = canvas->Find("Controller")->GetComponent<ui_test::Recorder>();
  // Fires the click list directly, with no pointer or frame step. The copied list still holds
  // "Slam" too, which records nothing.
  copied->Press();
  EXPECT_THAT(recorder->calls, ElementsAre("Open")) << "references outside the copy stay";
}

}  // namespace
