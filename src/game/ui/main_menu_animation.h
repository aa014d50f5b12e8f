#pragma once
// MainMenuAnimation: the main menu's experience bar and its level-up flourish, reached through
// `instance`. Each time the menu shows after a round, the bar animates the experience gained:
// from the experience before the latest change (LevelManager.lastXP) to the stored one; after a
// level-up the bar first fills to the end, the flourish shows the new level, and the bar then
// runs from empty to the surplus. Most operations are animation events of the bar's controller
// (states "XP" and "LevelUp"), so they keep these names and take no arguments.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Animator;
class Slider;
class Text;
}  // namespace engine

namespace game {

class MainMenuAnimation final : public engine::Behaviour {
 public:
  static inline MainMenuAnimation* instance = nullptr;

  static constexpr float kXPSeconds = 1.0f;       ///< the bar's run from the old to the new experience
  static constexpr float kLevelUpSeconds = 0.5f;  ///< the bar's run to the end before a new level

  engine::Ref<engine::Text> levelText;       ///< the flourish's "Level N"
  engine::Ref<engine::Text> xpNumber;        ///< "xp / need" on the bar
  engine::Ref<engine::Slider> levelSlider;   ///< the bar, 0 to 1
  engine::Ref<engine::Animator> animator;    ///< the bar's controller: "XP", "LevelUp"
  engine::Ref<engine::SceneObject> content;  ///< the bar, shown exactly while the main menu is
  /// The canvas order while the level-up flourish plays, so that it draws over the menu's
  /// buttons; at rest the bar keeps its canvas's own order, under the menu's dialogs. 0: never raised.
  int flourishSortOrder = 0;

  // Animation events.
  void BeginXPAnimation();        ///< label and bar at the start experience
  void StartXPSliderAnimation();  ///< 1 s tweens of the bar and the label to the stored experience
  void BeginLevelUpAnimation();   ///< bar empty
  void StartLevelUpSliderAnim();  ///< label empty, the bar runs to the end in 0.5 s
  void SetNewLevel();             ///< the new level shows (UIManager.OnLevelUpComplete)
  void DisableAnimator();         ///< UIManager.OnDisableLevelUpAnimator, then the controller stops
  void Show() {}
  void Hide() {}

  /// The main menu has just shown; `afterRound` when a round's payout led there. Plays
  /// "LevelUp" when the level rose since the bar last showed it, "XP" when only the experience
  /// changed, and otherwise just shows the stored values.
  void OnMenuShown(bool afterRound);
  /// The level the bar shows now (the old one until SetNewLevel of a level-up).
  /// Whether the level-up flourish is playing.
  bool flourishing() const;
  int shownLevel() const { return shownLevel_; }
  /// The experience the bar's run starts from.
  int fromXP() const { return fromXP_; }

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SetBar(int xpValue, int need);
  void SetMenuLevel(int level);

  int shownLevel_ = 0;  // 0 until the first menu: nothing to animate yet
  int restingSortOrder_ = 0;
  int shownXP_ = 0;
  int fromXP_ = 0;
};

}  // namespace game
