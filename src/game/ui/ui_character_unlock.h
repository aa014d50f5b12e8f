#pragma once
// UICharacterUnlock: the screen that presents the skins achievements have unlocked, one after
// another, when the main menu comes back (SkinManager.unlockedSkins, drained as they show).
// The menu's vacuum wears each new skin while its screen is up, and the active one after.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/economy/hoover_character.h"
#include "game/match/c_invoker.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace game {

class UICharacterUnlock : public engine::Behaviour {
 public:
  static inline UICharacterUnlock* instance = nullptr;

  engine::Ref<engine::SceneObject> dialogUnlockCharacter;  ///< the screen; its Animator plays "Show"
  engine::Ref<engine::Text> unlockName;                    ///< the skin's name
  engine::Ref<engine::Text> unlockRequirement;             ///< what unlocked it
  engine::Ref<engine::Text> unlockProgress;                ///< "progress / target", or empty
  engine::Ref<engine::Image> unlockPicture;                ///< the skin's picture
  Invokable unlockCallback;                                ///< run when the last screen closes
  std::string lastUnlocked;                                ///< the skin shown last
  int test = 0;                                            ///< the authoring aid's next skin

  /// Shows the first newly unlocked skin, or runs `callback` at once when there is none.
  void ShowNewCharacterUnlocks(Invokable callback);
  /// Shows one skin's screen; with `noMenuFade` the main menu is not faded (a second screen).
  void ShowCharacterUnlock(const HooverCharacter& character, bool noMenuFade);
  void ShowCharacterUnlock(const std::string& skinName, bool noMenuFade);
  /// The close button: the next new skin, or back to the menu.
  void CloseCharacterUnlock();
  /// Authoring aid: marks the catalogue skin at `test` as new and shows it.
  void TestCharacterUnlock();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
