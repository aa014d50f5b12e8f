/*
 * Ties a string name to each UI component class in the shared component registry, so that a scene
 * can name a component and get an object of that class. It is one run of Register calls with no
 * conditions, and it has to happen before a scene that uses these names is loaded. A new UI
 * component needs its header included above and a line of its own in the list.
 */
#include "engine/core/component_types.h"
#include "game/game_setup.h"
#include "game/ui/achievement_banner.h"
#include "game/ui/canvas_fit.h"
#include "game/ui/floating_marker.h"
#include "game/ui/localised_text.h"
#include "game/ui/skin_portraits.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/main_menu_animation.h"
#include "game/ui/menu_animation_end_game_idle.h"
#include "game/ui/pre_round_screens.h"
#include "game/ui/screen_shots.h"
#include "game/ui/ui_collect_money.h"
#include "game/ui/ui_end_leaderboard.h"
#include "game/ui/ui_fit_on_screen.h"
#include "game/ui/ui_leaderboard.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_map_picker.h"
#include "game/ui/ui_orientation_layout.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_settings_drawer.h"
#include "game/ui/ui_widgets.h"
#include "game/ui/ui_shop.h"
#include "game/ui/ui_silhouette.h"
#include "game/ui/ui_skin_shop.h"
#include "game/ui/ui_upgrade.h"
#include "game/ui/ui_winder.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterUiComponents() {
  // Bound by reference so that the entries go into the shared registry and outlive this function.
  auto& types = engine::ComponentTypes::Global();
  // In each line the string repeats the class name. The string is what scene data refers to, so
  // renaming a class in code can leave it alone, while changing the string breaks scenes that
  // still use the old one.
  types.Register<UIManager>("UIManager");
  types.Register<UICollectMoney>("UICollectMoney");
  types.Register<RewardButton>("RewardButton");
  types.Register<UIEndLeaderboard>("UIEndLeaderboard");
  types.Register<UILeaderboard>("UILeaderboard");
  types.Register<FloatingMarker>("FloatingMarker");
  types.Register<LocalisedText>("LocalisedText");
  types.Register<UIUpgrade>("UIUpgrade");
  types.Register<UISettings>("UISettings");
  types.Register<UISettingsDrawer>("UISettingsDrawer");
  types.Register<UIMapPicker>("UIMapPicker");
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
  // SkinPortraits::Request also adds this component from code, by its C++ type, when the world has
  // none yet.
  types.Register<SkinPortraits>("SkinPortraits");
  types.Register<UIWinder>("UIWinder");
  types.Register<MainMenuAnimation>("MainMenuAnimation");
  types.Register<AchievementBanner>("AchievementBanner");
  // Its object references are exposed by name in its Reflect, so those field names matter to scene
  // data as much as the type name here.
  types.Register<PreRoundScreens>("PreRoundScreens");
  // This is the name a scene writes as "type", beside the "screen" and "settleSeconds" fields that
  // the class reflects.
  types.Register<ScreenShotOnEnable>("ScreenShotOnEnable");
  types.Register<CanvasFit>("CanvasFit");
  types.Register<UIFitOnScreen>("UIFitOnScreen");
  types.Register<UIOrientationLayout>("UIOrientationLayout");
  types.Register<MenuAnimationEndGameIdle>("MenuAnimationEndGameIdle");
}

}  // namespace game
