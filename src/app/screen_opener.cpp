/*
 * Maps a screen name to the calls that bring it up, once, after a fixed delay. Some branches first
 * change game state, such as silhouette progress or an unlock, so that the screen has something to
 * show. A branch that finds its screen object missing returns early and logs nothing.
 */
#include "app/screen_opener.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/skin_manager.h"
#include "game/ui/ui_character_unlock.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_map_picker.h"
#include "game/ui/ui_settings.h"
#include "game/ui/ui_silhouette.h"
#include "game/ui/ui_skin_shop.h"

namespace app {

void ScreenOpener::Update() {
  if (done_ || world().time().realtimeSinceStartup() < kDelay) return;
  // Set before the branches, so one that returns early for lack of its screen is not tried again
  // on later frames.
  done_ = true;
  game::SkinManager* skins = game::SkinManager::instance;
  if (screen == "settings") {
    game::UISettings::Show();
  } else if (screen == "drawer") {
    if (game::UIManager::instance && !game::UIManager::instance->idleModeSettingsOpen)
      game::UIManager::instance->OnClickSettingsButtonIdleMode();
  } else if (screen == "maps") {
    game::UIMapPicker::Show();
  } else if (screen == "shop" || screen == "shop-list") {
    if (!game::UISkinShop::instance) return;
    game::UISkinShop::instance->ShowShopMenu();
    // One step along, so the carousel shows a skin still to be won.
    game::UISkinShop::instance->ShopNextColor();
    if (screen == "shop-list") game::UISkinShop::instance->OpenListShop();
  } else if (screen == "silhouette" || screen == "silhouette-full") {
    if (!game::UISilhouette::instance) return;
    // Two rounds' worth already gathered: this one shows 75%, or the full outline.
    const float before = screen == "silhouette" ? 50.0f : 75.0f;
    // Set before Show, which carries the progress on from here: 50 becomes 75, and 75 becomes 100.
    game::UISilhouette::unlockProgress(engine::PlayerPrefs(world()), before);
    game::UISilhouette::instance->Show(nullptr);
  } else if (screen == "unlock") {
    // Index 1 is read below, so the list must hold at least two skins.
    if (!game::UICharacterUnlock::instance || !skins || skins->skins.size() < 2) return;
    // The second skin's achievement completes, as in a round, and unlocks it.
    const game::HooverCharacter& skin = skins->skins[1];
    game::Achievement* achievement =
        game::AchievementManager::instance ? game::AchievementManager::instance->GetAchievement(skin.unlockCode) : nullptr;
    if (achievement) {
      game::AchievementManager::instance->AddAchievementProgress(skin.unlockCode, achievement->target);
    } else {
      // Without an achievement for this skin's code there is no progress to complete, so the skin
      // is unlocked directly by name.
      skins->UnlockSkin(skin.name, true);
    }
    game::UICharacterUnlock::instance->ShowNewCharacterUnlocks(nullptr);
  }
  engine::log::Info("Opened the screen '{}'", screen);
}

}  // namespace app
