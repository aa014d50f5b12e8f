#pragma once
// UpgradeManager: owns the upgrade tracks authored in the scene (Battery, Speed, Money), copies
// their tuning from the settings tree, keeps their levels saved, and after each won round picks
// which button to highlight and which track to offer for a rewarded video.
//
// Every rule finds a track by its id, never by its place in the list: the settings copy, the
// shortcuts `battery`, `upgradeSpeed`, `upgradeOfflineEarning` and GetUpgrade. The shortcuts look
// the track up at each use, so they stay right when the list is replaced or reordered.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/routine.h"
#include "game/economy/upgrade.h"
#include "game/match/i_game_event_receiver.h"
#include "game/services/ventry.h"

namespace game {

/// A shortcut to the track with one id on the current UpgradeManager; nullptr when there is none.
class UpgradeShortcut {
 public:
  explicit constexpr UpgradeShortcut(std::string_view trackId) : id_(trackId) {}
  Upgrade* get() const;
  operator Upgrade*() const { return get(); }  // NOLINT: reads like the pointer it stands for
  Upgrade* operator->() const { return get(); }

 private:
  std::string_view id_;
};

class UpgradeManager : public engine::Behaviour, public IGameEventReceiver {
 public:
  static inline UpgradeManager* instance = nullptr;
  static inline const UpgradeShortcut battery{"Battery"};              ///< the track "Battery"
  static inline const UpgradeShortcut upgradeSpeed{"Speed"};           ///< the track "Speed"
  static inline const UpgradeShortcut upgradeOfflineEarning{"Money"};  ///< the track "Money"

  std::vector<Upgrade> newUpgrades;  ///< scene: the tracks, Battery, Speed, Money

  /// Copies the settings into the tracks by id ("Battery" from upgradeSettings.battery, "Speed"
  /// from speed, "Money" from offline), after writing the settings to the log.
  void InjectOrvaneSettings();
  /// Refresh of every track: levels re-read from the store (the active map's for per-map tracks).
  void Refresh();
  /// The first track with that id; nullptr (and one log line) for an unknown id.
  Upgrade* GetUpgrade(std::string_view id);
  /// AddProgress of that track; false for an unknown id.
  bool AddUpgradeProgress(std::string_view id, int amount);
  /// That track's level; 0 for an unknown id.
  int GetUpgradeLevel(std::string_view id);
  /// The purchase an upgrade button makes: when the price is affordable and the next level is
  /// allowed, adds the level and spends the price. Returns the price paid, or a negative value
  /// when nothing was bought.
  double BuyUpgrade(std::string_view id);
  /// Every track back to level 0, saved.
  void ResetUpgrades();
  /// Authoring aid: each track's prices of levels 0 to 14 into `debugPrices`; levels end at 0, unsaved.
  void CalculateDebugPrices();
  /// Saves every track whose level changed since its last save.
  void SaveDirty();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationQuit() override;

  void OnLevelBegin() override {}
  void OnLevelProgress() override {}
  void OnLevelComplete() override;
  void OnLevelFail() override {}

 private:
  engine::Routine SaveRoutine();
  void FirstActivation();

  bool activated_ = false;
  VentryEvent::Id settingsListener_ = 0;
};

}  // namespace game
