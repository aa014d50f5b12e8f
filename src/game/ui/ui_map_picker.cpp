/*
 * Shows and hides the map panel and keeps each card's picture and padlock in step with what the
 * player has unlocked. Open, and Update for as long as the panel is active, run ShowPictures,
 * which asks the game manager about each map afresh. Awake publishes the component as `instance`,
 * which the static Show forwards to and OnDestroy clears.
 */
#include "game/ui/ui_map_picker.h"

#include "game/match/game_manager.h"

namespace game {

void UIMapPicker::Reflect(engine::FieldVisitor& v) {
  v.Field("panelAnimator", panelAnimator);
  v.Field("panel", panel);
  v.Field("newMarker", newMarker);
  v.Field("pictureFolder", pictureFolder);
  v.Field("cards", cards);
  v.Action("Show", [this] { Open(); });
  v.Action("Close", [this] { Close(); });
}

void UIMapPicker::Awake() {
  instance = this;
  if (panel) panel->SetActive(false);
}

void UIMapPicker::Update() {
  if (isOpen()) ShowPictures();  // a purchase made here unlocks its card at once
}

void UIMapPicker::ShowPictures() {
  GameManager* manager = GameManager::instance;
  if (!manager) return;
  for (GameMap& map : manager->maps) {
    if (map.hidden) continue;
    const bool locked = !manager->IsMapUnlocked(map.id);
    // The picture brings its own colours: the card's tint only dims it.
    if (map.mapImage && pictures_.Bind(pictureFolder, map.id, locked, *map.mapImage)) map.mapImageColor = glm::vec4(1.0f);
    // Matched by id, so several cards may name the same map, and a map with no entry here still
    // gets its picture.
    for (const MapCard& card : cards)
      if (card.map == map.id && card.padlock) card.padlock->SetActive(locked);
  }
}

void UIMapPicker::OnDestroy() {
  // Another picker may have taken `instance` in its own Awake since; its pointer has to survive
  // this one's end.
  if (instance == this) instance = nullptr;
}

void UIMapPicker::Show() {
  if (instance) instance->Open();
}

void UIMapPicker::Open() {
  if (GameManager::instance) {
    GameManager::instance->PlaySound(GameManager::instance->sndClick);
    ShowPictures();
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
