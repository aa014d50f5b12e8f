#pragma once
// UIMapPicker: the map picker opened from the main menu's maps button, reached through
// `instance`. The cards' pictures, buttons and labels belong to the game manager's map
// catalogue, which labels and wires them (GameManager::RefreshMapUI); this panel comes and
// goes, refreshing the cards as it opens, and takes away the badge of the maps button. It puts
// each map's picture (MapCardPictures, from `pictureFolder`) on the card's image, greyed with
// the card's padlock showing while the map is locked, and follows a purchase while open.

#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/ui/map_card_pictures.h"

namespace game {

/// A card's own parts beyond the catalogue's: the padlock over a locked map's picture.
struct MapCard {
  std::string map;                           ///< the map's id in the catalogue
  engine::Ref<engine::SceneObject> padlock;  ///< shown while the map is locked

  void Reflect(engine::FieldVisitor& v) {
    v.Field("map", map);
    v.Field("padlock", padlock);
  }
};

class UIMapPicker final : public engine::Behaviour {
 public:
  static inline UIMapPicker* instance = nullptr;

  std::string pictureFolder = "pictures/maps";  ///< `<map id>.png` of each map, under the assets folder
  std::vector<MapCard> cards;                   ///< the padlocks, by map

  engine::Ref<engine::Animator> panelAnimator;  ///< the panel's controller, states "Show" and "Hide"
  engine::Ref<engine::SceneObject> panel;       ///< the panel's root, hidden at creation
  engine::Ref<engine::SceneObject> newMarker;   ///< the maps button's "new map" badge

  /// Opens the panel on `instance` (nothing without one).
  static void Show();
  /// Opens the panel: the click sound, fresh cards, "Show"; the badge goes.
  void Open();
  /// Closes the panel ("Hide" takes it away).
  void Close();
  /// Whether the panel is showing.
  bool isOpen() const { return panel && panel->activeSelf(); }

  /// Puts every shown map's picture on its card, in colour or greyed, and its padlock.
  void ShowPictures();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  MapCardPictures pictures_;
};

}  // namespace game
