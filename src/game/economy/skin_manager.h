#pragma once
// SkinManager: the skin catalogue and the active skin. This holds the catalogue, the active skin
// and the rivals' skin pool; ownership, unlocks and the rivals' draws are the skins issue's.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "game/economy/hoover_character.h"

namespace game {

class SkinManager : public engine::Behaviour {
 public:
  static inline SkinManager* instance = nullptr;

  std::vector<HooverCharacter> skins;                 ///< the player's catalogue, in shop order
  std::vector<HooverCharacter> ai_skins;              ///< skins for rivals only
  std::vector<std::string> unlockedSkinsShopMarkers;  ///< names to mark as new in the shop

  /// The skin named under "skin" (default "Default"); when there is none, "Default" is stored and
  /// returned (nullptr when the catalogue has no "Default" either).
  const HooverCharacter* activeSkin();
  /// The first skin of `skins`, else of `ai_skins`, with that name; nullptr when none.
  const HooverCharacter* GetSkin(std::string_view name) const;
  /// Refills the rivals' pool with every skin of `skins` followed by every one of `ai_skins`.
  void ResetUniqueSkins();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<HooverCharacter> _skins;
};

}  // namespace game
