#pragma once
// A world with scripted services, a skin catalogue and the screens that show skins, made the
// way a scene load makes them: a disabled holder, the component, its fields, then activation.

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
#include "game/game_setup.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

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

class SkinsWorld : public testing_support::TestWorld {
 protected:
  SkinsWorld() {
    RegisterComponents();
    world.AddSystem<engine::Input>(world);
  }
  ~SkinsWorld() override {
    Money::onMoneyChanged.Clear();
    SkinManager::onShowNewSkinsMarker = nullptr;
  }

  template <class T, class Setup>
  T& Make(const std::string& name, Setup setup) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    setup(component);
    object.SetActive(true);
    return component;
  }
  SkinManager& MakeSkins(std::vector<HooverCharacter> catalogue) {
    return Make<SkinManager>("Skins", [&](SkinManager& m) { m.skins = std::move(catalogue); });
  }
  engine::SceneObject& Element(const std::string& name, engine::SceneObject* parent = nullptr) {
    engine::SceneObject& object = world.CreateObject(name, parent);
    object.AddComponent<engine::RectTransform>();
    return object;
  }
  engine::Text& Label(const std::string& name, engine::SceneObject* parent) {
    return Element(name, parent).AddComponent<engine::Text>();
  }

  testing_support::ScopedScriptedVentry ventry;
};

}  // namespace game::skins_test
