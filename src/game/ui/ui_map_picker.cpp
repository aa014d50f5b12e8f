#include "game/ui/ui_map_picker.h"

#include "game/match/game_manager.h"

namespace game {

void UIMapPicker::Reflect(engine::FieldVisitor& v) {
  v.Field("panelAnimator", panelAnimator);
  v.Field("panel", panel);
  v.Field("newMarker", newMarker);
  v.Action("Show", [this] { Open(); });
  v.Action("Close", [this] { Close(); });
}

void UIMapPicker::Awake() {
  instance = this;
  if (panel) panel->SetActive(false);
}

void UIMapPicker::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void UIMapPicker::Show() {
  if (instance) instance->Open();
}

void UIMapPicker::Open() {
  if (GameManager::instance) {
    GameManager::instance->PlaySound(GameManager::instance->sndClick);
    GameManager::instance->RefreshMapUI();
  }
  if (newMarker) newMarker->SetActive(false);
  if (panel) panel->SetActive(true);
  if (panelAnimator) panelAnimator->Play("Show");
}

void UIMapPicker::Close() {
  if (panelAnimator && panelAnimator->sceneObject().activeInHierarchy()) {
    panelAnimator->Play("Hide");
  } else if (panel) {
    panel->SetActive(false);  // nothing to animate: it goes at once
  }
}

}  // namespace game
