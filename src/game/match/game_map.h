#pragma once
// GameMap: one entry of the map catalogue, authored in the scene as an entry of the game
// manager's `maps`. The picker's image, button and text join with the map-catalogue issue.

#include <string>

#include "engine/core/reflect.h"

namespace game {

struct GameMap {
  std::string id;                        ///< "city" (first entry, always unlocked) or "airport"
  std::string name;                      ///< name used in log lines
  int sceneIndex = 0;                    ///< build index of the map's scene
  int price = 0;                         ///< money needed to unlock; the airport's comes from the settings
  float scaleFactor = 1.0f;              ///< scales the vacuum sizes on this map
  float sizeUpScaleFactor = 1.0f;        ///< scales the growth targets
  float speedScaleFactor = 1.0f;         ///< scales the vacuum speeds
  std::string unlockMessage;             ///< unlock text; replaced by the idle-mode one at start-up
  std::string idleModeUnlockMessage;     ///< the idle-mode unlock text
  std::string unlockCode;                ///< unlock code; replaced by the idle-mode one at start-up
  std::string idleModeUnlockCode;        ///< the idle-mode unlock code
  float intelligenceScaleFactor = 1.0f;  ///< scales the AI's skill on this map
  bool hidden = false;                   ///< a developer's map that the map picker never shows
  bool keepRivalsActive = false;         ///< rivals play the round instead of sitting it out

  void Reflect(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("name", name);
    v.Field("sceneIndex", sceneIndex);
    v.Field("price", price);
    v.Field("scaleFactor", scaleFactor);
    v.Field("sizeUpScaleFactor", sizeUpScaleFactor);
    v.Field("speedScaleFactor", speedScaleFactor);
    v.Field("unlockMessage", unlockMessage);
    v.Field("idleModeUnlockMessage", idleModeUnlockMessage);
    v.Field("unlockCode", unlockCode);
    v.Field("idleModeUnlockCode", idleModeUnlockCode);
    v.Field("intelligenceScaleFactor", intelligenceScaleFactor);
    v.Field("hidden", hidden);
    v.Field("keepRivalsActive", keepRivalsActive);
  }
};

}  // namespace game
