#pragma once
// GameMap: one entry of the map catalogue, authored in the scene as an entry of the game
// manager's `maps`, with its entry in the map picker (image, button, button text).

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/core/reflect.h"
#include "engine/core/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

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
  int houseWallClass = 0;                ///< the class that breaks the house's outer walls; 0: the settings'
  std::vector<engine::Ref<engine::SceneObject>> aiNodesInside;   ///< AI way points in the house
  std::vector<engine::Ref<engine::SceneObject>> aiNodesOutside;  ///< AI way points in the city
  engine::Ref<engine::Image> mapImage;                           ///< the picker's picture of the map
  engine::Ref<engine::Button> button;                            ///< select or buy
  engine::Ref<engine::Text> buttonText;                          ///< the button's label
  engine::Ref<engine::Image> idleModeMapImage;                   ///< replaces mapImage at start-up when set
  engine::Ref<engine::Button> idleModeButton;                    ///< replaces button at start-up when set
  engine::Ref<engine::Text> idleModeButtonText;                  ///< replaces buttonText at start-up when set
  glm::vec4 mapImageColor{1.0f};  ///< the picture's own colour, taken at start-up; the picker's tint scales it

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
    v.Field("houseWallClass", houseWallClass);
    v.Field("aiNodesInside", aiNodesInside);
    v.Field("aiNodesOutside", aiNodesOutside);
    v.Field("mapImage", mapImage);
    v.Field("button", button);
    v.Field("buttonText", buttonText);
    v.Field("idleModeMapImage", idleModeMapImage);
    v.Field("idleModeButton", idleModeButton);
    v.Field("idleModeButtonText", idleModeButtonText);
  }
};

}  // namespace game
