/*
 * Hands this component's scene references to UIManager and GameManager and keeps the loading
 * dialog and boost offer hidden at the start. Awake and Start both run Join, which fills only
 * empty slots and an empty tip list, so a second pass changes nothing already set. Whichever
 * manager is absent in one pass is simply left for the next.
 */
#include "game/ui/pre_round_screens.h"

#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/match/game_manager.h"
#include "game/services/ventry.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

template <typename T>
void JoinRef(engine::Ref<T>& into, const engine::Ref<T>& from) {
  // A reference the manager already holds wins, and an empty one here never clears it.
  if (!into && from) into = from;
}

}  // namespace

void PreRoundScreens::Reflect(engine::FieldVisitor& v) {
  v.Field("loadingDialog", loadingDialog);
  v.Field("loadingTip", loadingTip);
  v.Field("loadingPercentage", loadingPercentage);
  v.Field("loadingSlider", loadingSlider);
  v.Field("boostScreen", boostScreen);
  v.Field("noBoostButton", noBoostButton);
}

void PreRoundScreens::Awake() {
  Join();
  // Hiding goes through this component's own references, so it works even when no manager exists
  // yet.
  if (loadingDialog) loadingDialog->SetActive(false);
  if (boostScreen) boostScreen->SetActive(false);
}

// The managers may come up after this object in another scene order: join again.
void PreRoundScreens::Start() {
  Join();
}

void PreRoundScreens::Join() {
  if (UIManager* ui = UIManager::instance) JoinRef(ui->dialogLoadingMenu, loadingDialog);
  GameManager* manager = GameManager::instance;
  if (!manager) return;
  JoinRef(manager->loadingTip, loadingTip);
  JoinRef(manager->loadingPercentage, loadingPercentage);
  JoinRef(manager->loadingSlider, loadingSlider);
  JoinRef(manager->postLoadingScreen, boostScreen);
  JoinRef(manager->noBoostButton, noBoostButton);
  // The empty test keeps the second Join from adding the three tips again.
  if (manager->loadingTips.empty()) {
    for (const char* key : {"GAME_LOAD_TIP_ONE", "GAME_LOAD_TIP_TWO", "GAME_LOAD_TIP_THREE"})
      manager->loadingTips.push_back(Ventry::Localisation::GetLocalisedString(key));
  }
}

}  // namespace game
