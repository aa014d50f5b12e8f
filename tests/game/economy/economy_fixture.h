#pragma once
// A world with scripted publisher services and the economy's managers made on demand, as the
// menu scene authors them: the fields are set before the first activation.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/scene_object.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/level_manager.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade_manager.h"
#include "support/services_scripted.h"
#include "support/test_world.h"

namespace game::economy_test {

// An upgrade button that writes down what its track asks of it.
class RecordingButton final : public UpgradeButton {
 public:
  std::vector<std::string> calls;
  void Init(Upgrade& upgrade) override { calls.push_back("Init " + upgrade.id); }
  void Refresh() override { calls.emplace_back("Refresh"); }
  void OfferRV() override { calls.emplace_back("OfferRV"); }
  void CancelOfferRV() override { calls.emplace_back("CancelOfferRV"); }
  void ColorAvailable() override { calls.emplace_back("ColorAvailable"); }
  int Count(const std::string& call) const {
    return static_cast<int>(std::count(calls.begin(), calls.end(), call));
  }
};

inline HooverCharacter Skin(std::string name, std::string unlockCode = "", bool silhouette = false) {
  HooverCharacter skin;
  skin.name = std::move(name);
  skin.unlockCode = std::move(unlockCode);
  skin.silhouetteUnlock = silhouette;
  return skin;
}

class EconomyTest : public testing_support::TestWorld {
 protected:
  ~EconomyTest() override {
    Money::onMoneyChanged.Clear();
    SkinManager::onShowNewSkinsMarker = nullptr;
    AchievementManager::onAchievementNotification = nullptr;
    LevelManager::onLevelUp = nullptr;
  }

  /// The three tracks as the menu scene lists them.
  static std::vector<Upgrade> SceneTracks() {
    return {Upgrade{.id = "Battery"}, Upgrade{.id = "Speed"}, Upgrade{.id = "Money"}};
  }

  /// A disabled holder, the component, its fields, then activation: the order a scene load keeps.
  template <class T, class Setup>
  T& Make(const std::string& name, Setup setup) {
    engine::SceneObject& object = world.CreateObject(name);
    object.SetActive(false);
    T& component = object.AddComponent<T>();
    setup(component);
    object.SetActive(true);
    return component;
  }

  UpgradeManager& MakeUpgrades(std::vector<Upgrade> tracks = SceneTracks()) {
    return Make<UpgradeManager>("Upgrades", [&](UpgradeManager& m) { m.newUpgrades = std::move(tracks); });
  }
  SkinManager& MakeSkins(std::vector<HooverCharacter> skins) {
    return Make<SkinManager>("Skins", [&](SkinManager& m) { m.skins = std::move(skins); });
  }
  AchievementManager& MakeAchievements() {
    return Make<AchievementManager>("Achievements", [](AchievementManager&) {});
  }
  LevelManager& MakeLevel() {
    return Make<LevelManager>("Level", [](LevelManager&) {});
  }

  testing_support::ScopedScriptedVentry ventry;
};

}  // namespace game::economy_test
