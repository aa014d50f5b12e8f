/*
 * Keeps the level and experience last shown apart from LevelManager's stored ones, and animates
 * the difference when the menu returns after a round. OnMenuShown compares the two and picks the
 * level-up path, the experience run or a plain refresh. The animation events then do the visible
 * work: they read fromXP_, which OnMenuShown must have set first, and start BaseAnimate tweens on
 * this object. SetNewLevel brings the shown level up to date at the end of a level-up, while
 * StartXPSliderAnimation does so for the experience. Update separately keeps the bar's visibility
 * and canvas order in step with the menu and the flourish.
 */
#include "game/ui/main_menu_animation.h"

#include <cmath>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/anim/base_animate.h"
#include "game/economy/level_manager.h"
#include "game/services/ventry.h"
#include "game/ui/screen_shots.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

std::string XPLabel(int xpValue, int need) {
  return std::to_string(xpValue) + " / " + std::to_string(need);
}

// "Level N" in the player's language; the English words when the text is missing.
std::string LevelLabel(int level) {
  std::string text = Ventry::Localisation::GetLocalisedString("Generic.Level");
  const std::size_t slot = text.find("{0}");
  if (slot == std::string::npos) return "Level " + std::to_string(level);
  // The 3 is the length of "{0}": "Level {0}" with 7 becomes "Level 7". Only the first placeholder
  // is replaced.
  return text.replace(slot, 3, std::to_string(level));
}

}  // namespace

void MainMenuAnimation::Reflect(engine::FieldVisitor& v) {
  v.Field("levelText", levelText);
  v.Field("xpNumber", xpNumber);
  v.Field("levelSlider", levelSlider);
  v.Field("animator", animator);
  v.Field("content", content);
  v.Field("flourishSortOrder", flourishSortOrder);
  v.Action("BeginXPAnimation", [this] { BeginXPAnimation(); });
  v.Action("StartXPSliderAnimation", [this] { StartXPSliderAnimation(); });
  v.Action("BeginLevelUpAnimation", [this] { BeginLevelUpAnimation(); });
  v.Action("StartLevelUpSliderAnim", [this] { StartLevelUpSliderAnim(); });
  v.Action("SetNewLevel", [this] { SetNewLevel(); });
  v.Action("DisableAnimator", [this] { DisableAnimator(); });
  v.Action("Show", [this] { Show(); });
  v.Action("Hide", [this] { Hide(); });
}

void MainMenuAnimation::Awake() {
  instance = this;
  // Noted before Update can raise the order, so there is a value to return to after the flourish.
  if (const auto* canvas = sceneObject().GetComponent<engine::Canvas>()) restingSortOrder_ = canvas->sortOrder;
}

void MainMenuAnimation::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a successor that has already woken
  // stays reachable.
  if (instance == this) instance = nullptr;
}

void MainMenuAnimation::Start() {
  const LevelManager* levels = LevelManager::instance;
  // The baseline for the first OnMenuShown: only changes after this point count as gained. Without
  // a LevelManager the bar shows level 1 and "0 / 30".
  shownLevel_ = levels ? levels->level() : 1;
  shownXP_ = levels ? levels->xp() : 0;
  fromXP_ = shownXP_;
  SetBar(shownXP_, levels ? levels->xp2level(-1) : 30);
}

void MainMenuAnimation::Update() {
  const UIManager* ui = UIManager::instance;
  // With no UIManager or no main menu dialog this is false, and the bar is hidden.
  const bool menu = ui && ui->dialogMainMenu && ui->dialogMainMenu->activeInHierarchy();
  if (content && content->activeSelf() != menu) content->SetActive(menu);
  if (auto* canvas = sceneObject().GetComponent<engine::Canvas>(); canvas && flourishSortOrder != 0) {
    canvas->sortOrder = flourishing() ? flourishSortOrder : restingSortOrder_;
  }
}

bool MainMenuAnimation::flourishing() const {
  // A stopped controller does not count, even if its current state is still "LevelUp".
  return animator && animator->enabled() && animator->currentStateName() == "LevelUp";
}

void MainMenuAnimation::SetBar(int xpValue, int need) {
  if (xpNumber) xpNumber->text = XPLabel(xpValue, need);
  // A need of 0 or less shows an empty bar instead of dividing by it.
  if (levelSlider) levelSlider->SetValue(need > 0 ? static_cast<float>(xpValue) / need : 0.0f);
}

void MainMenuAnimation::SetMenuLevel(int level) {
  // The pill reads as the menu writes it (UIManager.ShowMainMenu).
  if (UIManager* ui = UIManager::instance; ui && ui->mainMenuLevel)
    ui->mainMenuLevel->text = "Level " + std::to_string(level);
  if (levelText) levelText->text = LevelLabel(level);
}

void MainMenuAnimation::OnMenuShown(bool afterRound) {
  const LevelManager* levels = LevelManager::instance;
  if (!levels) return;
  const int level = levels->level();
  const int xpNow = levels->xp();
  if (content) content->SetActive(true);
  // Tested before the experience, as a level-up changes both. shownLevel_ stays behind on this
  // path, so the old level remains on show until SetNewLevel.
  if (afterRound && level > shownLevel_ && animator) {
    // The pill keeps the old level until the flourish gives the new one.
    SetMenuLevel(shownLevel_);
    // The surplus run after a level-up starts from an empty bar.
    fromXP_ = 0;
    if (UIManager::instance) UIManager::instance->OnLevelUp();
    return;
  }
  shownLevel_ = level;
  // shownXP_ is left alone here; StartXPSliderAnimation updates it once the run really starts.
  if (afterRound && xpNow != shownXP_ && animator) {
    fromXP_ = levels->lastXP;
    animator->SetEnabled(true);
    animator->Play("XP");
    return;
  }
  // Nothing to animate: both experience values move to the stored one, so the next round compares
  // against what is on show.
  shownXP_ = xpNow;
  fromXP_ = xpNow;
  SetBar(xpNow, levels->xp2level(-1));
}

void MainMenuAnimation::BeginXPAnimation() {
  const LevelManager* levels = LevelManager::instance;
  if (!levels) return;
  SetBar(fromXP_, levels->xp2level(-1));
}

void MainMenuAnimation::StartXPSliderAnimation() {
  const LevelManager* levels = LevelManager::instance;
  if (!levels) return;
  // The ends and the need are copied here, so both tweens keep the same range if LevelManager
  // changes during the run.
  const int need = levels->xp2level(-1);
  const int from = fromXP_;
  const int to = levels->xp();
  SetBar(from, need);
  // Recorded at the start of the run, so showing the menu again with the same experience does not
  // replay it.
  shownXP_ = to;
  engine::Ref<MainMenuAnimation> self(this);
  // Two tweens, as the bar and the label are separate pieces that may be restyled apart.
  sceneObject().AddComponent<BaseAnimate>().Animate(
      kXPSeconds, 0.0f,
      [self, from, to, need](float t) {
        // From 10 to 25 of 30 the bar runs from 0.33 to 0.83, and halfway stands at 0.58.
        if (self && self->levelSlider && need > 0)
          self->levelSlider->SetValue(static_cast<float>(from) / need +
                                      static_cast<float>(to - from) / need * t);
      },
      nullptr);
  sceneObject().AddComponent<BaseAnimate>().Animate(
      kXPSeconds, 0.0f,
      [self, from, to, need](float t) {
        // Only the gained part is rounded down: from 10 to 25, halfway gives floor(7.5) + 10 = 17,
        // and t = 1 gives exactly 25.
        if (self && self->xpNumber)
          self->xpNumber->text = XPLabel(static_cast<int>(std::floor((to - from) * t)) + from, need);
      },
      nullptr);
}

void MainMenuAnimation::BeginLevelUpAnimation() {
  if (levelSlider) levelSlider->SetValue(0.0f);
}

void MainMenuAnimation::StartLevelUpSliderAnim() {
  if (xpNumber) xpNumber->text.clear();
  engine::Ref<MainMenuAnimation> self(this);
  sceneObject().AddComponent<BaseAnimate>().Animate(
      kLevelUpSeconds, 0.0f,
      [self](float t) {
        if (self && self->levelSlider) self->levelSlider->SetValue(t);
      },
      nullptr);
}

void MainMenuAnimation::SetNewLevel() {
  // Takes the stored level rather than adding one, so several levels gained in one round show as a
  // single step.
  if (const LevelManager* levels = LevelManager::instance) shownLevel_ = levels->level();
  SetMenuLevel(shownLevel_);
  if (levelSlider) levelSlider->SetValue(0.0f);
  ScreenShots::Opened("level-up", 1.1);  // once the round's board has gone
  // Told last, when the new level and the empty bar are already in place.
  if (UIManager::instance) UIManager::instance->OnLevelUpComplete();
}

void MainMenuAnimation::DisableAnimator() {
  // UIManager hears of it while the controller is still enabled.
  if (UIManager::instance) UIManager::instance->OnDisableLevelUpAnimator();
  if (animator) animator->SetEnabled(false);
}

}  // namespace game
