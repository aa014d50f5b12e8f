// The drawer that slides out of the main menu's gear, as the menu scene ships it: taps on the
// gear within its guard time count once, its quick switches store and show sound and haptics
// exactly as the settings panel's switches do, the shipped menu music loops on the menu and
// is silent in the round and with sound off, the drawer goes when PLAY is pressed or another
// screen comes up, and on every screen shape its buttons stay on the screen and clear of the menu's.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <cstdlib>

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/match/game_manager.h"
#include "game/ui/menu_parts_fixture.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_map_picker.h"
#include "game/ui/ui_settings.h"
#include "support/services_scripted.h"

namespace game {
namespace {

class SettingsDrawerTest : public menu_parts::MenuPartsFixture {
 protected:
  SettingsDrawerTest() {
    // The dummy sound device, so the music is heard (or not) as on a phone.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    audio = &world.AddSystem<engine::Audio>();
    // The game manager by hand (no maps to load) with the scene's menu music.
    engine::SceneObject& managers = world.CreateObject("Managers");
    game = &managers.AddComponent<GameManager>();
    game->menuCamera = &world.CreateObject("Menu Camera").AddComponent<engine::Camera>();
    game->mainCamera = &world.CreateObject("Round Camera").AddComponent<engine::Camera>();
    game->mapLoader = [](const std::string&) {};
    Build({"UIManager", "UI", "Settings", "Maps", "SettingsDrawer", "MenuMusic"});
    music = &Find("MenuMusic");
    game->menuMusic = music;
    Step(2);
  }
  ~SettingsDrawerTest() override { unsetenv("SDL_AUDIODRIVER"); }

  void TapGear() { Tap("UI/MainMenu/SettingsButton"); }
  engine::SceneObject& drawer() { return Find("SettingsDrawer/Drawer"); }
  bool open() const { return UIManager::instance && UIManager::instance->idleModeSettingsOpen; }
  std::string iconOf(const std::string& button) {
    const auto* image = Find("SettingsDrawer/Drawer/" + button + "/Icon").GetComponent<engine::Image>();
    return image ? image->sprite : "";
  }

  testing_support::ScopedScriptedVentry ventry;
  engine::Audio* audio = nullptr;
  GameManager* game = nullptr;
  engine::SceneObject* music = nullptr;
};

TEST_F(SettingsDrawerTest, TheGearTurnsTheDrawerRoundOncePerTapOutsideItsGuardTime) {
  ASSERT_NE(UIManager::instance, nullptr);
  ASSERT_EQ(UIManager::instance->idleModeSettingsMenuAnimator.Get(), drawer().GetComponent<engine::Animator>());
  ASSERT_FALSE(drawer().activeSelf());
  struct DrawerTap {
    double waitBefore;  // seconds since the previous tap ended
    bool openAfter;
  };
  // Each tap takes two frames (1/30 s) of its own.
  const DrawerTap taps[] = {
      {0.0, true},   // opens
      {0.2, true},   // a double tap: ignored
      {0.3, true},   // 0.57 s after the first: still ignored
      {0.1, false},  // past 0.6 s: closes
      {0.1, false},  // ignored
      {0.55, true},  // past the guard again: opens
  };
  for (std::size_t i = 0; i < std::size(taps); ++i) {
    SCOPED_TRACE(i);
    StepSeconds(taps[i].waitBefore);
    TapGear();
    EXPECT_EQ(open(), taps[i].openAfter);
    EXPECT_TRUE(drawer().activeSelf());  // on its way in or out
    EXPECT_EQ(drawer().GetComponent<engine::Animator>()->currentStateName(), taps[i].openAfter ? "Appear" : "Disappear");
  }
  EXPECT_FALSE(UISettings::instance->isOpen());  // the gear no longer opens the panel itself
  StepSeconds(0.7);
  TapGear();
  EXPECT_FALSE(open());
  StepSeconds(0.5);
  EXPECT_FALSE(drawer().activeSelf());  // "Disappear" takes it away at its end
}

struct DrawerSwitchCase {
  const char* key;
  const char* button;       // the drawer's
  const char* panelSwitch;  // the panel card's row
  engine::Ref<engine::Toggle> UISettings::*toggle;
  const char* onSprite;
  const char* offSprite;
  const char* event;
  bool drivesMusic;
};

const DrawerSwitchCase kDrawerSwitches[] = {
    {"sound", "SoundButton", "Sound", &UISettings::toggleSound, "sound_on", "sound_off", "sound_toggled", true},
    {"haptics", "HapticsButton", "Haptics", &UISettings::toggleHaptics, "haptics_on", "haptics_off", "haptic_toggled",
     false},
};

TEST_F(SettingsDrawerTest, TheDrawersSwitchesAndThePanelsStoreShowAndSoundTheSame) {
  UISettings& panel = *UISettings::instance;
  for (const DrawerSwitchCase& c : kDrawerSwitches) {
    SCOPED_TRACE(c.key);
    music->SetActive(true);
    TapGear();
    StepSeconds(0.7);
    EXPECT_EQ(iconOf(c.button), c.onSprite);

    Tap(std::string("SettingsDrawer/Drawer/") + c.button);
    EXPECT_EQ(prefs.GetInt(c.key, -1), 0);
    EXPECT_EQ(iconOf(c.button), c.offSprite);
    EXPECT_FALSE((panel.*c.toggle)->isOn);  // the panel's switch agrees
    EXPECT_EQ(music->activeSelf(), !c.drivesMusic);
    const auto& sent = ventry->CallsTo("SendEvent");
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back().texts.at(0), c.event);
    EXPECT_EQ(std::get<std::string>(sent.back().params.at(0).value.value), "off");

    // The drawer's third button opens the panel and puts the drawer away.
    Tap("SettingsDrawer/Drawer/MoreButton");
    EXPECT_TRUE(panel.isOpen());
    EXPECT_FALSE(open());
    StepSeconds(0.5);
    EXPECT_FALSE(drawer().activeSelf());

    Tap(std::string("Settings/Panel/Card/") + c.panelSwitch + "/Toggle");
    EXPECT_EQ(prefs.GetInt(c.key, -1), 1);
    EXPECT_TRUE(music->activeSelf());
    Tap("Settings/Panel/Card/CloseButton");
    StepSeconds(0.5);
    TapGear();
    StepSeconds(0.7);
    EXPECT_EQ(iconOf(c.button), c.onSprite);  // the drawer shows what the panel stored
    TapGear();
    StepSeconds(0.7);
  }
  // Sound off keeps the music off each time the menu comes back.
  UISettings::SetSound(world, false);
  music->SetActive(true);
  UIManager::instance->ShowMainMenu(true);
  EXPECT_FALSE(music->activeSelf());
}

TEST_F(SettingsDrawerTest, TheMenuMusicLoopsOnTheMenuAndIsSilentInTheRoundAndWithSoundOff) {
  if (!audio->hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  auto* source = music->GetComponent<engine::AudioSource>();
  ASSERT_NE(source, nullptr);
  ASSERT_NE(source->clip(), nullptr);  // the shipped tune, found by its name
  EXPECT_TRUE(source->loop);
  EXPECT_TRUE(source->isPlaying());  // the menu came up with sound on
  struct Moment {
    const char* what;
    std::function<void()> act;
    bool heard;
  };
  UIManager& ui = *UIManager::instance;
  const Moment moments[] = {
      {"sound off", [this] { UISettings::SetSound(world, false); }, false},
      {"the menu again with sound off", [&ui] { ui.ShowMainMenu(true); }, false},
      {"sound on", [this] { UISettings::SetSound(world, true); }, true},
      {"sound off and on in the round",
       [this, &ui] {
         ui.OnLevelBegin();
         UISettings::SetSound(world, false);
         UISettings::SetSound(world, true);
       },
       false},
      {"the round ends", [&ui] { ui.OnLevelProgress(); }, false},
      {"back on the menu", [&ui] { ui.ShowMainMenu(true); }, true},
  };
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.what);
    m.act();
    Step();
    EXPECT_EQ(music->activeSelf(), m.heard);
    EXPECT_EQ(source->isPlaying(), m.heard);
  }
}

TEST_F(SettingsDrawerTest, ASoundAskedForSeveralTimesInOneFrameStartsOnceAndAgainTheNextFrame) {
  if (!audio->hasDevice()) GTEST_SKIP() << "SDL has no dummy audio driver here";
  UISettings::SetSound(world, true);
  const int before = audio->playingCount();
  for (int i = 0; i < 3; ++i) game->PlaySound("pickup");
  game->PlaySound("click");
  EXPECT_EQ(audio->playingCount(), before + 2);
  Step();
  const int next = audio->playingCount();
  game->PlaySound("pickup");
  EXPECT_EQ(audio->playingCount(), next + 1);
}

TEST_F(SettingsDrawerTest, TheDrawerGoesWhenPlayIsPressedOrAnotherScreenComesUp) {
  struct Leaving {
    const char* what;
    std::function<void()> act;
  };
  const Leaving cases[] = {
      {"PLAY", [this] { game->StartGame(true); }},
      {"the map picker", [] { UIMapPicker::Show(); }},
      {"the main menu hides", [this] { Find("UI/MainMenu").SetActive(false); }},
  };
  for (const Leaving& c : cases) {
    SCOPED_TRACE(c.what);
    TapGear();
    StepSeconds(0.7);
    ASSERT_TRUE(open());
    c.act();
    Step();
    EXPECT_FALSE(open());
    StepSeconds(0.5);
    EXPECT_FALSE(drawer().activeSelf());
    // Back to the menu for the next case.
    if (UIMapPicker::instance) UIMapPicker::instance->Close();
    Find("UI/MainMenu").SetActive(true);
    StepSeconds(0.7);
  }
}

TEST_F(SettingsDrawerTest, TheOpenDrawerStaysOnScreenAndClearOfTheMenusButtons) {
  const char* const kButtons[] = {"SoundButton", "HapticsButton", "MoreButton"};
  const char* const kMenuParts[] = {"Title",          "Money",      "Level",      "Upgrades", "PlayButton",
                                    "SettingsButton", "ShopButton", "MapsButton"};
  auto overlap = [](const engine::UIRect& a, const engine::UIRect& b) {
    return a.min.x < b.max().x - 0.5f && b.min.x < a.max().x - 0.5f && a.min.y < b.max().y - 0.5f &&
           b.min.y < a.max().y - 0.5f;
  };
  struct DrawerShape {
    glm::ivec2 screen;
    bool sideways;  // to the gear's left; else above it
  };
  // Above the gear a tall screen has the upgrade cards (and PLAY, narrower than 9:16), a wide
  // one the level: the drawer runs along the bottom or under the level. A short menu without
  // its cards leaves the column free.
  const DrawerShape shapes[] = {{{1080, 1920}, true}, {{720, 1600}, true}, {{1920, 1080}, true},
                                {{1600, 900}, true},  {{2400, 1080}, true}, {{1080, 1920}, false}};
  for (const DrawerShape& shape : shapes) {
    const glm::ivec2 screen = shape.screen;
    if (!shape.sideways) Find("UI/MainMenu/Upgrades").SetActive(false);
    SCOPED_TRACE(::testing::Message() << screen.x << " x " << screen.y);
    engine::Screen::SetSize(screen);
    StepSeconds(0.7);
    TapGear();
    StepSeconds(0.7);
    ASSERT_TRUE(open());
    const engine::UIRect gear = ScreenRect("UI/MainMenu/SettingsButton");
    const bool wide = shape.sideways;
    std::vector<engine::UIRect> placed;
    for (const char* name : kButtons) {
      SCOPED_TRACE(name);
      const engine::UIRect r = ScreenRect(std::string("SettingsDrawer/Drawer/") + name);
      EXPECT_NEAR(r.width(), gear.width(), 1.0f);  // the gear's size on every scaling
      EXPECT_NEAR(r.height(), gear.height(), 1.0f);
      EXPECT_GE(r.min.x, 0.0f);
      EXPECT_GE(r.min.y, 0.0f);
      EXPECT_LE(r.max().x, static_cast<float>(screen.x));
      EXPECT_LE(r.max().y, static_cast<float>(screen.y));
      // In line with the gear, on the side the shape leaves free.
      if (wide) {
        EXPECT_NEAR(r.center().y, gear.center().y, 1.0f);
        EXPECT_LT(r.max().x, gear.min.x);
      } else {
        EXPECT_NEAR(r.center().x, gear.center().x, 1.0f);
        EXPECT_GT(r.min.y, gear.max().y);
      }
      for (const char* part : kMenuParts) {
        const std::string path = std::string("UI/MainMenu/") + part;
        if (Find(path).activeSelf()) EXPECT_FALSE(overlap(r, ScreenRect(path))) << part;
      }
      for (const engine::UIRect& other : placed) EXPECT_FALSE(overlap(r, other));
      placed.push_back(r);
    }
    TapGear();
  }
}

}  // namespace
}  // namespace game
