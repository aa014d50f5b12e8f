#include "game/economy/upgrade_manager.h"

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"

namespace game {

void UpgradeManager::Reflect(engine::FieldVisitor& v) {
  v.Field("newUpgrades", newUpgrades);
}

void UpgradeManager::Awake() {
  instance = this;
  EventManager::ReceiveEvents(*this);
  for (Upgrade& upgrade : newUpgrades) {
    if (upgrade.id == "Battery") battery = &upgrade;
    if (upgrade.id == "Speed") upgradeSpeed = &upgrade;
    if (upgrade.id == "Money") upgradeOfflineEarning = &upgrade;
  }
}

void UpgradeManager::Start() {
  settingsListener_ = Ventry::GameSettings::onGameSettingsUpdated.Add([this] {
    InjectOrvaneSettings();
    Refresh();
  });
  InjectOrvaneSettings();
  Refresh();
}

void UpgradeManager::OnDestroy() {
  if (settingsListener_ != 0) Ventry::GameSettings::onGameSettingsUpdated.Remove(settingsListener_);
  EventManager::StopReceiveEvents(*this);
  if (instance != this) return;
  instance = nullptr;
  battery = upgradeSpeed = upgradeOfflineEarning = nullptr;
}

void UpgradeManager::InjectOrvaneSettings() {
  if (newUpgrades.size() < 3) {
    engine::log::Error("UpgradeManager needs the three tracks Battery, Speed, Money; it has {}",
                       newUpgrades.size());
    return;
  }
  const UpgradeSettingsGroup& settings = GameManager::orvaneSettings().upgradeSettings;
  auto copy = [](Upgrade& upgrade, float affect, float baseAffect, int maxLevel) {
    upgrade.affectMultiplier = affect;
    upgrade.baseAffect = baseAffect;
    upgrade.maxLevel = maxLevel;
  };
  copy(newUpgrades[0], settings.battery.affect, settings.battery.baseAffect, settings.battery.maxLevel);
  copy(newUpgrades[1], settings.speed.affect, settings.speed.baseAffect, settings.speed.maxLevel);
  copy(newUpgrades[2], settings.offline.affect, settings.offline.baseAffect, settings.offline.maxLevel);
}

std::string UpgradeManager::SaveId(const Upgrade& upgrade) const {
  if (!upgrade.perMapUpgrade) return upgrade.id;
  const GameMap* map = GameManager::instance ? GameManager::instance->GetActiveMap() : nullptr;
  return upgrade.id + "." + (map ? map->id : std::string("city"));
}

void UpgradeManager::Refresh() {
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  for (Upgrade& upgrade : newUpgrades) upgrade.level = prefs.GetInt("upgrade." + SaveId(upgrade), 0);
}

}  // namespace game
