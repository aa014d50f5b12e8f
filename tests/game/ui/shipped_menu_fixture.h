#pragma once
// Test worlds for the shipped menu scene (build index 0): every component type registered, the
// screen put back after each test; ShippedMenuFixture adds input and the UI systems on a
// 1080 x 1920 screen.

#include <gtest/gtest.h>

#include "engine/anim/register.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/register.h"
#include "engine/input/input.h"
#include "engine/render/register.h"
#include "engine/render/screen.h"
#include "engine/ui/register.h"
#include "game/game_setup.h"
#include "game/match/game_manager.h"
#include "game/ui/ui_map_picker.h"
#include "support/test_world.h"

namespace game::shipped_menu {

class GameComponentsWorld : public testing_support::TestWorld {
 protected:
  GameComponentsWorld() {
    engine::render::RegisterComponents();
    engine::audio::RegisterComponents();
    engine::anim::RegisterComponents();
    RegisterComponents();
  }
  ~GameComponentsWorld() override { engine::Screen::Reset(); }

  /// Loads the menu scene; the caller lets it run as long as it needs.
  void LoadMenuScene() {
    auto& scenes = world.AddSystem<engine::SceneManager>(world);
    ASSERT_TRUE(scenes.LoadBuildList());
    ASSERT_NE(scenes.LoadScene(0), nullptr);
  }
};

class ShippedMenuFixture : public GameComponentsWorld {
 protected:
  ShippedMenuFixture() : input(world.AddSystem<engine::Input>(world)) {
    engine::ui::AddSystems(world);
    engine::Screen::SetSize({1080, 1920});
  }

  /// Loads the menu scene and lets it start: the game manager and the map picker are there.
  void LoadMenu() {
    LoadMenuScene();
    Step(2);
    ASSERT_NE(GameManager::instance, nullptr);
    ASSERT_NE(UIMapPicker::instance, nullptr);
  }

  engine::Input& input;
};

}  // namespace game::shipped_menu
