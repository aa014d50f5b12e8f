#include "game/ui/ui_collect_money.h"

namespace game {

void UICollectMoney::Awake() {
  instance = this;
}

void UICollectMoney::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UICollectMoney::Show(double /*amount*/, const std::string& /*context*/, Invokable /*callback*/) {}

}  // namespace game
