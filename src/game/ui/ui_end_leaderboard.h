#pragma once
// UIEndLeaderboard: the end-of-round board, reached through `instance`. Show is the hand-off
// from the round to the dialogs that pay its score out.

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

  /// Writes "SHOW END LEADERBOARD" and opens the reward dialog with the human player's score
  /// and "game_over" at once (the character-unlock progress joins in front of it later).
  virtual void Show();
  /// Deactivates the idle panel (when a map starts loading).
  void Hide();
  /// Plays "Collect" on the idle panel's animation controller.
  void PlayCollectAnimation();

  void Reflect(engine::FieldVisitor& v) override;

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
