#pragma once
// UIEndLeaderboard: the end-of-round board, reached through `instance`. Show is the hand-off
// from the round to the dialogs that pay its score out; while they are open, the idle panel at
// the foot of the screen shows the round's score, and when the payout lands its "Collect"
// animation shakes it and runs the score down into the wallet.

#include <string>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Text;
}

namespace game {

class UIEndLeaderboard : public engine::Behaviour {
 public:
  static inline UIEndLeaderboard* instance = nullptr;

  engine::Ref<engine::SceneObject> menuIdle;  ///< the end-of-round idle panel, Animator state "Collect"
  engine::Ref<engine::Text> idleMoney;        ///< the amount shown on the idle panel
  engine::Ref<engine::SceneObject> rankingPanel;  ///< the final ranking, on maps where rivals play
  engine::Ref<engine::Text> rankingText;          ///< its lines: place, name and score

  /// Writes "SHOW END LEADERBOARD", shows the idle panel with the round's score and, on a map
  /// where rivals play, the final ranking, and opens the reward dialog with the human player's score and "game_over": at once, or, with
  /// silhouette unlocks on, once the silhouette progress screen has closed.
  virtual void Show();
  /// The ranking's text: one line per player, "1. NAME   SCORE", highest score first.
  static std::string RankingLines();
  /// Deactivates the idle panel and the ranking (when a map starts loading).
  void Hide();
  /// Plays "Collect" on the idle panel's animation controller.
  void PlayCollectAnimation();
  /// The idle panel's amount: the round score as the money display writes it.
  static std::string IdleMoneyText(double score);

  void Reflect(engine::FieldVisitor& v) override;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
