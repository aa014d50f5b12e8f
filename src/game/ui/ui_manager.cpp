#include "game/ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "game/economy/upgrade_manager.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/services/ventry.h"

namespace game {

void UIManager::Reflect(engine::FieldVisitor& v) {
  v.Field("dialogMainMenu", dialogMainMenu);
  v.Field("dialogLoadingMenu", dialogLoadingMenu);
  v.Field("dialogTutorial", dialogTutorial);
  v.Field("countdownTimerPanel", countdownTimerPanel);
  v.Field("sizeUpAnimation", sizeUpAnimation);
}

void UIManager::Awake() {
  instance = this;
  EventManager::ReceiveEvents(*this);
}

void UIManager::OnDestroy() {
  EventManager::StopReceiveEvents(*this);
  if (instance == this) instance = nullptr;
}

void UIManager::OnLevelComplete() {
  Ventry::Core::UseStats::RecordANewPlay();
}

void UIManager::ShowRSGCountdown(int seconds, Invokable callback) {
  _RSGcountdownCallback = std::move(callback);
  if (countdownTimerPanel) countdownTimerPanel->SetActive(true);
  PlayPanel("Show");
  StartCoroutine(RSGCountdown(seconds));
}

engine::Routine UIManager::RSGCountdown(int secs) {
  while (secs >= 0) {
    if (secs == 0) {
      countdownWord_.clear();
    } else if (secs == 1) {
      countdownWord_ = Ventry::Localisation::GetLocalisedString("GAME_START_GO") + "!";
    } else {
      countdownWord_ = Ventry::Localisation::GetLocalisedString("GAME_START_READY");
    }
    if (secs == 0) {
      // A copy runs: the callback may start another countdown, which replaces the stored one.
      if (Invokable callback = _RSGcountdownCallback) callback();
      PlayPanel("Hide");
      if (dialogTutorial) dialogTutorial->SetActive(false);
    }
    --secs;
    co_await engine::WaitRealSeconds{GameManager::orvaneSettings().gameplaySettings.gameReadySetGoTime};
  }
}

void UIManager::PlayPanel(std::string_view state) {
  if (!countdownTimerPanel) return;
  if (auto* animator = countdownTimerPanel->GetComponent<engine::Animator>()) animator->Play(state);
}

void UIManager::SetRoundTimer(float /*time*/) {}

void UIManager::RebindMenuSceneAnimator() {
  if (!dialogMainMenu) return;
  if (auto* animator = dialogMainMenu->GetComponent<engine::Animator>()) animator->Rebind();
}

double UIManager::CalculateEarnings(double hoursSinceLastLaunch) {
  const Upgrade* track = UpgradeManager::upgradeOfflineEarning;
  if (!track) return 0.0;
  const float maxHours = GameManager::orvaneSettings().upgradeSettings.offline.maxHours;
  const float hours = static_cast<float>(std::min(hoursSinceLastLaunch, static_cast<double>(maxHours)));
  const float rate = track->baseAffect + track->GetAffect();
  return static_cast<double>(std::ceil(rate * hours));
}

}  // namespace game
