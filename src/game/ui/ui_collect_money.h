#pragma once
// UICollectMoney: the dialog that pays money out, reached through `instance`: after a round with
// its score and on return from time away with the offline earnings. It counts the amount up,
// offers a plain collect and a rewarded video that doubles it (or triples it every few
// showings), and pays exactly once per showing, whatever is tapped and however often.

#include <string>
#include <string_view>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/match/c_invoker.h"

namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

namespace game {

class UICollectMoney : public engine::Behaviour {
 public:
  static inline UICollectMoney* instance = nullptr;

  engine::Ref<engine::Animator> panelAnimator;       ///< the panel's controller, states "Show" and "Hide"
  engine::Ref<engine::SceneObject> panel;            ///< the dialog's root
  engine::Ref<engine::Text> titleText;               ///< the heading: a round's, or a welcome back
  engine::Ref<engine::Text> moneyText;               ///< the counted amount
  engine::Ref<engine::Text> doubleButtonText;        ///< the video button's label
  engine::Ref<engine::Text> doubleButtonBannerText;  ///< "x2" or "x3" on the video button
  engine::Ref<engine::ParticleSystem> ps;            ///< the burst at the end of the count

  double money = 0.0;                             ///< the amount to pay; a finished video multiplies it
  int tripleEarningCounter = 0;                   ///< showings since the last x3 offer (this run only)
  bool triple = false;                            ///< this showing offers x3
  bool collected = false;                         ///< a collect button was pressed in this showing
  std::string adContext = "collect";              ///< the ad placement of the video
  std::string lastCollectedBonusType = "double";  ///< "default", "double" or "triple"
  Invokable callback;                             ///< run after the payout; may be empty

  /// Opens the dialog with `amount`; `context` is the ad placement of its video offer
  /// ("game_over", "double_while_away"); `callback`, when set, runs once it has paid out.
  virtual void Show(double amount, const std::string& context, Invokable callback);
  /// The dialog's heading for a showing of `context`: a welcome back for time away, a kind word
  /// for a round that another vacuum won, praise otherwise.
  static const char* TitleKey(std::string_view context);
  /// The plain collect button: pays the amount as it is.
  void Collect();
  /// The video button: pays x2 or x3 when the video is watched to the end, else the plain amount.
  void Collectx2();
  /// Whether a showing is open and has not paid out yet (also while its video plays).
  bool isShowing() const { return shown_; }
  /// Whether the dialog is showing and has not been collected yet.
  bool awaitingCollect() const { return panel && panel->activeSelf() && !collected && shown_; }

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  void Finish();

  bool shown_ = false;  // a showing is open and has not finished
  int showing_ = 0;     // counts showings, so a late video result cannot pay a newer one
};

/// Keeps the video button it sits on interactable only while a rewarded video for `rewardID`
/// can be shown, checked once a real second while its object is active.
class RewardButton : public engine::Behaviour {
 public:
  bool checking = false;                      ///< the availability routine has been started
  std::string rewardID = "double_game_over";  ///< the ad placement it asks about

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;

 private:
  engine::Routine Check();
};

}  // namespace game
