#pragma once
// MenuAnimationEndGameIdle: the end-of-round idle panel's counting label. When its animation
// reaches the shake (an animation event), the round's score runs down to "$0" as it flows into
// the wallet, over 2 / gameplaySettings.gameEndAnimationSpeed seconds of game time.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class Text;
}

namespace game {

class MenuAnimationEndGameIdle final : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> moneyCountdown;  ///< the counting label
  double startMoney = 0.0;                   ///< the wallet when the countdown starts
  double score = 0.0;                        ///< the human player's score of the round

  /// Animation event: counts the human player's round score down (StartCountdown).
  void OnStartShakeAnimation();
  /// Counts `roundScore` down to 0 on the label: at progress t, the whole part of
  /// roundScore x (1 - t) with one decimal and the "$" symbol.
  void StartCountdown(double roundScore);
  /// The countdown's length in seconds for the current settings.
  static float CountdownSeconds();

  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
