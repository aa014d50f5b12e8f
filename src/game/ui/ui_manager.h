#pragma once
// UIManager: the main UI controller, reached through `instance`. It shows the main menu, resets
// and hides the round HUD with the match events, runs the ready-go countdown that opens every
// round and the numeric countdown (both on real time), shows the battery gauge and its warning,
// places floating markers over the world, opens the pause panel (its button, Esc, or the window
// going to the background during a round), holds the offline earnings formula and runs the
// offline-earnings check each time the app comes back.

#include <string>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/anim/animator.h"
#include "engine/core/actions.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "game/economy/hoover_character.h"
#include "game/match/c_invoker.h"
#include "game/match/i_game_event_receiver.h"
#include "game/services/ventry_event.h"

namespace engine {
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace engine {
class ParticleSystem;
}

namespace game {

class UIManager : public engine::Behaviour, public IGameEventReceiver {
 public:
  static inline UIManager* instance = nullptr;

  engine::Ref<engine::SceneObject> dialogMainMenu;     ///< the main menu root; its Animator is the menu's
  engine::Ref<engine::SceneObject> dialogLoadingMenu;  ///< the loading screen
  engine::Ref<engine::SceneObject> dialogTutorial;     ///< how-to-play overlay while the round is counted in
  engine::Ref<engine::SceneObject>
      countdownTimerPanel;                            ///< the countdown panel, Animator states "Show", "Hide"
  engine::Ref<engine::Animator> sizeUpAnimation;      ///< the size-up banner, state "Play"
  engine::Ref<engine::Text> countdownTimer;           ///< the countdown's big number or word
  engine::Ref<engine::Text> countdownTimerCaption;    ///< the countdown's caption
  engine::ActionList onCountdownComplete;             ///< run when the numeric countdown reaches zero
  engine::Ref<engine::Text> hudMoney;                 ///< the round's money line
  engine::Ref<engine::RectTransform> joystickHandle;  ///< the steering joystick's handle
  engine::Ref<engine::SceneObject> pickupMarkerTemplate;       ///< a floating marker with a text inside
  engine::Ref<engine::SceneObject> messageHolder;              ///< the UI parent of markers
  engine::Ref<engine::SceneObject> hud;                        ///< the in-round HUD root
  engine::Ref<engine::SceneObject> hudMoneyBar;                ///< the HUD's money row
  engine::Ref<engine::SceneObject> hudBatteryBar;              ///< the HUD's battery row
  engine::Ref<engine::Text> hudLevelDisplay;                   ///< "Level N" on the HUD
  engine::Ref<engine::Text> hudBatteryText;                    ///< the battery left, "N%"
  engine::Ref<engine::Slider> hudBatterySlider;                ///< the battery gauge, 0 to 1
  engine::Ref<engine::Text> hudRoundTimer;                     ///< the round's time text, cleared by the menu
  engine::Ref<engine::SceneObject> timeWarningText;            ///< the low-battery warning (carries a text)
  engine::Ref<engine::SceneObject> joystick;                   ///< the steering joystick, hidden at start-up
  engine::Ref<engine::SceneObject> pauseButton;                ///< the in-round pause button
  engine::Ref<engine::SceneObject> pausePanel;                 ///< the pause panel: resume and restart
  engine::Ref<engine::Text> mainMenuMoney;                     ///< the main menu's money text
  engine::Ref<engine::Text> mainMenuLevel;                     ///< the main menu's level text
  engine::Ref<engine::ParticleSystem> mainMenuMoneyParticles;  ///< burst when a payout lands
  engine::Ref<engine::SceneObject> mapTutorialScreen;          ///< the hint that points to the map picker
  engine::Ref<engine::SceneObject> idleModeTutorial_Upgrade;   ///< the upgrade tutorial's hint
  float idleModeTutorialUpgradeTimer = 0.0f;  ///< game time before which the tutorial's finish is ignored
  engine::Ref<engine::Animator> idleModeSettingsMenuAnimator;  ///< the gear's drawer, states "Appear", "Disappear"
  bool idleModeSettingsOpen = false;                           ///< the gear's drawer is out
  float idleModeSettingsTimer = 0.0f;  ///< game time before which the gear ignores taps

  /// The word the ready-go countdown shows now (the panel's text widget joins with the HUD).
  const std::string& countdownWord() const { return countdownWord_; }

  /// The ready-go countdown: READY, then GO!, each for gameplaySettings.gameReadySetGoTime real
  /// seconds (read at every step), then `callback` runs and the panel hides. With 0 the callback
  /// runs at once; with a negative value nothing runs.
  void ShowRSGCountdown(int seconds, Invokable callback);
  /// A numeric countdown from `seconds` to 0, one real second a step, under `caption`; at 0 the
  /// scene's completion actions and then `callback` run and the panel hides.
  void ShowCountdown(int seconds, Invokable callback, const std::string& caption);
  /// Stops every routine of the UI controller, both countdowns included.
  void CancelCountdown();
  /// The font size callers pass to CreatePickupMarker (the template's size is kept).
  static constexpr int kMarkerFontSize = 84;
  /// A floating text at the screen point of the world position `pos`; the marker rises, fades
  /// and removes itself. `fontSize` has no effect: the template's size is kept.
  virtual void CreatePickupMarker(const glm::vec3& pos, const std::string& text, const glm::vec4& color,
                                  int fontSize);
  /// Shows the battery left (whole seconds): at exactly 5 the numeric countdown starts, at 5 or
  /// less the warning shows; the gauge and its percentage follow the share of the round length.
  virtual void SetRoundTimer(float time);
  /// Shows the main menu over the menu camera and hides the HUD; `comingFromEndleaderboard`
  /// says a round's payout has just ended.
  void ShowMainMenu(bool comingFromEndleaderboard);
  // The gear's settings drawer (ui_manager_drawer.cpp).
  /// How long, in game seconds, the gear ignores taps after one: a drawer on its way in or out
  /// is never turned round.
  static constexpr float kIdleModeSettingsGuard = 0.6f;
  /// The gear: opens the drawer ("Appear") or closes it ("Disappear"); ignored while game time
  /// is below idleModeSettingsTimer, which each accepted tap sets 0.6 s ahead.
  void OnClickSettingsButtonIdleMode();
  /// Takes an open drawer away ("Disappear") whatever the guard says: PLAY, or another screen
  /// coming up. The guard then starts again, so a late tap on the gear cannot bring it back.
  void CloseIdleModeSettings();
  /// Stores `name` under "name" and gives it to the human player.
  void SetPlayerName(const std::string& name);
  /// Plays "Flash" on the main camera's animation controller.
  void Flash();
  /// Opens the pause panel and stops the game; only while a round is being played.
  void OpenPause();
  /// Closes the pause panel and lets the game run on.
  void ClosePause();
  /// The pause panel's restart: closes it and starts the round again from the loading.
  void RestartFromPause();
  /// Whether a round is on: from "OnLevelBegin" to "OnLevelProgress".
  bool inRound() const { return inRound_; }
  /// Whether the pause panel is open.
  bool isPauseOpen() const { return pausePanel && pausePanel->activeSelf(); }
  /// Restarts the main menu's animation state machine.
  void RebindMenuSceneAnimator();
  /// The skins beside the one the carousel (UISkinShop) shows; without a carousel, those after
  /// and before the active one in the catalogue, wrapping around (the active one itself when it
  /// is the only skin). The menu's side models wear them; nullptr without a catalogue.
  virtual const HooverCharacter* nextSkin() const;
  virtual const HooverCharacter* prevSkin() const;

  // The pre-round boost offer and the progress flourishes (ui_manager_progress.cpp).
  /// The offer's video button: a rewarded video at "start_boost"; the round begins boosted when
  /// it is watched to the end and normally otherwise. The offer hides either way; taps while a
  /// video is asked for are ignored.
  void PostLoadingClickBoost();
  /// The offer's "no, thanks": the offer hides and the round begins normally.
  void PostLoadingClickNoBoost();
  /// Plays "LevelUp" on the experience bar's controller (enabling it).
  void OnLevelUp();
  /// Hooks called from the level-up animation; they do nothing.
  void OnLevelUpComplete() {}
  void OnDisableLevelUpAnimator() {}
  // The main menu's hints and map button (ui_manager_hints.cpp).
  /// The map button: the click sound, the map picker and its new-map badge cleared.
  void OnClickShowMap();
  /// The map hint's button: the hint goes and the map picker opens as from the map button.
  void OnClickShowMapFromUnlock();
  /// The upgrade tutorial's button: ignored before idleModeTutorialUpgradeTimer; else stores
  /// "doneUpgradeTutorial" = 1 and hides the tutorial for good.
  void OnClickUpgradeTutorialFinish();
  /// A purchase has taught what the tutorial shows: it is done, whatever the timer says.
  void FinishUpgradeTutorial();
  /// The consent button's hook: it does nothing.
  void OnGDPRClick() {}
  /// After a round: the map hint while the airport is locked and affordable, the upgrade tutorial
  /// until it is done while an upgrade is affordable (each hidden again when it no longer holds).
  void ShowMenuHints(bool comingFromEndleaderboard);

  // The end-of-round idle panel's own buttons (ui_manager_end_round.cpp). Neither pays money:
  // the reward dialog pays; these take the board to the main menu.
  /// An interstitial at "collect", the main menu (coming from the round's end) and the board's
  /// collect animation.
  void OnClickCollect();
  /// A rewarded video at "collect": watched to the end, it doubles the human player's score;
  /// whatever its result, the main menu, the board's amount rewritten and its collect animation.
  void OnClickCollectx2();

  /// Shows the unlock message `msg` (a localisation key) on the achievement banner, and plays
  /// the level-up sound; a banner already showing is followed, not replaced.
  void ShowAchievementNotification(const std::string& msg);

  /// Money earned over `hoursSinceLastLaunch` away: ceiling(rate x hours), hours capped at
  /// upgradeSettings.offline.maxHours and the rate being the offline track's baseAffect plus its
  /// effect, in single precision. 0 without the upgrade manager.
  static double CalculateEarnings(double hoursSinceLastLaunch);

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;

  void OnLevelBegin() override;
  void OnLevelProgress() override;
  void OnLevelComplete() override;
  void OnLevelFail() override {}

 private:
  engine::Routine RSGCountdown(int seconds);
  engine::Routine Countdown(int seconds);
  void PlayPanel(std::string_view state);

  void SetCountdownText(const std::string& text);

  Invokable _RSGcountdownCallback;
  Invokable _countdownCallback;
  std::string countdownWord_;
  bool inRound_ = false;     // between "OnLevelBegin" and "OnLevelProgress"
  int boostShowing_ = 0;     // counts boost videos asked for, so a late result cannot start a later round
  bool boostAsked_ = false;  // a boost video has been asked for and has not answered
  VentryEvent::Id moneyListener_ = 0;  // keeps the menu's wallet text in step with spending
};

}  // namespace game
