/*
 * Runs the main menu, the round HUD, the pause panel and the countdowns. OnLevelBegin swaps the
 * menu for the HUD and sets inRound_, which permits pausing; OnLevelProgress clears it and takes
 * the HUD away, and ShowMainMenu restores the menu and its camera. Both countdowns are coroutines
 * that share one panel and one text but keep separate callbacks. The manager registers for events
 * in Awake and for wallet changes in Start, and OnDestroy undoes both.
 */
#include "game/ui/ui_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/economy/currency.h"
#include "game/economy/level_manager.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade_manager.h"
#include "game/match/event_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"
#include "game/services/ventry.h"
#include "game/ui/floating_marker.h"
#include "game/ui/offline_earnings.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_skin_shop.h"
#include "game/ui/main_menu_animation.h"
#include "game/ui/screen_shots.h"
#include "game/ui/ui_text.h"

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
  v.Field("hud", hud);
  v.Field("hudMoneyBar", hudMoneyBar);
  v.Field("hudBatteryBar", hudBatteryBar);
  v.Field("hudLevelDisplay", hudLevelDisplay);
  v.Field("hudBatteryText", hudBatteryText);
  v.Field("hudBatterySlider", hudBatterySlider);
  v.Field("hudRoundTimer", hudRoundTimer);
  v.Field("timeWarningText", timeWarningText);
  v.Field("joystick", joystick);
  v.Field("pauseButton", pauseButton);
  v.Field("pausePanel", pausePanel);
  v.Field("mainMenuMoney", mainMenuMoney);
  v.Field("mainMenuLevel", mainMenuLevel);
  v.Field("mainMenuMoneyParticles", mainMenuMoneyParticles);
  v.Field("idleModeSettingsMenuAnimator", idleModeSettingsMenuAnimator);
  v.Field("idleModeSettingsTimer", idleModeSettingsTimer);
  v.Action("Flash", [this] { Flash(); });
  v.Action("OnClickSettingsButtonIdleMode", [this] { OnClickSettingsButtonIdleMode(); });
  v.Action("CloseIdleModeSettings", [this] { CloseIdleModeSettings(); });
  v.Action("OpenPause", [this] { OpenPause(); });
  v.Action("ClosePause", [this] { ClosePause(); });
  v.Action("RestartFromPause", [this] { RestartFromPause(); });
  v.Action("PostLoadingClickBoost", [this] { PostLoadingClickBoost(); });
  v.Action("PostLoadingClickNoBoost", [this] { PostLoadingClickNoBoost(); });
  v.Field("mapTutorialScreen", mapTutorialScreen);
  v.Field("idleModeTutorial_Upgrade", idleModeTutorial_Upgrade);
  v.Field("idleModeTutorialUpgradeTimer", idleModeTutorialUpgradeTimer);
  v.Action("OnClickShowMap", [this] { OnClickShowMap(); });
  v.Action("OnClickShowMapFromUnlock", [this] { OnClickShowMapFromUnlock(); });
  v.Action("OnClickUpgradeTutorialFinish", [this] { OnClickUpgradeTutorialFinish(); });
  v.Action("OnGDPRClick", [this] { OnGDPRClick(); });
  v.Action("OnClickCollect", [this] { OnClickCollect(); });
  v.Action("OnClickCollectx2", [this] { OnClickCollectx2(); });
}

void UIManager::Start() {
  engine::Ref<UIManager> self(this);
  // Goes through the invoker with no delay instead of being called directly, so the manager is
  // tested again when the call arrives.
  CInvoker::InvokeDelayed(
      [self] {
        if (self) self->ShowMainMenu(false);
      },
      0.0f);
  if (hudMoneyBar) hudMoneyBar->SetActive(true);
  if (hudBatteryBar) hudBatteryBar->SetActive(true);
  // The game starts outside a round, so the round's controls stay hidden until OnLevelBegin.
  if (hud) hud->SetActive(false);
  if (joystick) joystick->SetActive(false);
  if (pauseButton) pauseButton->SetActive(false);
  if (pausePanel) pausePanel->SetActive(false);
  // Spending at the menu (an upgrade, a map) shows at once; a payout counts up on its own and
  // announces the change when its count has landed.
  moneyListener_ = Money::onMoneyChanged.Add([self] {
    if (self && self->mainMenuMoney) self->mainMenuMoney->text = Currency::Format(Money::amount(), 1, true);
  });
}

void UIManager::Update() {
  // Escape works as a pause toggle during a round only; at the menu the key is left alone.
  if (!inRound_) return;
  const auto* input = world().GetSystem<engine::Input>();
  if (!input || !input->GetKeyDown(engine::Key::Escape)) return;
  if (isPauseOpen()) {
    ClosePause();
  } else {
    OpenPause();
  }
}

void UIManager::OnApplicationPause(bool paused) {
  // Coming back leaves the panel open: the player resumes when ready.
  if (paused) OpenPause();
  // Told of both directions, leaving and coming back, whether or not a round is running.
  OfflineEarnings::OnPauseOrResume(engine::PlayerPrefs(world()), paused);
}

void UIManager::OpenPause() {
  // Without a panel the game is not paused either, as the player would have no button to resume
  // with. An open panel is left as it is, so SetPaused is not repeated.
  if (!inRound_ || isPauseOpen() || !pausePanel) return;
  pausePanel->SetActive(true);
  ScreenShots::Opened("pause", 0.3);
  if (GameManager::instance) GameManager::instance->SetPaused(true);
}

void UIManager::ClosePause() {
  // Callers may use this without asking first: with the panel closed, the game's pause state is
  // not touched.
  if (!isPauseOpen()) return;
  pausePanel->SetActive(false);
  if (GameManager::instance) GameManager::instance->SetPaused(false);
}

void UIManager::RestartFromPause() {
  // The order matters: the game is unpaused before it is reset, and the countdown is stopped so
  // that its callback cannot fire into the new round.
  ClosePause();
  CancelCountdown();
  // The cancelled routine no longer reaches its own "Hide", so the panel is taken away by hand.
  if (countdownTimerPanel) countdownTimerPanel->SetActive(false);
  // Pausing is off from here until the next OnLevelBegin.
  inRound_ = false;
  if (GameManager::instance) GameManager::instance->ResetGameFromPauseMenu();
}

void UIManager::ShowMainMenu(bool comingFromEndleaderboard) {
  engine::log::Info("Show Main Menu");
  GameManager* manager = GameManager::instance;
  if (manager && manager->mainCamera) manager->mainCamera->SetEnabled(false);
  if (manager && manager->menuCamera) manager->menuCamera->SetEnabled(true);
  // Takes away what the last round may have left behind, the timer's text and the battery warning.
  if (hudRoundTimer) hudRoundTimer->text.clear();
  if (timeWarningText) timeWarningText->SetActive(false);
  if (dialogMainMenu) dialogMainMenu->SetActive(true);
  if (hud) hud->SetActive(false);
  if (UpgradeManager::instance) UpgradeManager::instance->Refresh();
  if (manager && manager->crossPromoRoot) manager->crossPromoRoot->SetActive(true);
  // After a round this still shows the balance without the payout: UICollectMoney calls
  // ShowMainMenu before it adds the money, then counts this text up.
  if (mainMenuMoney) mainMenuMoney->text = Currency::Format(Money::amount(), 1, true);
  if (mainMenuLevel && LevelManager::instance)
    mainMenuLevel->text = "Level " + std::to_string(LevelManager::instance->level());
  // Skins that achievements unlocked are presented once the menu has settled.
  CInvoker::InvokeDelayed(
      [] {
        if (UICharacterUnlock::instance) UICharacterUnlock::instance->ShowNewCharacterUnlocks(nullptr);
      },
      comingFromEndleaderboard ? 0.5f : 5.0f);
  if (MainMenuAnimation::instance) MainMenuAnimation::instance->OnMenuShown(comingFromEndleaderboard);
  UISettings::FollowSoundSetting(world());
  ShowMenuHints(comingFromEndleaderboard);
  ScreenShots::Opened("main-menu");
}

void UIManager::OnLevelBegin() {
  // From here Escape, the pause button and leaving the application can open the pause panel.
  inRound_ = true;
  // The menu gives way to the round once the map is in.
  if (dialogMainMenu) dialogMainMenu->SetActive(false);
  if (hud) hud->SetActive(true);
  if (joystick) joystick->SetActive(true);
  if (pauseButton) pauseButton->SetActive(true);
  // Without a level manager the HUD shows level 1.
  if (hudLevelDisplay)
    hudLevelDisplay->text =
        "Level " + std::to_string(LevelManager::instance ? LevelManager::instance->level() : 1);
  // The money, battery text and slider still hold the last round's final values, so they are set
  // back to a full battery and no earnings.
  if (hudMoney) hudMoney->text = "$0";
  if (hudBatteryText) hudBatteryText->text = "100%";
  if (hudBatterySlider) hudBatterySlider->SetValue(1.0f);
  // Stays up until the ready countdown reaches zero, where RSGCountdown hides it.
  if (dialogTutorial) dialogTutorial->SetActive(true);
  ScreenShots::Opened("hud", 4.0);  // once the countdown has given way to the round
  // A round started without passing the menu must not open with the last round's warning.
  if (timeWarningText) timeWarningText->SetActive(false);
}

void UIManager::OnLevelProgress() {
  inRound_ = false;
  // Works although inRound_ is already false, since closing looks only at the panel. It keeps the
  // game from staying paused once the round's controls are gone.
  ClosePause();
  if (hud) hud->SetActive(false);
  if (joystick) joystick->SetActive(false);
  if (pauseButton) pauseButton->SetActive(false);
}

void UIManager::SetPlayerName(const std::string& name) {
  // Saved even when no player exists yet; a player already in the scene gets the new name at once.
  engine::PlayerPrefs(world()).SetString("name", name);
  if (Player::instance) Player::instance->playerName(name);
}

void UIManager::Flash() {
  GameManager* manager = GameManager::instance;
  engine::Camera* camera = manager && manager->mainCamera ? manager->mainCamera.Get() : nullptr;
  if (!camera) return;
  if (auto* animator = camera->sceneObject().GetComponent<engine::Animator>()) animator->Play("Flash");
}

void UIManager::Awake() {
  instance = this;
  EventManager::ReceiveEvents(*this);
}

void UIManager::OnDestroy() {
  // The handle is empty if Start has not run, and then there is nothing to remove.
  if (moneyListener_) Money::onMoneyChanged.Remove(moneyListener_);
  EventManager::StopReceiveEvents(*this);
  if (instance == this) instance = nullptr;
}

void UIManager::OnLevelComplete() {
  Ventry::Core::UseStats::RecordANewPlay();
}

// A new call replaces the stored callback, so the one before it is lost if its countdown has not
// reached zero.
void UIManager::ShowRSGCountdown(int seconds, Invokable callback) {
  _RSGcountdownCallback = std::move(callback);
  if (countdownTimerPanel) countdownTimerPanel->SetActive(true);
  PlayPanel("Show");
  if (countdownTimerCaption) countdownTimerCaption->text.clear();
  StartCoroutine(RSGCountdown(seconds));
}

// Called with 3, it shows the ready word at 3 and 2, the go word at 1 and an empty text at 0,
// where the callback runs. Each step lasts gameReadySetGoTime, so the round starts three steps
// after the call. With 0 the callback runs in the first step; a negative count runs nothing.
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
  // Kept apart from the ready countdown's callback, so the last-seconds countdown cannot overwrite
  // it.
  _countdownCallback = std::move(callback);
  if (countdownTimerPanel) countdownTimerPanel->SetActive(true);
  PlayPanel("Show");
  if (countdownTimerCaption) countdownTimerCaption->text = caption;
  // Written before the routine starts, so the panel does not open with the text of an earlier
  // countdown.
  SetCountdownText(std::to_string(seconds));
  StartCoroutine(Countdown(seconds));
}

// Counts in real seconds and shows zero as well: from 5 it writes six numbers, and the callback
// runs five seconds after the first.
engine::Routine UIManager::Countdown(int secs) {
  while (secs >= 0) {
    SetCountdownText(std::to_string(secs));
    if (secs == 0) {
      // The actions bound to the field run before the callback passed in code, and "0" is written
      // again between them, replacing anything the actions put there.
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
  // Stops every coroutine of this component, so a routine added here for another purpose would end
  // with the countdowns. The stored callbacks remain but are not run.
  StopAllCoroutines();
}

void UIManager::SetCountdownText(const std::string& text) {
  if (countdownTimer) countdownTimer->text = text;
}

// The marker is a copy of the template. The font size is accepted but not used, so the template's
// own size holds.
void UIManager::CreatePickupMarker(const glm::vec3& pos, const std::string& text, const glm::vec4& color,
                                   int /*fontSize*/) {
  if (!pickupMarkerTemplate) return;
  engine::World& w = world();
  engine::SceneObject& marker = w.Instantiate(*pickupMarkerTemplate);
  // The copy is switched on explicitly, so the template itself can stay hidden in the scene.
  marker.SetActive(true);
  // Attached to the holder before it is placed, so the position is worked out under its final
  // parent.
  if (messageHolder) marker.SetParent(messageHolder.Get(), true);
  if (auto* rect = marker.GetComponent<engine::RectTransform>()) {
    if (const engine::Camera* camera = engine::Camera::main(w)) rect->PlaceAtWorldPoint(*camera, pos);
  }
  if (auto* label = marker.GetComponentInChildren<engine::Text>(true)) {
    label->text = text;
    label->color = color;
  }
  // A template that already carries the component keeps its own, which prevents two of them from
  // driving one marker.
  if (!marker.GetComponent<FloatingMarker>()) marker.AddComponent<FloatingMarker>();
}

void UIManager::PlayPanel(std::string_view state) {
  if (!countdownTimerPanel) return;
  // A panel under a hidden HUD cannot animate: it starts with "Show" once the HUD appears, and
  // "Hide" simply takes it away.
  if (!countdownTimerPanel->activeInHierarchy()) {
    if (state == "Hide") countdownTimerPanel->SetActive(false);
    return;
  }
  if (auto* animator = countdownTimerPanel->GetComponent<engine::Animator>()) animator->Play(state);
}

void UIManager::SetRoundTimer(float time) {
  // Only a time of exactly 5 starts the countdown, so the caller has to pass that value, and pass
  // it once, as the round runs out.
  if (time == 5.0f) ShowCountdown(5, nullptr, "");
  // Holds for every later call too, so the warning stays on until the menu or the next round hides
  // it.
  if (time <= 5.0f && timeWarningText) {
    if (auto* warning = timeWarningText->GetComponentInChildren<engine::Text>(true))
      warning->text = "! " + UpperCase(Ventry::Localisation::GetLocalisedString("IN_GAME_BATTERY")) + " !";
    timeWarningText->SetActive(true);
  }
  const float length = GameManager::instance ? GameManager::instance->roundTimer : 0.0f;
  // A round without a length counts as spent rather than dividing by zero.
  const float fraction = length > 0.0f ? time / length : 0.0f;
  if (hudBatteryText)
    hudBatteryText->text =
        std::to_string(static_cast<int>(std::ceil(std::clamp(fraction, 0.0f, 1.0f) * 100.0f))) + "%";
  if (hudBatterySlider) hudBatterySlider->SetValue(fraction);
}

namespace {
// The skin `step` places from the active one in the catalogue, wrapping around.
const HooverCharacter* ActiveSkinNeighbour(int step) {
  SkinManager* manager = SkinManager::instance;
  if (!manager || manager->skins.empty()) return nullptr;
  const HooverCharacter* active = manager->activeSkin();
  const std::vector<HooverCharacter>& skins = manager->skins;
  // The active skin is matched by name; with no active skin, or one missing from the catalogue,
  // the search fails and the first place is used instead.
  const auto found = std::find_if(skins.begin(), skins.end(),
                                  [&](const HooverCharacter& skin) { return active && skin.name == active->name; });
  const int count = static_cast<int>(skins.size());
  const int at = found == skins.end() ? 0 : static_cast<int>(found - skins.begin());
  // In C++ the remainder of a negative number is negative, so count is added before the second
  // remainder. With five skins, one step back from place 0 gives -1, then 4, the last skin. The
  // pointer leads into the catalogue and holds only while that list is unchanged.
  return &skins[static_cast<std::size_t>(((at + step) % count + count) % count)];
}
}  // namespace

const HooverCharacter* UIManager::nextSkin() const {
  // An open or closed shop decides alike as long as it exists; the step from the active skin is
  // used only without one.
  return UISkinShop::instance ? UISkinShop::instance->nextSkin() : ActiveSkinNeighbour(1);
}

const HooverCharacter* UIManager::prevSkin() const {
  return UISkinShop::instance ? UISkinShop::instance->prevSkin() : ActiveSkinNeighbour(-1);
}

void UIManager::RebindMenuSceneAnimator() {
  if (!dialogMainMenu) return;
  if (auto* animator = dialogMainMenu->GetComponent<engine::Animator>()) animator->Rebind();
}

double UIManager::CalculateEarnings(double hoursSinceLastLaunch) {
  const Upgrade* track = UpgradeManager::upgradeOfflineEarning;
  if (!track) return 0.0;
  const float maxHours = GameManager::orvaneSettings().upgradeSettings.offline.maxHours;
  // Time away beyond maxHours earns nothing more. With a limit of 2 hours and a rate of 10.5, five
  // hours away pay 21.
  const float hours = static_cast<float>(std::min(hoursSinceLastLaunch, static_cast<double>(maxHours)));
  const float rate = track->baseAffect + track->GetAffect();
  // Rounded up to whole money, so 1.05 pays 2.
  return static_cast<double>(std::ceil(rate * hours));
}

}  // namespace game
