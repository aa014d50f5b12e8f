#pragma once
// UISilhouette: the screen after a round that fills the dark outline of the next locked
// silhouette skin by gameplaySettings.silhouetteProgress percent ("silhouetteProgress" in the
// preference store). While the outline is short of full a continue button goes on; once full,
// the skin can be taken by watching a rewarded video, or declined, and counting starts over
// at the next round. The outline is the skin's own model drawn flat (SkinPortraits).

#include <functional>
#include <optional>
#include <string>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/economy/hoover_character.h"
#include "game/match/c_invoker.h"

namespace engine {
class Image;
class ParticleSystem;
class Preferences;
class Text;
}  // namespace engine

namespace game {

class UISilhouette : public engine::Behaviour {
 public:
  static inline UISilhouette* instance = nullptr;
  static constexpr const char* kProgressKey = "silhouetteProgress";

  engine::Ref<engine::Animator> panelAnimator;        ///< states "Show" and "Hide"
  engine::Ref<engine::SceneObject> panel;             ///< the screen; hidden at creation
  engine::Ref<engine::Text> percentText;              ///< "NN%"
  engine::Ref<engine::Image> silhouette;              ///< the filled shape, fill 0..1
  engine::Ref<engine::Image> silhouetteBack;          ///< the empty shape under it
  engine::Ref<engine::Image> silhouetteOutline;       ///< the shape's dark rim
  engine::Ref<engine::SceneObject> silhouetteArea;    ///< holds the three
  engine::Ref<engine::Image> final;                   ///< the skin itself, at 100%
  engine::Ref<engine::ParticleSystem> ps;             ///< burst at the end of the fill
  engine::Ref<engine::SceneObject> buttonCollectReward;    ///< take it with a video, at 100%
  engine::Ref<engine::SceneObject> buttonNoCollectReward;  ///< decline, at 100%
  engine::Ref<engine::SceneObject> buttonContinue;         ///< below 100%
  engine::Ref<engine::Text> skinNameText;             ///< the skin's name, shown at 100%

  float percent = 0.0f;                     ///< the percentage shown
  bool collected = false;                   ///< a choice was made on this showing
  std::function<void(bool)> callback;       ///< told whether the skin was taken
  std::optional<HooverCharacter> skin;      ///< the silhouette skin in progress

  /// The progress toward the current silhouette skin, percent.
  static float unlockProgress(const engine::Preferences& prefs);
  static void unlockProgress(engine::Preferences& prefs, float value);

  /// The per-round entry: advances the next locked silhouette skin and shows it; `done` runs
  /// once the screen is closed, or at once when no silhouette skin is left to win.
  void Show(Invokable done);
  /// Shows the screen at `percent` (the static form of the authoring aids).
  static void Show(float percent, std::function<void(bool)> onClosed);
  /// The buttons.
  void Collect();
  void Collectx2();
  void Continue();
  /// Whether the screen is up, counted to its end and waiting for a button.
  bool awaitingChoice() const;
  /// Authoring aids: the screen at 50% and 100% with no callback.
  void Test();
  void Test100();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const HooverCharacter* NextSkin() const;
  void InternalShow(float shownPercent, std::function<void(bool)> onClosed);
  void ShowSkinPictures();
  void Finish(bool taken);
  int showing_ = 0;
};

}  // namespace game
