#pragma once
// SkinManager: the skin catalogue, the five plain skins only rivals wear, which skins the player
// owns ("buy.skin." + name = 1) and which one is active ("skin"). Unlocks go through UnlockSkin,
// which marks the skin as new for the shop and the unlock screen and reports "mission_unlocked";
// skins with a price may also be bought (BuySkin).

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/economy/hoover_character.h"

namespace game {

class SkinManager : public engine::Behaviour {
 public:
  static inline SkinManager* instance = nullptr;
  /// Shows the shop's new-skins marker with this count (of `unlockedSkins`); the shop sets it.
  static inline std::function<void(std::size_t count)> onShowNewSkinsMarker;

  std::vector<HooverCharacter> skins;  ///< scene: the player's catalogue, in shop order
  std::vector<HooverCharacter>
      ai_skins;  ///< skins for rivals only; the five plain ones are added at creation
  std::vector<std::string> unlockedSkins;             ///< unlocked, not yet presented by the unlock screen
  std::vector<std::string> unlockedSkinsShopMarkers;  ///< to be marked as new in the shop

  /// The skin named under "skin" (default "Default"); when there is none, "Default" is stored and
  /// returned (nullptr when the catalogue has no "Default" either).
  const HooverCharacter* activeSkin();
  /// The first skin of `skins`, else of `ai_skins`, with that name; nullptr when none.
  const HooverCharacter* GetSkin(std::string_view name) const;
  /// The first skin of `skins` that an achievement with this id unlocks; nullptr when none.
  const HooverCharacter* GetSkinFromUnlockCode(std::string_view id) const;
  /// True when the player owns the skin.
  bool HasSkin(std::string_view name) const;
  /// Makes the skin the active one.
  void UseSkin(std::string_view name);
  /// True when the skin is the active one.
  bool UsingSkin(std::string_view name) const;
  /// Gives the skin to the player. A first unlock of any skin but "Default" also lists it as new
  /// (in `unlockedSkins` only with addToUnlockList), shows the shop marker and reports it.
  void UnlockSkin(const std::string& name, bool addToUnlockList);
  /// Buys a skin that is for sale and not owned yet: takes its price from the money and unlocks
  /// it (marked as new in the shop only). False, with one log line, when it cannot be bought.
  bool BuySkin(const std::string& name);
  /// A skin for a rival, different from the player's and from every rival's of this game; the
  /// pool is refilled when it runs dry. nullopt only when no skin differs from the player's.
  std::optional<HooverCharacter> uniqueRandomSkin();
  /// Refills the rivals' pool with every skin of `skins` followed by every one of `ai_skins`.
  void ResetUniqueSkins();
  /// Debug: the player owns every catalogue skin.
  void UnlockAllSkins();
  /// Debug: the player owns no catalogue skin, "Default" included.
  void ResetAllUnlocks();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void AddRivalSkins();
  void LocaliseCatalogue();

  std::vector<HooverCharacter> _skins;
  bool activated_ = false;
};

}  // namespace game
