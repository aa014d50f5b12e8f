#pragma once
// HooverCharacter: one skin of the catalogue: its name, body and hose colours, and how it is
// unlocked (an achievement's id, the silhouette progress, or a price in the shop). Authored in the scene as entries of
// SkinManager.skins; the display name and unlock message are localised once at start-up.

#include <glm/vec4.hpp>
#include <string>

#include "engine/core/reflect.h"

namespace game {

struct HooverCharacter {
  std::string name{};                              ///< unique key; "Default" is the one every player owns
  std::string displayName{};                       ///< localisation key, replaced by its text at start-up
  glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};         ///< body colour
  glm::vec4 hoseColor{0.14f, 0.14f, 0.14f, 1.0f};  ///< hose colour
  std::string unlockMessage{};                     ///< localisation key of the unlock condition text
  std::string unlockCode{};                        ///< id of the achievement that unlocks it; "" for none
  std::string idleModeUnlockMessage{};             ///< when set, replaces unlockMessage ...
  std::string idleModeUnlockCode{};                ///< ... together with this code ...
  int unlockNumber = 0;                            ///< number put into the unlock text
  bool useUnlockNumber = true;                     ///< the unlock text has one "{0}" for unlockNumber
  bool showUnlockProgress = false;                 ///< the shop shows the achievement's progress
  bool idleModeShowUnlockProgress = false;         ///< ... and this progress flag
  bool silhouetteUnlock = false;                   ///< won through the silhouette progress when those are on
  std::string silhouetteIcon{};                    ///< atlas sprite of the silhouette screen
  double price = 0.0;                              ///< the shop sells it for this much money; 0: not for sale

  void Reflect(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("displayName", displayName);
    v.Field("color", color);
    v.Field("hoseColor", hoseColor);
    v.Field("unlockMessage", unlockMessage);
    v.Field("unlockCode", unlockCode);
    v.Field("idleModeUnlockMessage", idleModeUnlockMessage);
    v.Field("idleModeUnlockCode", idleModeUnlockCode);
    v.Field("unlockNumber", unlockNumber);
    v.Field("useUnlockNumber", useUnlockNumber);
    v.Field("showUnlockProgress", showUnlockProgress);
    v.Field("idleModeShowUnlockProgress", idleModeShowUnlockProgress);
    v.Field("silhouetteUnlock", silhouetteUnlock);
    v.Field("silhouetteIcon", silhouetteIcon);
    v.Field("price", price);
  }
};

}  // namespace game
