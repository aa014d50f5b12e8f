#include "engine/core/component_types.h"
#include "game/game_setup.h"
#include "game/ui/floating_marker.h"
#include "game/ui/localised_text.h"
#include "game/ui/skin_portraits.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_end_leaderboard.h"
#include "game/ui/ui_leaderboard.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_widgets.h"
#include "game/ui/ui_shop.h"
#include "game/ui/ui_silhouette.h"
#include "game/ui/ui_skin_shop.h"
#include "game/ui/ui_upgrade.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterUiComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<UIManager>("UIManager");
  types.Register<UICollectMoney>("UICollectMoney");
  types.Register<RewardButton>("RewardButton");
  types.Register<UIEndLeaderboard>("UIEndLeaderboard");
  types.Register<UILeaderboard>("UILeaderboard");
  types.Register<FloatingMarker>("FloatingMarker");
  types.Register<LocalisedText>("LocalisedText");
  types.Register<UIUpgrade>("UIUpgrade");
  types.Register<UISettings>("UISettings");
  types.Register<UITitleBar>("UITitleBar");
  types.Register<UITextLookupEx>("UITextLookupEx");
  types.Register<UINonEnglishTextRemover>("UINonEnglishTextRemover");
  types.Register<UIRecolorable>("UIRecolorable");
  types.Register<UIMoney>("UIMoney");
  types.Register<UIBumpOnIPhoneX>("UIBumpOnIPhoneX");
  types.Register<UISkinShop>("UISkinShop");
  types.Register<UIShop>("UIShop");
  types.Register<UIShopItem>("UIShopItem");
  types.Register<UISilhouette>("UISilhouette");
  types.Register<UICharacterUnlock>("UICharacterUnlock");
  types.Register<SkinPortraits>("SkinPortraits");
}

}  // namespace game
