/*
 * Presents newly unlocked skins one screen at a time, using SkinManager's unlockedSkins as the
 * queue. ShowNewCharacterUnlocks stores the callback and shows the front skin; showing a skin also
 * removes the front entry, so each close finds either the next skin or an empty queue. On an empty
 * queue the close puts the active skin back on the menu model, brings the main menu back and runs
 * the stored callback. A name the catalogue does not know is dropped and the same close path moves
 * on.
 */
#include "game/ui/ui_character_unlock.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/skin_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player_skin.h"
#include "game/ui/screen_shots.h"
#include "game/ui/skin_portraits.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

// Does nothing without a menu model. The badge under "Canvas/New" is looked up after the skin is
// set and switched off if the model has one.
void WearOnMenuModel(const std::string& skinName) {
  GameManager* manager = GameManager::instance;
  PlayerSkin* model = manager ? manager->menuPlayerSkin() : nullptr;
  if (!model) return;
  model->SetSkin(skinName, false);
  if (engine::SceneObject* badge = model->sceneObject().Find("Canvas/New")) badge->SetActive(false);
}

// The menu's own fade when its controller has one, else the dialog's "Hide" or "Show".
void PlayMainMenu(const char* state, const char* fallback) {
  // A menu that is inactive in the hierarchy is skipped, so a caller that wants the fade must
  // activate the dialog first, as CloseCharacterUnlock does.
  UIManager* ui = UIManager::instance;
  if (!ui || !ui->dialogMainMenu || !ui->dialogMainMenu->activeInHierarchy()) return;
  auto* animator = ui->dialogMainMenu->GetComponent<engine::Animator>();
  if (!animator) return;
  animator->Play(animator->HasState(state) ? state : fallback);
}

}  // namespace

void UICharacterUnlock::Reflect(engine::FieldVisitor& v) {
  v.Field("dialogUnlockCharacter", dialogUnlockCharacter);
  v.Field("unlockName", unlockName);
  v.Field("unlockRequirement", unlockRequirement);
  v.Field("unlockProgress", unlockProgress);
  v.Field("unlockPicture", unlockPicture);
  v.Action("CloseCharacterUnlock", [this] { CloseCharacterUnlock(); });
  v.Action("TestCharacterUnlock", [this] { TestCharacterUnlock(); });
}

void UICharacterUnlock::Awake() {
  instance = this;
  if (dialogUnlockCharacter) dialogUnlockCharacter->SetActive(false);
}

// Clears the pointer only while it still names this object, so a successor that has already
// registered stays reachable.
void UICharacterUnlock::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UICharacterUnlock::ShowNewCharacterUnlocks(Invokable callback) {
  SkinManager* skins = SkinManager::instance;
  if (!skins || skins->unlockedSkins.empty()) {
    if (callback) callback();
    return;
  }
  // Stored before showing, because an unknown skin name leads straight into CloseCharacterUnlock,
  // which takes the callback from here.
  unlockCallback = std::move(callback);
  ShowCharacterUnlock(skins->unlockedSkins.front(), false);
}

void UICharacterUnlock::ShowCharacterUnlock(const std::string& skinName, bool noMenuFade) {
  const HooverCharacter* skin = SkinManager::instance ? SkinManager::instance->GetSkin(skinName) : nullptr;
  if (!skin) {
    // skinName may refer to the very queue entry that is erased below, so it is read here and not
    // afterwards. Dropping one entry per unknown name also ends the back and forth with
    // CloseCharacterUnlock.
    engine::log::Warn("No skin '{}' to present; it is passed over", skinName);
    if (SkinManager::instance && !SkinManager::instance->unlockedSkins.empty())
      SkinManager::instance->unlockedSkins.erase(SkinManager::instance->unlockedSkins.begin());
    CloseCharacterUnlock();
    return;
  }
  ShowCharacterUnlock(*skin, noMenuFade);
}

void UICharacterUnlock::ShowCharacterUnlock(const HooverCharacter& character, bool noMenuFade) {
  lastUnlocked = character.name;
  WearOnMenuModel(character.name);
  // Screens opened from CloseCharacterUnlock pass true, as the menu was already faded for the
  // first one.
  if (!noMenuFade) PlayMainMenu("FadeOut", "Hide");
  if (dialogUnlockCharacter) {
    dialogUnlockCharacter->SetActive(true);
    if (auto* animator = dialogUnlockCharacter->GetComponent<engine::Animator>()) animator->Play("Show");
    ScreenShots::Opened("unlock", 0.8);  // once the portrait has been drawn
  }
  if (unlockName) unlockName->text = character.displayName;
  if (unlockRequirement) unlockRequirement->text = character.unlockMessage;
  if (unlockPicture) {
    SkinPortraits::Request(world(), character.name);
    unlockPicture->picture = SkinPortraits::PictureName(character.name);
    // An empty silhouetteIcon leaves the sprite as it was; the requested portrait is tied to the
    // image by its picture name.
    if (!character.silhouetteIcon.empty()) unlockPicture->sprite = character.silhouetteIcon;
  }
  // Stays empty unless the skin shows progress and its achievement is found, for example "3 / 10".
  // The empty text is written too, which clears the previous skin's progress.
  std::string progress;
  if (character.showUnlockProgress && !character.unlockCode.empty() && AchievementManager::instance) {
    if (const Achievement* achievement = AchievementManager::instance->GetAchievement(character.unlockCode))
      progress = std::to_string(achievement->progress) + " / " + std::to_string(achievement->target);
  }
  if (unlockProgress) unlockProgress->text = progress;
  if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndLevelUp);
  SkinManager* skins = SkinManager::instance;
  // The entry goes when its screen opens, not when it closes. With two skins queued, the first
  // screen leaves one entry, the first close shows that one and leaves none, and the second close
  // returns to the menu.
  if (skins && !skins->unlockedSkins.empty()) skins->unlockedSkins.erase(skins->unlockedSkins.begin());
}

void UICharacterUnlock::CloseCharacterUnlock() {
  SkinManager* skins = SkinManager::instance;
  if (skins && !skins->unlockedSkins.empty()) {
    ShowCharacterUnlock(skins->unlockedSkins.front(), true);
    return;
  }
  if (skins) {
    // The model still wears the last presented skin, so the active one is put back before the menu
    // returns.
    if (const HooverCharacter* active = skins->activeSkin()) WearOnMenuModel(active->name);
  }
  UIManager* ui = UIManager::instance;
  if (ui && ui->dialogMainMenu) ui->dialogMainMenu->SetActive(true);
  PlayMainMenu("FadeIn", "Show");
  if (dialogUnlockCharacter) dialogUnlockCharacter->SetActive(false);
  // Moved out and cleared before it runs, so it runs once and may itself store a new callback by
  // starting another presentation.
  Invokable done = std::move(unlockCallback);
  unlockCallback = nullptr;
  if (done) done();
}

void UICharacterUnlock::TestCharacterUnlock() {
  SkinManager* skins = SkinManager::instance;
  if (!skins || skins->skins.empty()) return;
  // Brings the index back into range if the catalogue has become shorter since the last call. With
  // three skins, successive calls show 0, 1, 2 and then 0 again.
  if (test >= static_cast<int>(skins->skins.size())) test = 0;
  const HooverCharacter& skin = skins->skins[static_cast<std::size_t>(test)];
  skins->unlockedSkinsShopMarkers.push_back(skin.name);
  ShowCharacterUnlock(skin, false);
  test = test + 1 >= static_cast<int>(skins->skins.size()) ? 0 : test + 1;
}

}  // namespace game
