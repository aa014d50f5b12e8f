#pragma once
// UICollectMoney: the dialog that pays money out, reached through `instance`. Its counting,
// video offer and payout are the reward-dialog issue's to add; Show is where callers join.

#include <string>

#include "engine/core/component.h"
#include "game/match/c_invoker.h"

namespace game {

class UICollectMoney : public engine::Behaviour {
 public:
  static inline UICollectMoney* instance = nullptr;

  /// Opens the dialog with `amount`; `context` is the ad placement of its video offer
  /// ("game_over", "double_while_away"); `callback`, when set, runs once it has paid out.
  virtual void Show(double amount, const std::string& context, Invokable callback);

  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
