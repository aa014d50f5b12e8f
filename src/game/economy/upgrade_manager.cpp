/*
 * Owns the list of upgrade tracks and runs them through a session. The first activation fills in
 * the tuning from the settings, then loads each track's level; a settings update repeats both
 * steps. Purchases check the balance, raise the level and only then take the money. A coroutine, a
 * pause and a quit all store tracks still marked dirty. At each round end the tracks are compared
 * with the balance to decide which buttons are highlighted and which one offers a video.
 */
#include "game/economy/upgrade_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/storage/player_prefs.h"
#include "game/economy/money.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"

namespace game {

namespace {

constexpr double kSaveInterval = 5.0;  // seconds of game time between batched saves

// The settings number truncated toward zero; out-of-range values saturate, NaN gives 0.
int TruncatedInt(float value) {
  // Converting NaN or an out-of-range number to int is undefined in C++, hence this test and the
  // clamp below. For example, 2.9 gives 2, -2.9 gives -2 and 1e12 gives the largest int.
  if (std::isnan(value)) return 0;
  const double whole = std::trunc(static_cast<double>(value));
  return static_cast<int>(std::clamp(whole, static_cast<double>(std::numeric_limits<int>::min()),
                                     static_cast<double>(std::numeric_limits<int>::max())));
}

// One shape for the three differently typed settings groups. The cost pointer refers into the
// group handed to SettingsFor, so that group must outlive this struct.
struct TrackSettings {
  const UpgradeCostSettings* cost = nullptr;
  float affect = 0.0f;
  float baseAffect = 0.0f;
  int maxLevel = -1;
  int rvHeat = 0;
  const char* nameKey = "";
};

// The settings group of a track, chosen by its id; false for an id that has none.
bool SettingsFor(const std::string& id, const UpgradeSettingsGroup& group, TrackSettings& out) {
  if (id == "Battery") {
    out = {&group.battery.cost,    group.battery.affect, group.battery.baseAffect,
           group.battery.maxLevel, group.battery.rvHeat, "UPGRADE_NAME_BATTERY"};
  } else if (id == "Speed") {
    out = {&group.speed.cost,    group.speed.affect, group.speed.baseAffect,
           group.speed.maxLevel, group.speed.rvHeat, "UPGRADE_NAME_SPEED"};
  } else if (id == "Money") {
    out = {&group.offline.cost,    group.offline.affect, group.offline.baseAffect,
           group.offline.maxLevel, group.offline.rvHeat, "UPGRADE_NAME_OFFLINE"};
  } else {
    return false;
  }
  return true;
}

}  // namespace

Upgrade* UpgradeShortcut::get() const {
  // Looked up at each call, so a shortcut may exist before the manager does; it yields null until
  // Awake has run and for an id not in the list.
  if (!UpgradeManager::instance) return nullptr;
  for (Upgrade& upgrade : UpgradeManager::instance->newUpgrades) {
    if (upgrade.id == id_) return &upgrade;
  }
  return nullptr;
}

void UpgradeManager::Reflect(engine::FieldVisitor& v) {
  v.Field("newUpgrades", newUpgrades);
}

void UpgradeManager::Awake() {
  instance = this;
  EventManager::ReceiveEvents(*this);
  for (std::size_t i = 0; i < newUpgrades.size(); ++i) {
    for (std::size_t j = 0; j < i; ++j) {
      // A repeated id is reported but stays in the list. Lookups by id stop at the first match, so
      // the later entry is never returned by them.
      if (newUpgrades[j].id == newUpgrades[i].id) {
        engine::log::Error("UpgradeManager lists the track \"{}\" twice; only the first is used",
                           newUpgrades[i].id);
        break;
      }
    }
  }
}

// Done on the first activation rather than at Start: the game manager's own start (offline
// earnings, menu models) already reads the tracks, and it may start before this component.
void UpgradeManager::OnEnable() {
  if (activated_) return;
  activated_ = true;
  FirstActivation();
}

void UpgradeManager::FirstActivation() {
  engine::Ref<UpgradeManager> self(this);
  // The callback holds a reference it tests before use, so an update arriving after this component
  // is gone does nothing.
  settingsListener_ = Ventry::GameSettings::onGameSettingsUpdated.Add([self] {
    if (!self) return;
    self->InjectOrvaneSettings();
    self->Refresh();
  });
  // The tuning goes in before Init, because Init hands the track to its button, which should find
  // the real prices and name there.
  InjectOrvaneSettings();
  for (Upgrade& upgrade : newUpgrades) upgrade.Init();
  StartCoroutine(SaveRoutine());
}

void UpgradeManager::OnDestroy() {
  // The id is still 0 when the component was never activated, and then there is no listener to
  // remove.
  if (settingsListener_ != 0) Ventry::GameSettings::onGameSettingsUpdated.Remove(settingsListener_);
  EventManager::StopReceiveEvents(*this);
  if (instance == this) instance = nullptr;
}

void UpgradeManager::OnApplicationPause(bool paused) {
  if (paused) SaveDirty();
}

void UpgradeManager::OnApplicationQuit() {
  SaveDirty();
}

engine::Routine UpgradeManager::SaveRoutine() {
  while (true) {
    // Saves once at the start, then after each wait.
    SaveDirty();
    co_await engine::WaitSeconds{kSaveInterval};
  }
}

void UpgradeManager::SaveDirty() {
  for (Upgrade& upgrade : newUpgrades) {
    if (upgrade.dirty) upgrade.Save();
  }
}

void UpgradeManager::InjectOrvaneSettings() {
  ProjectGameSettings settings = GameManager::orvaneSettings();  // a copy: listing its keys needs one
  engine::log::Info("Settings document: {}", settings.ToJson().dump());
  engine::log::Info("Upgrade settings: {}", settings.upgradeSettings.ToJson().dump());
  engine::log::Info("Battery settings: {}", settings.upgradeSettings.battery.ToJson().dump());
  engine::log::Info("Battery cost settings: {}", settings.upgradeSettings.battery.cost.ToJson().dump());
  engine::log::Info("Battery costBase: {}", settings.upgradeSettings.battery.cost.costBase);

  for (Upgrade& upgrade : newUpgrades) {
    TrackSettings track;
    // A track whose id has no settings group keeps the tuning it already has, including an empty
    // display name.
    if (!SettingsFor(upgrade.id, settings.upgradeSettings, track)) continue;
    // Truncated before any price is computed: a costBase of 99.9 counts as 99.
    upgrade.baseCost = TruncatedInt(track.cost->costBase);
    upgrade.costMultiplier = track.cost->costMultiplier;
    upgrade.baseExpo = track.cost->costExponent;
    upgrade.expoLevelBoost = track.cost->costExpoLevelBoost;
    upgrade.affectMultiplier = track.affect;
    upgrade.baseAffect = track.baseAffect;
    upgrade.maxLevel = track.maxLevel;
    upgrade.displayName = Ventry::Localisation::GetLocalisedString(track.nameKey);
  }
}

void UpgradeManager::Refresh() {
  for (Upgrade& upgrade : newUpgrades) upgrade.Refresh();
}

Upgrade* UpgradeManager::GetUpgrade(std::string_view id) {
  for (Upgrade& upgrade : newUpgrades) {
    if (upgrade.id == id) return &upgrade;
  }
  engine::log::Error("There is no upgrade track \"{}\"", id);
  return nullptr;
}

bool UpgradeManager::AddUpgradeProgress(std::string_view id, int amount) {
  Upgrade* upgrade = GetUpgrade(id);
  // An unknown id gives false, as does a step past the maximum level; GetUpgrade logs the former.
  return upgrade && upgrade->AddProgress(amount);
}

int UpgradeManager::GetUpgradeLevel(std::string_view id) {
  const Upgrade* upgrade = GetUpgrade(id);
  return upgrade ? upgrade->level : 0;
}

double UpgradeManager::BuyUpgrade(std::string_view id) {
  Upgrade* upgrade = GetUpgrade(id);
  if (!upgrade) return -1.0;
  // The price must be taken before the level rises, since it depends on the level. With the
  // default tuning, a purchase at level 0 costs 300, while asking afterwards would give 400.
  const double price = upgrade->GetUpgradeCost();
  // The order of the two tests matters: AddProgress changes the level, so it may run only once the
  // price is known to be affordable. When it refuses at the maximum level, nothing has been
  // charged. A result of -1 means no purchase.
  if (!Money::CanAfford(price) || !upgrade->AddProgress(1)) return -1.0;
  Money::Add(-price, false);
  return price;
}

void UpgradeManager::ResetUpgrades() {
  for (Upgrade& upgrade : newUpgrades) {
    upgrade.level = 0;
    // Clears the level under the current save id only; a per-map track keeps its levels for other
    // maps.
    upgrade.Save();
  }
}

void UpgradeManager::CalculateDebugPrices() {
  for (Upgrade& upgrade : newUpgrades) {
    upgrade.debugPrices.clear();
    for (int level = 0; level < 15; ++level) {
      // GetUpgradeCost reads the level field, so the loop steps that field through 0 to 14 to list
      // the first fifteen prices.
      upgrade.level = level;
      upgrade.debugPrices.push_back(upgrade.GetUpgradeCost());
    }
    upgrade.level = 0;
  }
}

void UpgradeManager::OnLevelComplete() {
  const UpgradeSettingsGroup& settings = GameManager::orvaneSettings().upgradeSettings;
  const auto heatLimit = [&settings](const Upgrade& upgrade) {
    TrackSettings track;
    return SettingsFor(upgrade.id, settings, track) ? track.rvHeat : 0;
  };

  // Rewarded-video heat: one more for every round end at which the track was out of reach.
  for (Upgrade& upgrade : newUpgrades) {
    if (upgrade.uiElement) upgrade.uiElement->CancelOfferRV();
    // A track that reached its limit last time starts over before this round is counted. With a
    // limit of 3 and a price out of reach throughout, the heat runs 1, 2, 3, 1, 2, 3, so the limit
    // is met at every third round end.
    if (upgrade.rewardedVideoHeat >= heatLimit(upgrade)) upgrade.rewardedVideoHeat = 0;
    if (Money::CanAfford(upgrade.GetUpgradeCost())) {
      upgrade.rewardedVideoHeat = 0;
    } else {
      ++upgrade.rewardedVideoHeat;
    }
  }

  // The affordable bubble: a track affordable at enough round ends in a row is highlighted.
  engine::Preferences& prefs = engine::PlayerPrefs(world());
  for (Upgrade& upgrade : newUpgrades) {
    // This streak is kept in the preference store and so survives a restart, unlike the heat,
    // which lives in memory.
    const std::string key = "bubble." + upgrade.id + ".affordable";
    const int counter = prefs.GetInt(key, 0);
    if (!Money::CanAfford(upgrade.GetUpgradeCost())) {
      prefs.SetInt(key, 0);
      continue;
    }
    prefs.SetInt(key, counter + 1);
    // With a bubbleFrequency of 2, the button is coloured from the second affordable round end in
    // a row onward; one unaffordable round end sets the count back to 0.
    if (counter + 1 >= settings.bubbleFrequency && upgrade.uiElement) upgrade.uiElement->ColorAvailable();
  }

  // At most one offer per round end: the hottest track that reached its limit.
  std::vector<Upgrade*> hottest;
  for (Upgrade& upgrade : newUpgrades) hottest.push_back(&upgrade);
  // Sorts pointers, so the tracks keep their own order in the list; the stable sort lets the
  // earlier track win when heats are equal.
  std::stable_sort(hottest.begin(), hottest.end(), [](const Upgrade* a, const Upgrade* b) {
    return a->rewardedVideoHeat > b->rewardedVideoHeat;
  });
  for (Upgrade* upgrade : hottest) {
    engine::log::Info("Checking hottest is {} ({})", upgrade->id, upgrade->rewardedVideoHeat);
    // Limits differ between tracks, so the hottest may fall short while a cooler one qualifies:
    // heat 4 with limit 5 is passed over, and heat 3 with limit 3 gets the offer. The search ends
    // at the first that qualifies, even when it has no button.
    if (upgrade->rewardedVideoHeat >= heatLimit(*upgrade)) {
      if (upgrade->uiElement) upgrade->uiElement->OfferRV();
      break;
    }
  }
}

}  // namespace game
