#pragma once
// UIManager: the main UI controller, reached through `instance`. This holds what the round
// needs of it: the ready-go countdown that opens every round (on real time), the offline
// earnings formula, the loading dialog and size-up banner the game manager switches, and the
// skins beside the shown one. The screens, HUD texts and menus are the UI issues' to add; the
// marked operations below are the places where they join.

#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/scene_object.h"
#include "game/economy/hoover_character.h"
#include "game/match/c_invoker.h"
#include "game/match/i_game_event_receiver.h"

namespace game {

class UIManager : public engine::Behaviour, public IGameEventReceiver {
 public:
  static inline UIManager* instance = nullptr;

  engine::Ref<engine::SceneObject> dialogMainMenu;     ///< the main menu root; its Animator is the menu's
  engine::Ref<engine::SceneObject> dialogLoadingMenu;  ///< the loading screen
  engine::Ref<engine::SceneObject> dialogTutorial;     ///< how-to-play overlay while the round is counted in
  engine::Ref<engine::SceneObject>
      countdownTimerPanel;                        ///< the countdown panel, Animator states "Show", "Hide"
  engine::Ref<engine::Animator> sizeUpAnimation;  ///< the size-up banner, state "Play"

  /// The word the ready-go countdown shows now (the panel's text widget joins with the HUD).
  const std::string& countdownWord() const { return countdownWord_; }

  /// The ready-go countdown: READY, then GO!, each for gameplaySettings.gameReadySetGoTime real
  /// seconds (read at every step), then `callback` runs and the panel hides. With 0 the callback
  /// runs at once; with a negative value nothing runs.
  void ShowRSGCountdown(int seconds, Invokable callback);
  /// Shows the battery left, once per second of the round. Joins with the HUD (gauge, warning,
  /// last-five-seconds countdown).
  virtual void SetRoundTimer(float time);
  /// Restarts the main menu's animation state machine.
  void RebindMenuSceneAnimator();
  /// The skins beside the one the carousel shows; nullptr until the shop carousel joins.
  virtual const HooverCharacter* nextSkin() const { return nullptr; }
  virtual const HooverCharacter* prevSkin() const { return nullptr; }

  /// Money earned over `hoursSinceLastLaunch` away: ceiling(rate x hours), hours capped at
  /// upgradeSettings.offline.maxHours and the rate being the offline track's baseAffect plus its
  /// effect, in single precision. 0 without the upgrade manager.
  static double CalculateEarnings(double hoursSinceLastLaunch);

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

  void OnLevelBegin() override {}
  void OnLevelProgress() override {}
  void OnLevelComplete() override;
  void OnLevelFail() override {}

 private:
  engine::Routine RSGCountdown(int seconds);
  void PlayPanel(std::string_view state);

  Invokable _RSGcountdownCallback;
  std::string countdownWord_;
};

}  // namespace game
