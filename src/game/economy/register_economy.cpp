#include "engine/core/component_types.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/level_manager.h"
#include "game/economy/money_manager.h"
#include "game/economy/skin_manager.h"
#include "game/economy/upgrade_manager.h"
#include "game/game_setup.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterEconomyComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<UpgradeManager>("UpgradeManager");
  types.Register<SkinManager>("SkinManager");
  types.Register<AchievementManager>("AchievementManager");
  types.Register<LevelManager>("LevelManager");
  types.Register<MoneyManager>("MoneyManager");
}

}  // namespace game
