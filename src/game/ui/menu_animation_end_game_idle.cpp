/*
 * Starts the countdown from an animation event and writes the label through one function, used for
 * the first value, the tween's steps and the immediate end alike.
 */
#include "game/ui/menu_animation_end_game_idle.h"

#include <cmath>

#include "engine/ui/text.h"
#include "game/anim/base_animate.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/match/game_manager.h"
#include "game/players/player.h"

namespace game {

void MenuAnimationEndGameIdle::Reflect(engine::FieldVisitor& v) {
  v.Field("moneyCountdown", moneyCountdown);
  v.Action("OnStartShakeAnimation", [this] { OnStartShakeAnimation(); });
}

float MenuAnimationEndGameIdle::CountdownSeconds() {
  // A speed of 4 gives half a second.
  const float speed = GameManager::orvaneSettings().gameplaySettings.gameEndAnimationSpeed;
  // A speed of 0 or less would never end: the countdown then shows its end at once.
  return speed > 0.0f ? 2.0f / speed : 0.0f;
}

void MenuAnimationEndGameIdle::OnStartShakeAnimation() {
  // Without a player the label counts from 0.
  StartCountdown(Player::instance ? Player::instance->score() : 0.0);
}

void MenuAnimationEndGameIdle::StartCountdown(double roundScore) {
  score = roundScore;
  startMoney = Money::amount();
  engine::Ref<MenuAnimationEndGameIdle> self(this);
  auto show = [self](float t) {
    // The score is read from the component at each step, not captured, so a tween still running
    // follows a newer StartCountdown. A score of 999 at t = 0.5 shows the whole part of 499.5,
    // 499.
    if (self && self->moneyCountdown)
      self->moneyCountdown->text = Currency::Format(std::floor(self->score * (1.0 - t)), 1, true);
  };
  // Shows the full score at once, before the tween's first step.
  show(0.0f);
  const float seconds = CountdownSeconds();
  if (seconds <= 0.0f) {
    show(1.0f);
    return;
  }
  sceneObject().AddComponent<BaseAnimate>().Animate(seconds, 0.0f, show, nullptr);
}

}  // namespace game
