#pragma once
// Upgrade: one upgrade track (battery, speed, offline earnings): its tuning from the settings,
// its level (stored under "upgrade." + save id), its price curve and its effect. The tracks are
// authored in the scene as the list `newUpgrades` of the UpgradeManager.

#include <glm/vec4.hpp>
#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "game/economy/upgrade_button.h"

namespace game {

struct Upgrade {
  engine::Ref<UpgradeButton> uiElement{};  ///< scene: the track's menu button
  bool perMapUpgrade = false;              ///< scene: the level is stored per map
  std::string id{};                        ///< scene: "Battery", "Speed" or "Money"
  std::string _saveID{};                   ///< the key part the level is stored under
  std::string displayName{};               ///< localised name, set from the settings copy
  glm::vec4 color{1.0f};                   ///< scene; read by nothing
  std::string affectPrefix = "+";          ///< text before the effect value
  std::string affectSuffix = "%";          ///< text after the effect value
  float baseAffect = 0.0f;                 ///< effect at level 0 (settings "baseAffect")
  float affectMultiplier = 100.0f;         ///< effect per level (settings "affect")
  int maxLevel = -1;                       ///< highest level; 0 or less: no limit (settings "maxLevel")
  int baseCost = 100;                      ///< fixed part of every price (settings "costBase", truncated)
  float costMultiplier = 100.0f;           ///< scale of the growing part (settings "costMultiplier")
  bool useExpo = true;                     ///< scene: exponential (true) or quadratic (false) prices
  float baseExpo = 1.5f;                   ///< base of the exponential curve (settings "costExponent")
  float expoLevelBoost = 0.0f;             ///< levels added to the exponent (settings "costExpoLevelBoost")
  std::vector<double> debugPrices{};       ///< filled only by UpgradeManager::CalculateDebugPrices
  int level = 0;                           ///< current level, from the preference store
  bool dirty = false;                      ///< the level changed since the last save
  int rewardedVideoHeat = 0;               ///< unaffordable round ends in a row; not stored

  /// The price of the next level, computed in single precision as the curve was tuned.
  double GetUpgradeCost() const;
  /// Whether the track has reached a positive `maxLevel`: no more levels to buy.
  bool atMaxLevel() const { return maxLevel > 0 && level >= maxLevel; }
  /// The effect gained by the levels: `affectMultiplier` x `level`.
  float GetAffect() const { return affectMultiplier * static_cast<float>(level); }
  /// The effect as shown: "" at level 0, "+$1.2k" for "Money", else prefix, value, suffix.
  std::string GetCurrentAffect() const;
  /// Adds levels unless that passes a positive `maxLevel`; stores the level at once.
  bool AddProgress(int amount);
  /// Computes the save id, loads the level, hands itself to its button and refreshes.
  void Init();
  /// Computes the save id, reloads the level (the store is the truth) and refreshes the button.
  void Refresh();
  /// Stores the level under its save id and clears `dirty`.
  void Save();

  /// "upgrade." + the save id: `id`, or `id` + "." + the active map's id for a per-map track.
  std::string StorageKey() const { return "upgrade." + (_saveID.empty() ? id : _saveID); }

  void Reflect(engine::FieldVisitor& v) {
    v.Field("uiElement", uiElement);
    v.Field("perMapUpgrade", perMapUpgrade);
    v.Field("id", id);
    v.Field("color", color);
    v.Field("affectPrefix", affectPrefix);
    v.Field("affectSuffix", affectSuffix);
    v.Field("useExpo", useExpo);
  }
};

}  // namespace game
