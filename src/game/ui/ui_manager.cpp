#include "game/ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/economy/upgrade_manager.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/services/ventry.h"
#include "game/ui/floating_marker.h"

namespace game {

void UIManager::Reflect(engine::FieldVisitor& v) {
  v.Field("dialogMainMenu", dialogMainMenu);
  v.Field("dialogLoadingMenu", dialogLoadingMenu);
  v.Field("dialogTutorial", dialogTutorial);
  v.Field("countdownTimerPanel", countdownTimerPanel);
  v.Field("sizeUpAnimation", sizeUpAnimation);
  v.Field("countdownTimer", countdownTimer);
  v.Field("countdownTimerCaption", countdownTimerCaption);
  v.Field("onCountdownComplete", onCountdownComplete);
  v.Field("hudMoney", hudMoney);
  v.Field("joystickHandle", joystickHandle);
  v.Field("pickupMarkerTemplate", pickupMarkerTemplate);
  v.Field("messageHolder", messageHolder);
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
  if (countdownTimerCaption) countdownTimerCaption->text.clear();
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
    SetCountdownText(countdownWord_);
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

void UIManager::ShowCountdown(int seconds, Invokable callback, const std::string& caption) {
  _countdownCallback = std::move(callback);
  if (countdownTimerPanel) countdownTimerPanel->SetActive(true);
  PlayPanel("Show");
  if (countdownTimerCaption) countdownTimerCaption->text = caption;
  SetCountdownText(std::to_string(seconds));
  StartCoroutine(Countdown(seconds));
}

engine::Routine UIManager::Countdown(int secs) {
  while (secs >= 0) {
    SetCountdownText(std::to_string(secs));
    if (secs == 0) {
      engine::InvokeActions(onCountdownComplete);
      SetCountdownText("0");
      if (Invokable callback = _countdownCallback) callback();
      PlayPanel("Hide");
    }
    --secs;
    co_await engine::WaitRealSeconds{1.0};
  }
}

void UIManager::CancelCountdown() {
  StopAllCoroutines();
}

void UIManager::SetCountdownText(const std::string& text) {
  if (countdownTimer) countdownTimer->text = text;
}

void UIManager::CreatePickupMarker(const glm::vec3& pos, const std::string& text, const glm::vec4& color,
                                   int /*fontSize*/) {
  if (!pickupMarkerTemplate) return;
  engine::World& w = world();
  engine::SceneObject& marker = w.Instantiate(*pickupMarkerTemplate);
  marker.SetActive(true);
  if (messageHolder) marker.SetParent(messageHolder.Get(), true);
  if (auto* rect = marker.GetComponent<engine::RectTransform>()) {
    if (const engine::Camera* camera = engine::Camera::main(w)) rect->PlaceAtWorldPoint(*camera, pos);
  }
  if (auto* label = marker.GetComponentInChildren<engine::Text>(true)) {
    label->text = text;
    label->color = color;
  }
  if (!marker.GetComponent<FloatingMarker>()) marker.AddComponent<FloatingMarker>();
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
