#pragma once
// UpgradeManager: owns the three upgrade tracks, authored in the scene in the order Battery,
// Speed, Money, and reaches them through static shortcuts. This holds the tracks, their tuning
// copied from the settings tree and their stored levels; the round-end highlight and video
// offers, purchases and saving are the upgrades issue's to add.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "game/economy/upgrade.h"
#include "game/match/i_game_event_receiver.h"
#include "game/services/ventry.h"

namespace game {

class UpgradeManager : public engine::Behaviour, public IGameEventReceiver {
 public:
  static inline UpgradeManager* instance = nullptr;
  static inline Upgrade* battery = nullptr;                ///< the track "Battery"
  static inline Upgrade* upgradeSpeed = nullptr;           ///< the track "Speed"
  static inline Upgrade* upgradeOfflineEarning = nullptr;  ///< the track "Money"

  std::vector<Upgrade> newUpgrades;  ///< the tracks: Battery, Speed, Money

  /// Copies the settings into the tracks: index 0 from upgradeSettings.battery, 1 from speed,
  /// 2 from offline.
  void InjectOrvaneSettings();
  /// Reloads every track's level from the preference store.
  void Refresh();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnLevelBegin() override {}
  void OnLevelProgress() override {}
  void OnLevelComplete() override {}
  void OnLevelFail() override {}

 private:
  std::string SaveId(const Upgrade& upgrade) const;
  VentryEvent::Id settingsListener_ = 0;
};

}  // namespace game
