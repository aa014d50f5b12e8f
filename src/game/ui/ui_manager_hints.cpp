/*
 * Decides which main menu hints show, from what the wallet can afford, whether the airport is
 * unlocked and a stored tutorial flag. ShowMenuHints judges both hints together, while the button
 * handlers hide their own hint and then open the map picker or store the flag that ShowMenuHints
 * reads next time.
 */
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "game/economy/money.h"
#include "game/economy/upgrade_manager.h"
#include "game/match/game_manager.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_map_picker.h"

namespace game {

namespace {

constexpr const char* kHintMap = "airport";
constexpr const char* kDoneUpgradeTutorialKey = "doneUpgradeTutorial";

bool AnyUpgradeAffordable() {
  const UpgradeManager* upgrades = UpgradeManager::instance;
  if (!upgrades) return false;
  for (const Upgrade& upgrade : upgrades->newUpgrades) {
    // Upgrades at their maximum level are skipped, so money alone does not bring the tutorial up
    // when nothing is left to buy.
    if (!upgrade.atMaxLevel() && Money::CanAfford(upgrade.GetUpgradeCost())) return true;
  }
  return false;
}

void SetHint(engine::Ref<engine::SceneObject>& hint, bool on) {
  if (hint && hint->activeSelf() != on) hint->SetActive(on);
}

}  // namespace

void UIManager::ShowMenuHints(bool comingFromEndleaderboard) {
  GameManager* manager = GameManager::instance;
  const GameMap* airport = manager ? manager->GetMap(kHintMap) : nullptr;
  const bool airportForSale = airport && !manager->IsMapUnlocked(airport->id) && Money::CanAfford(airport->price);
  // Shown only on the way back from a round; a hint whose map has been bought meanwhile goes.
  if (comingFromEndleaderboard && airportForSale) SetHint(mapTutorialScreen, true);
  // Coming from elsewhere with the airport still for sale runs neither branch, so the map hint
  // stays as it was.
  if (!airportForSale) SetHint(mapTutorialScreen, false);

  const bool tutorialDone = engine::PlayerPrefs(world()).GetInt(kDoneUpgradeTutorialKey, 0) == 1;
  // Unlike the map hint, this one is hidden whenever the menu opens without a round just ended.
  SetHint(idleModeTutorial_Upgrade, comingFromEndleaderboard && !tutorialDone && AnyUpgradeAffordable());
}

void UIManager::OnClickShowMap() {
  UIMapPicker::Show();
}

void UIManager::OnClickShowMapFromUnlock() {
  SetHint(mapTutorialScreen, false);
  OnClickShowMap();
}

void UIManager::OnClickUpgradeTutorialFinish() {
  // With the timer at 12.5, a tap at 12.4 is dropped and one at 12.5 counts.
  if (idleModeTutorialUpgradeTimer > world().time().time()) return;
  FinishUpgradeTutorial();
}

void UIManager::FinishUpgradeTutorial() {
  engine::PlayerPrefs(world()).SetInt(kDoneUpgradeTutorialKey, 1);
  SetHint(idleModeTutorial_Upgrade, false);
}

}  // namespace game
