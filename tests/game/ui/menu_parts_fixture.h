#pragma once
// A test world holding chosen top-level objects of the shipped menu scene (by name, under an
// inactive "Menu" holder that is switched on once their references are resolved), the game's
// components and the UI systems on a 1080 x 1920 screen, and taps on its elements.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_paths.h"
#include "engine/assets/prefab_library.h"
#include "engine/assets/scene_builder.h"
#include "engine/input/input.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/register.h"
#include "game/game_setup.h"
#include "support/test_world.h"

namespace game::menu_parts {

class MenuPartsFixture : public testing_support::TestWorld {
 protected:
  MenuPartsFixture() : input(world.AddSystem<engine::Input>(world)) {
    RegisterComponents();
    engine::ui::AddSystems(world);
    engine::Screen::SetSize({1080, 1920});
  }

  void Build(const std::vector<std::string>& names) {
    engine::SceneObject& holder = world.CreateObject("Menu");
    holder.SetActive(false);
    const std::optional<nlohmann::json> menu = engine::ReadJsonAsset("scenes/menu.json");
    ASSERT_TRUE(menu);
    engine::PrefabLibrary prefabs(world);
    engine::SceneBuilder builder(world, prefabs, "menu.json");
    for (const nlohmann::json& object : menu->at("objects")) {
      const std::string name = object.value("name", "");
      if (std::find(names.begin(), names.end(), name) != names.end()) builder.Build(object, &holder, "/" + name);
    }
    builder.ResolveReferences();
    holder.SetActive(true);
  }

  /// The element at `path` below the holder, inactive ones included (a stand-in when missing).
  engine::SceneObject& Find(const std::string& path) {
    engine::SceneObject* holder = world.Find("Menu");
    engine::SceneObject* object = holder ? holder->Find(path) : nullptr;
    EXPECT_NE(object, nullptr) << path;
    return object ? *object : world.CreateObject("missing " + path);
  }

  engine::UIRect ScreenRect(const std::string& path) {
    const auto* rect = Find(path).GetComponent<engine::RectTransform>();
    return rect ? rect->screenRect() : engine::UIRect{};
  }

  /// A tap on the middle of the element at `path` (two frames).
  void Tap(const std::string& path) {
    const glm::vec2 at = ScreenRect(path).center();
    input.PushPointerDown(at);
    Step();
    input.PushPointerUp(at);
    Step();
  }

  engine::Input& input;
};

}  // namespace game::menu_parts
