/*
 * Shows achievement messages one at a time on a banner. Awake hooks the achievement notification,
 * which goes to the UIManager if there is one and otherwise straight to Show. Show queues the
 * text, and ShowNext and Leave then call each other through delayed calls until the queue is
 * empty. Those calls share one tag, so OnDestroy can cancel them together.
 */
#include "game/ui/achievement_banner.h"

#include "engine/anim/animator.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/skin_manager.h"
#include "game/match/c_invoker.h"
#include "game/match/game_manager.h"
#include "game/services/ventry.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {
constexpr const char* kBannerTag = "achievement";
}

void AchievementBanner::Reflect(engine::FieldVisitor& v) {
  v.Field("banner", banner);
  v.Field("message", message);
}

void AchievementBanner::Awake() {
  instance = this;
  AchievementManager::onAchievementNotification = [](const std::string& key) {
    if (UIManager::instance) {
      UIManager::instance->ShowAchievementNotification(key);
    } else if (AchievementBanner::instance) {
      AchievementBanner::instance->Show(MessageText(key));
    }
  };
  if (banner) banner->SetActive(false);
}

void AchievementBanner::OnDestroy() {
  // If a later banner has taken over `instance`, the hook is that banner's and must stay.
  if (instance != this) return;
  instance = nullptr;
  AchievementManager::onAchievementNotification = nullptr;
  // Repeated until it returns false, since more than one call may be pending under the tag.
  while (CInvoker::CancelInvoke(kBannerTag)) {
  }
}

std::string AchievementBanner::MessageText(const std::string& message) {
  // The skin catalogue localised its unlock messages as it started; looking one up again would
  // take the text for a key.
  std::string text = message;
  const std::size_t slot = text.find("{0}");
  if (slot == std::string::npos) return text;
  int number = 0;
  if (const SkinManager* skins = SkinManager::instance) {
    // Searched from the end, so if two unlocked skins share a message, the later entry supplies
    // the number. With unlockNumber 5, "Win {0} rounds" becomes "Win 5 rounds"; without a match
    // the number is 0.
    for (auto name = skins->unlockedSkins.rbegin(); name != skins->unlockedSkins.rend(); ++name) {
      const HooverCharacter* skin = skins->GetSkin(*name);
      if (skin && skin->unlockMessage == message) {
        number = skin->unlockNumber;
        break;
      }
    }
  }
  return text.replace(slot, 3, std::to_string(number));
}

void AchievementBanner::Show(const std::string& text) {
  queue_.push_back(text);
  // `showing_` stays true while a banner is leaving, so a message that arrives then waits its
  // turn.
  if (!showing_) ShowNext();
}

void AchievementBanner::ShowNext() {
  if (queue_.empty()) {
    showing_ = false;
    current_.clear();
    if (banner) banner->SetActive(false);
    return;
  }
  showing_ = true;
  current_ = queue_.front();
  queue_.pop_front();
  if (message) message->text = current_;
  // Activated before Play, which does nothing on an inactive banner.
  if (banner) banner->SetActive(true);
  Play("Achievement-Appear");
  if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndLevelUp);
  engine::Ref<AchievementBanner> self(this);
  CInvoker::InvokeDelayed(
      [self] {
        if (self) self->Leave();
      },
      kShowSeconds, kBannerTag);
}

void AchievementBanner::Leave() {
  Play("Achievement-Disappear");
  engine::Ref<AchievementBanner> self(this);
  CInvoker::InvokeDelayed(
      [self] {
        if (self) self->ShowNext();
      },
      kLeaveSeconds, kBannerTag);
}

void AchievementBanner::Play(std::string_view state) {
  if (!banner || !banner->activeInHierarchy()) return;
  if (auto* animator = banner->GetComponent<engine::Animator>()) animator->Play(state);
}

}  // namespace game
