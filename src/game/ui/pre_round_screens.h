#pragma once
// PreRoundScreens: joins the loading dialog and the pre-game boost offer, which live on their
// own objects of the menu scene, to the game manager and the UI controller that drive them.
// Each reference it holds is given to the manager when the manager has none of its own, and
// the loading tips are the localised three when the scene lists none.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace game {

class PreRoundScreens final : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> loadingDialog;  ///< UIManager.dialogLoadingMenu
  engine::Ref<engine::Text> loadingTip;            ///< GameManager.loadingTip
  engine::Ref<engine::Text> loadingPercentage;     ///< GameManager.loadingPercentage
  engine::Ref<engine::Slider> loadingSlider;       ///< GameManager.loadingSlider
  engine::Ref<engine::SceneObject> boostScreen;    ///< GameManager.postLoadingScreen
  engine::Ref<engine::SceneObject> noBoostButton;  ///< GameManager.noBoostButton

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;

 private:
  void Join();
};

}  // namespace game
