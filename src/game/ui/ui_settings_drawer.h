#pragma once
// UISettingsDrawer: the row of round buttons that slides out of the main menu's gear: sound on
// or off, haptics on or off (quick switches that store and behave exactly as the settings
// panel's, each icon showing the stored state), and one that opens the whole panel. It rides on
// its own canvas over the menu, sits on the gear wherever the layout puts it, and runs upwards
// when that keeps it on the screen and clear of `keepClear` (the menu's buttons and cards), else to the
// left (along the bottom under PLAY on a phone, under the level on a wide screen). Its
// Animator (UIManager::idleModeSettingsMenuAnimator) drives `openness`; UIManager holds whether
// it is out. It goes away when the menu hides or any of `screens` comes up.

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace game {

class UISettingsDrawer final : public engine::Behaviour {
 public:
  float openness = 0.0f;  ///< animated: 0 every button under the gear, 1 all out in their places
  float spacing = 16.0f;  ///< scene: canvas units between neighbouring buttons
  engine::Ref<engine::RectTransform> gear;  ///< scene: the button the drawer comes out of
  engine::Ref<engine::RectTransform> gearIcon;  ///< scene, optional: turns an eighth (one tooth) as the drawer opens
  std::vector<engine::Ref<engine::RectTransform>> items;  ///< scene: its buttons, nearest the gear first
  engine::Ref<engine::Image> soundIcon;                   ///< scene: shows the "sound" preference
  engine::Ref<engine::Image> hapticsIcon;                 ///< scene: shows the "haptics" preference
  std::string soundOnSprite = "sound_on";
  std::string soundOffSprite = "sound_off";
  std::string hapticsOnSprite = "haptics_on";
  std::string hapticsOffSprite = "haptics_off";
  std::vector<engine::Ref<engine::RectTransform>> keepClear;  ///< scene: what the open drawer must not cover
  engine::Ref<engine::SceneObject> menu;               ///< scene: the main menu; hiding it closes the drawer
  std::vector<engine::Ref<engine::SceneObject>> screens;  ///< scene: screens whose showing closes it

  /// Flips "sound" the way the panel's switch does.
  void OnClickSound();
  /// Flips "haptics" the way the panel's switch does.
  void OnClickHaptics();
  /// Opens the settings panel and puts the drawer away.
  void OnClickMore();
  /// Shows the stored preferences on the icons.
  void Refresh();
  /// Puts the drawer on the gear and its buttons `openness` of the way out.
  void Place();
  /// True when the buttons run to the left of the gear, false when upwards (see above).
  bool runsSideways() const;
  /// True while the menu is hidden or one of `screens` shows: the drawer has to go.
  bool covered() const;

  void Reflect(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};

}  // namespace game
