/*
 * Keeps an integer balance in memory, writes it to the preference store on every change, then
 * redraws its texts and the upgrade tracks unless the caller declines. The stored value is read
 * once, at the first activation, so a later write to that key from elsewhere does not reach this
 * copy.
 */
#include "game/economy/money_manager.h"

#include "engine/storage/player_prefs.h"
#include "game/economy/money.h"
#include "game/economy/currency.h"
#include "game/economy/upgrade_manager.h"

namespace game {

namespace {
}

void MoneyManager::Reflect(engine::FieldVisitor& v) {
  v.Field("uiMoneyDisplays", uiMoneyDisplays);
}

void MoneyManager::Awake() {
  instance = this;
}

void MoneyManager::OnEnable() {
  if (activated_) return;
  activated_ = true;
  money = engine::PlayerPrefs(world()).GetInt(Money::kLegacyKey, 0);
  if (UpgradeManager::instance) UpgradeManager::instance->Refresh();
  Refresh();
}

void MoneyManager::OnDestroy() {
  // A newer instance may have replaced this one in Awake; only the registered one may clear the
  // pointer.
  if (instance == this) instance = nullptr;
}

void MoneyManager::Refresh() {
  const std::string text = "$" + Currency::FormatWhole(money);
  for (const engine::Ref<engine::Text>& display : uiMoneyDisplays) {
    if (display) display->text = text;
  }
}

void MoneyManager::RefreshAll() {
  Refresh();
  if (UpgradeManager::instance) UpgradeManager::instance->Refresh();
}

void MoneyManager::SetMoney(int amount) {
  money = amount;
  engine::PlayerPrefs(world()).SetInt(Money::kLegacyKey, money);
  RefreshAll();
}

void MoneyManager::AddMoney(int amount, bool dontUpdateMenu) {
  money += amount;
  engine::PlayerPrefs(world()).SetInt(Money::kLegacyKey, money);
  if (!dontUpdateMenu) RefreshAll();
}

}  // namespace game
