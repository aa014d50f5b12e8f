/*
 * Computes a track's price and effect text, and moves its level between memory and the preference
 * store. A level change is stored first and then read back by the refresh, which also redraws the
 * button. Without a current world nothing is loaded or stored, and the level in memory stands.
 */
#include "game/economy/upgrade.h"

#include <charconv>
#include <cmath>

#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "game/economy/currency.h"
#include "game/match/game_manager.h"

namespace game {

namespace {

engine::Preferences* Prefs() {
  engine::World* world = engine::World::Current();
  return world ? &engine::PlayerPrefs(*world) : nullptr;
}

std::string SaveIdOf(const Upgrade& upgrade) {
  if (!upgrade.perMapUpgrade) return upgrade.id;
  // Without an active map the level goes under "city": a per-map "Speed" track gets "Speed.city".
  const GameMap* map = GameManager::instance ? GameManager::instance->GetActiveMap() : nullptr;
  return upgrade.id + "." + (map ? map->id : std::string("city"));
}

// A float written as the shortest text that reads back the same ("2.5", "5").
std::string PlainFloat(float value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

}  // namespace

double Upgrade::GetUpgradeCost() const {
  const float next = static_cast<float>(level) + 1.0f;
  // With the default tuning, level 0 gives 1.5^1, rounded up to 2, so 100 + 100 x 2 = 300; level 1
  // gives 2.25, rounded up to 3, so 400.
  const float growth = useExpo ? std::ceil(std::pow(baseExpo, expoLevelBoost + next)) : next * next;
  return static_cast<double>(baseCost) + static_cast<double>(std::ceil(costMultiplier * growth));
}

std::string Upgrade::GetCurrentAffect() const {
  if (level == 0) return "";
  const float affect = GetAffect();
  if (id == "Money") return "+" + Currency::Format(affect, 1, true);
  return affectPrefix + PlainFloat(affect) + affectSuffix;
}

bool Upgrade::AddProgress(int amount) {
  // Summed in 64 bits so that a large amount cannot overflow before the comparison.
  if (maxLevel > 0 && static_cast<long long>(level) + amount > maxLevel) return false;
  level += amount;
  // Has to come before Refresh, which reloads the level from the store and would otherwise undo
  // the addition.
  Save();
  dirty = true;
  Refresh();
  return true;
}

void Upgrade::Init() {
  _saveID = SaveIdOf(*this);
  if (engine::Preferences* prefs = Prefs()) level = prefs->GetInt(StorageKey(), 0);
  if (uiElement) uiElement->Init(*this);
  Refresh();
}

void Upgrade::Refresh() {
  _saveID = SaveIdOf(*this);
  if (engine::Preferences* prefs = Prefs()) level = prefs->GetInt(StorageKey(), 0);
  if (uiElement) uiElement->Refresh();
}

void Upgrade::Save() {
  if (engine::Preferences* prefs = Prefs()) prefs->SetInt(StorageKey(), level);
  dirty = false;
}

}  // namespace game
