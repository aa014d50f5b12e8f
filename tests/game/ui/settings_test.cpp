// The settings panel and its switches, the links it opens, the comfort settings they drive, and
// the small widgets and key table of the screens.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/platform/frame_limiter.h"
#include "engine/platform/url_opener.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effects.h"
#include "engine/ui/toggle.h"
#include "game/economy/money.h"
#include "game/game_setup.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/ui/comfort_settings.h"
#include "game/ui/localisation_keys.h"
#include "game/ui/support_links.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_text.h"
#include "game/ui/ui_widgets.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game {
namespace {

// Checks the settings panel by flipping toggles and pressing buttons in a test world, then reading
// the traces this leaves: stored preferences, analytics calls, opened addresses, the target frame
// rate and the log. The fixture catches addresses and service calls for each test, MakePanel
// builds a panel with its toggles, and EventsSent turns the recorded calls into comparable lines.
// Preferences outlive a panel within a test, so a second panel can show what the first one stored.
// The widget tests build their own small objects in the same world, while the plain tests at the
// end need no world at all.
class SettingsTest : public testing_support::TestWorld {
 protected:
  SettingsTest() {
    RegisterComponents();
    // Every address is recorded rather than opened, and returning true tells the caller that the
    // opening succeeded.
    engine::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  // The installed opener captures this fixture, so it has to be removed before the fixture goes; a
  // later call would otherwise write into a destroyed list.
  ~SettingsTest() override { engine::SetUrlOpener(nullptr); }

  // The panel as the menu scene builds it: fields set while inactive, then activated.
  UISettings& MakePanel() {
    engine::SceneObject& root = world.CreateObject("Settings");
    // Inactive first, so that the component's start-up, which comes with activation, already finds
    // its panel and toggles in place.
    root.SetActive(false);
    auto& settings = root.AddComponent<UISettings>();
    settings.panel = &world.CreateObject("Panel", &root);
    // The loop runs over pointers to the Ref fields, so each assignment lands in the settings
    // component; a list of Ref values would only fill copies. A new switch has to be added here as
    // well as to kSwitches, or its Ref stays unset when the table reaches it.
    for (engine::Ref<engine::Toggle>* toggle :
         {&settings.toggleSound, &settings.toggleHaptics, &settings.toggleBatterySaver,
          &settings.toggleReducedMotion, &settings.toggleSizeClass}) {
      *toggle = &world.CreateObject("Toggle", settings.panel.Get()).AddComponent<engine::Toggle>();
    }
    root.SetActive(true);
    Step(1);
    return settings;
  }

  // Gives one line per SendEvent call since the test began, oldest first: the event's name, then "
  // name=value" for each parameter, as in "sound_toggled status=off". A parameter that does not
  // hold a string makes std::get throw, which fails the test.
  std::vector<std::string> EventsSent() const {
    std::vector<std::string> events;
    for (const auto& call : ventry->CallsTo("SendEvent")) {
      std::string line = call.texts.at(0);
      for (const AnalyticsParam& param : call.params) line += " " + param.name + "=" + std::get<std::string>(param.value.value);
      events.push_back(line);
    }
    return events;
  }

  // Records the service calls of the running test and supplies the player id and texts that the
  // test sets on it.
  testing_support::ScopedScriptedVentry ventry;
  // Addresses in the order they were asked for; a test may clear it between two rounds of clicks.
  std::vector<std::string> opened;
};

// The toggle is a pointer to member, so the same row can be applied to the first panel and to the
// one built after it.
struct SwitchCase {
  const char* key;
  // 1 for on, 0 for off, the same form in which the preference is stored.
  int byDefault;
  engine::Ref<engine::Toggle> UISettings::*toggle;
  const char* event;  // the analytics event of a change; nullptr: none
};

// The two rows with an event account for the total of two events that the switch test expects.
const SwitchCase kSwitches[] = {
    {"sound", 1, &UISettings::toggleSound, "sound_toggled"},
    {"haptics", 1, &UISettings::toggleHaptics, "haptic_toggled"},
    {ComfortSettings::kBatterySaverKey, 0, &UISettings::toggleBatterySaver, nullptr},
    {ComfortSettings::kReducedMotionKey, 0, &UISettings::toggleReducedMotion, nullptr},
    {ComfortSettings::kShowSizeClassKey, 0, &UISettings::toggleSizeClass, nullptr},
};

TEST_F(SettingsTest, EachSwitchShowsItsDefaultStoresItsChangeAndComesBackAsStored) {
  UISettings& first = MakePanel();
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.key);
    engine::Toggle& toggle = *(first.*c.toggle);
    EXPECT_EQ(toggle.isOn, c.byDefault == 1);
    toggle.SetIsOn(!toggle.isOn);
    // The fallback of -1 tells a missing preference from a stored 0. For sound, on by default, the
    // flip must store 0 and send "status=off".
    EXPECT_EQ(prefs.GetInt(c.key, -1), c.byDefault == 1 ? 0 : 1);
    if (c.event) {
      ASSERT_FALSE(EventsSent().empty());
      EXPECT_EQ(EventsSent().back(), std::string(c.event) + " status=" + (c.byDefault == 1 ? "off" : "on"));
    }
  }
  EXPECT_EQ(EventsSent().size(), 2u);  // the comfort switches send nothing

  // A later run reads every switch back as it was left.
  world.DestroyImmediate(world.Find("Settings"));
  UISettings& second = MakePanel();
  for (const SwitchCase& c : kSwitches) {
    SCOPED_TRACE(c.key);
    // Each switch was flipped exactly once, so all must now differ from their defaults: sound (1)
    // is off, the battery saver (0) is on.
    EXPECT_EQ((second.*c.toggle)->isOn, c.byDefault != 1);
  }
}

TEST_F(SettingsTest, TheBatterySaverHalvesTheFrameRateTheWindowAimsAt) {
  // Stored before the panel exists, so the rate of 30 below can only come from the panel's
  // start-up, not from a toggle change.
  prefs.SetInt(ComfortSettings::kBatterySaverKey, 1);
  UISettings& settings = MakePanel();
  EXPECT_EQ(world.time().targetFrameRate(), 30);  // the stored choice holds from the start

  engine::FrameLimiter limiter(60);
  limiter.Follow(world.time().targetFrameRate());
  EXPECT_DOUBLE_EQ(limiter.period(), 1.0 / 30.0);
  limiter.Follow(0);  // no wish: the rate stays
  EXPECT_DOUBLE_EQ(limiter.period(), 1.0 / 30.0);

  // The limiter learns of the new rate only through Follow, so the test passes it on by hand after
  // the switch has changed the world's target.
  settings.toggleBatterySaver->SetIsOn(false);
  EXPECT_EQ(world.time().targetFrameRate(), 60);
  limiter.Follow(world.time().targetFrameRate());
  EXPECT_DOUBLE_EQ(limiter.period(), 1.0 / 60.0);
}

TEST_F(SettingsTest, ReducedMotionTakesTheBounceOutOfTheNextRoundsCamera) {
  engine::SceneObject& managers = world.CreateObject("Managers");
  auto& game = managers.AddComponent<GameManager>();
  game.menuCamera = &world.CreateObject("Menu Camera").AddComponent<engine::Camera>();
  game.mainCamera = &world.CreateObject("Round Camera").AddComponent<engine::Camera>();
  // An empty loader lets a round begin without any map being loaded.
  game.mapLoader = [](const std::string&) {};
  UISettings& settings = MakePanel();
  // Covers both directions, and returns to true to show that an earlier round's choice does not
  // stick. The camera flag is read only after the level-begin event, since the choice is for the
  // next round.
  for (bool reduced : {true, false, true}) {
    settings.toggleReducedMotion->SetIsOn(reduced);
    EventManager::Event(kOnLevelBegin);
    EXPECT_EQ(game.useBouncyCamera, !reduced);
  }
}

// Letters, digits and "-._~" pass unchanged and every other byte becomes %XX. In UTF-8 "ü" is the
// two bytes C3 BC, hence "%C3%BC". A plus sign must be encoded too, because many readers of a
// query take a bare one for a space.
TEST_F(SettingsTest, QueryValuesArePercentEncodedByteByByte) {
  const std::pair<const char*, const char*> cases[] = {
      {"plain-._~AZaz09", "plain-._~AZaz09"},
      {"two words", "two%20words"},
      {"a&b=c?d#e", "a%26b%3Dc%3Fd%23e"},
      {"100% +1", "100%25%20%2B1"},
      {"Grüße", "Gr%C3%BC%C3%9Fe"},
      {"line\nbreak", "line%0Abreak"},
      {"", ""},
  };
  for (const auto& [text, encoded] : cases) EXPECT_EQ(SupportLinks::PercentEncode(text), encoded) << text;
}

TEST_F(SettingsTest, TheLinkButtonsOpenTheStoredAddressesOrTheDefaults) {
  // The "&" and the space would break the mail link if left raw: an unencoded "&" would end the
  // subject and start a new field.
  ventry->playerId = "p&1 x";
  UISettings& settings = MakePanel();
  settings.OnClickMail();
  settings.OnClickPrivacyPolicy();
  settings.OnClickOrvaneBanner();
  EXPECT_EQ(opened, (std::vector<std::string>{
                        "mailto:support@orvane.example?subject=Vacuvia3D%20Support%20From%20p%261%20x"
                        "&body=ID%3A%20p%261%20x",
                        "https://privacy.orvane.example/privacy/index.html",
                        "https://www.orvane.example/",
                    }));
  EXPECT_EQ(EventsSent().back(), "publish_pressed");

  opened.clear();
  // The panel is not rebuilt after these are stored, so the addresses must be looked up at each
  // click.
  prefs.SetString(SupportLinks::kSupportKey, "help@example.org");
  prefs.SetString(SupportLinks::kPrivacyKey, "https://legal.example.org/");
  prefs.SetString(SupportLinks::kHomeKey, "javascript:alert(1)");
  settings.OnClickMail();
  settings.OnClickPrivacyPolicy();
  settings.OnClickOrvaneBanner();
  ASSERT_EQ(opened.size(), 3u);
  EXPECT_TRUE(opened[0].starts_with("mailto:help@example.org?subject="));
  // The preference holds only the base address; the page's path is appended to it.
  EXPECT_EQ(opened[1], "https://legal.example.org/privacy/index.html");
  EXPECT_EQ(opened[2], "https://www.orvane.example/");  // an unusable address falls back
  EXPECT_TRUE(log.ContainsSubstring("javascript:alert(1)"));
}

TEST_F(SettingsTest, OnlyUsableAddressesAreTaken) {
  for (const char* good : {"a@b.c", "support+game@orvane.example"})
    EXPECT_TRUE(SupportLinks::IsMailAddress(good)) << good;
  // A "?" or "&" is refused because it could add fields, such as a copy recipient, to the mailto
  // link built from the address.
  for (const char* bad : {"", "nobody", "@b.c", "a@", "a@b@c", "a b@c.d", "a@b.c?cc=x", "a@b.c&body=x"})
    EXPECT_FALSE(SupportLinks::IsMailAddress(bad)) << bad;
  for (const char* good : {"https://orvane.example", "http://orvane.example/x?y=1"})
    EXPECT_TRUE(SupportLinks::IsWebAddress(good)) << good;
  for (const char* bad : {"", "orvane.example", "ftp://orvane.example", "https://", "https:///x",
                          "https://a b.example", "javascript:alert(1)"})
    EXPECT_FALSE(SupportLinks::IsWebAddress(bad)) << bad;
}

TEST_F(SettingsTest, ThePanelOpensWithItsEventAndCloses) {
  UISettings& settings = MakePanel();
  EXPECT_FALSE(settings.isOpen());  // hidden at creation
  UISettings::Show();
  EXPECT_TRUE(settings.isOpen());
  // Comparing the whole list also shows that building the panel sends nothing.
  EXPECT_EQ(EventsSent(), (std::vector<std::string>{"settings_pressed"}));
  settings.Close();
  // Closing may take some frames, so the panel's state is checked only after 30 of them.
  Step(30);
  EXPECT_FALSE(settings.isOpen());
}

TEST_F(SettingsTest, LookedUpTextsAreRaisedAppendedOrEmptiedAsTheirWidgetsSay) {
  ventry->SetText("SHOP_OK", "Okay");
  ventry->SetText("COLLECT_DIALOG_SINGLE", "Einsammeln");  // not English
  struct Case {
    const char* key;
    bool upper;
    const char* append;
    const char* shown;
  };
  const Case cases[] = {
      {"SHOP_OK", true, " !", "OKAY !"},
      {"SHOP_OK", false, " !", "Okay !"},
      {"SHOP_OK", true, "", "OKAY"},
  };
  for (const Case& c : cases) {
    engine::SceneObject& object = world.CreateObject("Lookup");
    object.SetActive(false);
    auto& text = object.AddComponent<engine::Text>();
    auto& lookup = object.AddComponent<UITextLookupEx>();
    lookup.key = c.key;
    lookup.forceUppercase = c.upper;
    lookup.append = c.append;
    object.SetActive(true);
    Step(1);
    EXPECT_EQ(text.text, c.shown);
  }
  engine::SceneObject& english = world.CreateObject("EnglishOnly");
  english.SetActive(false);
  auto& only = english.AddComponent<engine::Text>();
  only.text = "Collect";
  english.AddComponent<UINonEnglishTextRemover>();
  english.SetActive(true);
  // No frame is stepped here: the text must already be empty when SetActive returns.
  EXPECT_EQ(only.text, "");
}

TEST_F(SettingsTest, ARecolorableSwitchesWhatItHasBetweenItsTwoColours) {
  const glm::vec4 red(1, 0, 0, 1), grey(0.5f, 0.5f, 0.5f, 1), black(0, 0, 0, 1), white(1);
  engine::SceneObject& both = world.CreateObject("Both");
  both.SetActive(false);
  auto& image = both.AddComponent<engine::Image>();
  auto& text = both.AddComponent<engine::Text>();
  image.color = grey;
  text.color = red;  // with both, the text's colour is the one recorded
  // Added while the object is inactive, so altColor is set before activation. Only one normal
  // colour is kept for both parts, so the image's own grey is lost: switching back gives it the
  // text's red.
  auto& recolor = both.AddComponent<UIRecolorable>();
  recolor.altColor = black;
  both.SetActive(true);
  recolor.SetColor(true);
  EXPECT_EQ(image.color, black);
  EXPECT_EQ(text.color, black);
  recolor.SetColor(false);
  EXPECT_EQ(image.color, red);
  EXPECT_EQ(text.color, red);

  engine::SceneObject& shadowOnly = world.CreateObject("ShadowOnly");
  shadowOnly.SetActive(false);
  auto& shadow = shadowOnly.AddComponent<engine::Shadow>();
  shadow.effectColor = grey;
  // With neither image nor text, the shadow is what changes, using shadowAltColor and its own
  // recorded grey.
  auto& onlyShadow = shadowOnly.AddComponent<UIRecolorable>();
  onlyShadow.shadowAltColor = white;
  shadowOnly.SetActive(true);
  onlyShadow.SetColor(true);
  EXPECT_EQ(shadow.effectColor, white);
  onlyShadow.SetColor(false);
  EXPECT_EQ(shadow.effectColor, grey);
}

TEST_F(SettingsTest, AMoneyDisplayFollowsTheWalletUntilItIsDestroyed) {
  Money::Set(1500, true);
  engine::SceneObject& object = world.CreateObject("Money");
  auto& text = object.AddComponent<engine::Text>();
  object.AddComponent<UIMoney>();
  Step(1);
  EXPECT_EQ(text.text, "$1.5k");
  Money::Add(250);
  // Read without a step in between, so the text must be rewritten during Money::Add itself.
  EXPECT_EQ(text.text, "$1.8k");  // 1750 to one decimal place
  world.DestroyImmediate(&object);
  Money::Add(1);  // no listener is left behind to write into a destroyed text
  // This counts the listeners of the whole wallet, so anything else subscribed in this test would
  // fail it as well.
  EXPECT_EQ(Money::onMoneyChanged.size(), 0u);
}

// The first word forms the top line, the second goes before "3D" below, and further words are
// dropped: "Big Vacuum Town" loses "Town".
TEST(TitleBarTest, TheTitleSplitsIntoTwoUpperCaseLinesEndingIn3D) {
  struct Case {
    const char* title;
    const char* top;
    const char* bottom;
  };
  const Case cases[] = {
      {"Vacuvia", "VACUVIA", "3D"},
      {"Vacuvia City", "VACUVIA", "CITY 3D"},
      {"Big Vacuum Town", "BIG", "VACUUM 3D"},
  };
  for (const Case& c : cases) {
    const UITitleBar::Lines lines = UITitleBar::Split(c.title);
    EXPECT_EQ(lines.top, c.top) << c.title;
    EXPECT_EQ(lines.bottom, c.bottom) << c.title;
  }
}

// In UTF-8 these accented capitals lie 0x20 below their small letters in the second byte: "ä" is
// C3 A4, "Ä" is C3 84. The same shift would turn "÷" (C3 B7) into "×" (C3 97), so that sign needs
// an exception, and three-byte characters must pass whole.
TEST(UpperCaseTest, AccentedLettersAreRaisedAndOtherSequencesKept) {
  const std::pair<const char*, const char*> cases[] = {
      {"Datenschutzerklärung", "DATENSCHUTZERKLÄRUNG"},
      {"größe über café", "GRÖßE ÜBER CAFÉ"},  // no single capital for ß
      {"a÷b", "A÷B"},
      {"日本", "日本"},
  };
  for (const auto& [text, upper] : cases) EXPECT_EQ(UpperCase(text), upper) << text;
}

TEST(LocalisationKeysTest, EveryKeyOfTheTableHasATextInEachLanguage) {
  for (const char* language : {"en", "de"}) {
    std::ifstream file(engine::AssetRoot() / "localization" / (std::string(language) + ".json"));
    // Stops the test when a language file cannot be opened, since parsing an unopened stream would
    // throw.
    ASSERT_TRUE(file) << language;
    const nlohmann::json table = nlohmann::json::parse(file);
    for (std::string_view key : LocalisationKeys::all) {
      // The lookup is at the top level only, so a dotted name such as "Generic.Level" is one flat
      // key and not a path into nested objects.
      EXPECT_TRUE(table.contains(std::string(key))) << language << ": " << key;
    }
  }
  EXPECT_EQ(std::string_view(LocalisationKeys::Generic_Level), "Generic.Level");
}

}  // namespace
}  // namespace game
