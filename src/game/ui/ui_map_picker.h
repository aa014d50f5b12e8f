#pragma once
// UIMapPicker: the map picker opened from the main menu's maps button, reached through
// `instance`. The cards' pictures, buttons and labels belong to the game manager's map
// catalogue, which labels and wires them (GameManager::RefreshMapUI); this panel only comes and
// goes, refreshing the cards as it opens, and takes away the badge of the maps button.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

class UIMapPicker final : public engine::Behaviour {
 public:
  static inline UIMapPicker* instance = nullptr;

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

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace game
