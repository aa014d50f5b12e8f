// UIManager: the pre-round boost offer, the level-up flourish and the achievement banner.

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "game/match/game_manager.h"
#include "game/services/ventry.h"
#include "game/ui/achievement_banner.h"
#include "game/ui/main_menu_animation.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

void HideBoostOffer() {
  GameManager* manager = GameManager::instance;
  if (manager && manager->postLoadingScreen) manager->postLoadingScreen->SetActive(false);
}

// Both offer buttons check this first, so once the offer is hidden a further tap cannot begin the
// round again.
bool BoostOfferOpen() {
  const GameManager* manager = GameManager::instance;
  return manager && manager->postLoadingScreen && manager->postLoadingScreen->activeSelf();
}

}  // namespace

void UIManager::PostLoadingClickBoost() {
  if (boostAsked_ || !BoostOfferOpen()) return;
  // Set before the request, because an answer arriving inside the call would otherwise be dropped
  // by the callback's own check.
  boostAsked_ = true;
  // The callback keeps its own copy of this number: after request 1 is answered and request 2
  // made, a repeated answer to 1 no longer matches and is ignored.
  const int showing = ++boostShowing_;
  engine::Ref<UIManager> self(this);
  Ventry::Ads::ShowRewardAd("start_boost", [self, showing](VideoResult result) {
    if (!self || showing != self->boostShowing_ || !self->boostAsked_) return;
    // The services answer what is still pending as they shut down: the program is ending, and
    // no round should begin.
    if (!Ventry::Installed()) return;
    // Cleared before the manager check, so the buttons work at the next offer even when no round
    // can begin now.
    self->boostAsked_ = false;
    HideBoostOffer();
    GameManager* manager = GameManager::instance;
    if (!manager) return;
    if (result == VideoResult::Finished) {
      manager->OnUserClicksBeginGameBoosted();
    } else {
      manager->OnUserClicksBeginGame();
    }
  });
}

void UIManager::PostLoadingClickNoBoost() {
  // Refusing is ignored while a video is pending, since its answer begins the round itself and the
  // round would start twice.
  if (boostAsked_ || !BoostOfferOpen()) return;
  HideBoostOffer();
  if (GameManager::instance) GameManager::instance->OnUserClicksBeginGame();
}

void UIManager::OnLevelUp() {
  MainMenuAnimation* bar = MainMenuAnimation::instance;
  engine::Animator* animator = bar ? bar->animator.Get() : nullptr;
  if (!animator) {
    engine::log::Info("No level-up animation in the scene");
    return;
  }
  animator->SetEnabled(true);
  animator->Play("LevelUp");
}

void UIManager::ShowAchievementNotification(const std::string& msg) {
  if (AchievementBanner::instance) {
    AchievementBanner::instance->Show(AchievementBanner::MessageText(msg));
  } else {
    // Without a banner in the scene the same message text goes to the log.
    engine::log::Info("Achievement: {}", AchievementBanner::MessageText(msg));
  }
}

}  // namespace game
