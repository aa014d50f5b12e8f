#pragma once
// The economy's test world (scripted services, managers made as a scene load makes them) with
// the game's components registered, the input system, and small builders of UI elements.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "engine/input/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/economy/economy_fixture.h"
#include "game/game_setup.h"

namespace game::skins_test {

inline HooverCharacter Skin(std::string name, double price = 0.0, bool silhouette = false) {
  HooverCharacter skin;
  skin.name = name;
  skin.displayName = "SKIN_" + name;
  skin.unlockMessage = "HOW_" + name;
  skin.useUnlockNumber = false;
  skin.price = price;
  skin.silhouetteUnlock = silhouette;
  return skin;
}

class SkinsWorld : public economy_test::EconomyTest {
 protected:
  SkinsWorld() {
    RegisterComponents();
    world.AddSystem<engine::Input>(world);
  }

  engine::SceneObject& Element(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.AddComponent<engine::RectTransform>();
    return object;
  }
  engine::Text& Label(const std::string& name, engine::SceneObject* parent) {
    return Element(name, parent).AddComponent<engine::Text>();
  }
};

}  // namespace game::skins_test
