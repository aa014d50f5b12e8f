// UIManager: the settings drawer that slides out of the main menu's gear.

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "game/match/game_manager.h"
#include "game/ui/ui_manager.h"

namespace game {

void UIManager::OnClickSettingsButtonIdleMode() {
  const double now = world().time().time();
  if (now < idleModeSettingsTimer) return;
  idleModeSettingsTimer = static_cast<float>(now) + kIdleModeSettingsGuard;
  const bool wasOpen = idleModeSettingsOpen;
  idleModeSettingsOpen = !wasOpen;
  if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndClick);
  engine::Animator* drawer = idleModeSettingsMenuAnimator.Get();
  if (!drawer) return;
  if (wasOpen) {
    drawer->Play("Disappear");
    return;
  }
  // An Animator plays only while its object is active; waking it starts "Appear" anyway.
  if (!drawer->sceneObject().activeSelf()) {
    drawer->sceneObject().SetActive(true);
  } else {
    drawer->Play("Appear");
  }
}

void UIManager::CloseIdleModeSettings() {
  if (!idleModeSettingsOpen) return;
  idleModeSettingsOpen = false;
  idleModeSettingsTimer = static_cast<float>(world().time().time()) + kIdleModeSettingsGuard;
  engine::Animator* drawer = idleModeSettingsMenuAnimator.Get();
  if (!drawer) return;
  if (drawer->sceneObject().activeInHierarchy()) {
    drawer->Play("Disappear");
  } else {
    drawer->sceneObject().SetActive(false);  // nothing can play: it goes at once
  }
}

}  // namespace game
