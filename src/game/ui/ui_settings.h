#pragma once
// UISettings: the settings panel opened from the main menu's gear button, reached through
// `instance`. Its switches store "sound" and "haptics" (1 on, 0 off) and the comfort choices
// (battery saver, reduced camera motion, the size class on the ring; see ComfortSettings); its
// three buttons open the support mail, the privacy page and the publisher's home page. The
// panel's card shrinks to fit a window shorter or narrower than its layout.

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class RectTransform;
class Toggle;
}  // namespace engine

namespace game {

class UISettings : public engine::Behaviour {
 public:
  static inline UISettings* instance = nullptr;

  engine::Ref<engine::Animator> panelAnimator;  ///< the panel's controller, states "Show" and "Hide"
  engine::Ref<engine::SceneObject> panel;       ///< the panel's root, hidden at creation
  engine::Ref<engine::RectTransform> card;      ///< the panel's card, fitted into the window
  engine::Ref<engine::Toggle> toggleSound;
  engine::Ref<engine::Toggle> toggleHaptics;
  engine::Ref<engine::Toggle> toggleBatterySaver;
  engine::Ref<engine::Toggle> toggleReducedMotion;
  engine::Ref<engine::Toggle> toggleSizeClass;

  /// Opens the panel on `instance` (nothing without one).
  static void Show();
  /// Opens the panel: the click sound, "Show", the "settings_pressed" event.
  void Open();
  /// Closes the panel ("Hide" takes it away).
  void Close();
  /// Whether the panel is showing.
  bool isOpen() const { return panel && panel->activeSelf(); }

  /// Stores "sound" (1 on, 0 off) as the panel's switch does, from the panel or elsewhere (the
  /// gear's drawer): the menu music follows at once, analytics hears "sound_toggled", and the
  /// panel's switch shows the new state.
  static void SetSound(engine::World& world, bool on);
  /// Stores "haptics" likewise ("haptic_toggled"), the panel's switch following.
  static void SetHaptics(engine::World& world, bool on);
  /// Plays the menu music exactly when "sound" is 1 and no round is on.
  static void FollowSoundSetting(engine::World& world);

  void OnClickToggleSound(bool on);
  void OnClickToggleHaptics(bool on);
  void OnClickToggleBatterySaver(bool on);
  void OnClickToggleReducedMotion(bool on);
  void OnClickToggleSizeClass(bool on);
  /// The support mail, with the player's identifier in its subject and body.
  void OnClickMail();
  void OnClickPrivacyPolicy();
  /// Sends "publish_pressed", then opens the publisher's home page.
  void OnClickOrvaneBanner();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FitCard();
};

}  // namespace game
