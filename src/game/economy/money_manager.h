#pragma once
// MoneyManager: the older integer wallet, kept beside Money. It holds its own copy of the legacy
// integer balance under "money" and shows it on its texts; no other code uses it, and the shipped
// scenes hold none (Money takes the "money" key over at its first read).

#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/ui/text.h"

namespace game {

class MoneyManager : public engine::Behaviour {
 public:
  static inline MoneyManager* instance = nullptr;

  std::vector<engine::Ref<engine::Text>> uiMoneyDisplays;  ///< scene: texts showing the balance
  int money = 0;                                           ///< the legacy integer balance

  /// Shows "$" and the balance with group separators on every display.
  void Refresh();
  bool CanAfford(int amount) const { return money >= amount; }
  /// Sets and stores the balance, then refreshes the displays and the upgrade tracks.
  void SetMoney(int amount);
  /// Adds to the balance and stores it; unless dontUpdateMenu, refreshes as SetMoney does.
  void AddMoney(int amount, bool dontUpdateMenu);

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void RefreshAll();
  bool activated_ = false;
};

}  // namespace game
