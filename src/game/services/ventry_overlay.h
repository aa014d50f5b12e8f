#pragma once
// VentryOverlay: what the player sees of the local services layer. A full-screen canvas above
// everything shows the simulated rewarded video (with its progress and a skip button), the
// interstitial, and the information pop-up (with an OK button); it hides itself otherwise and
// keeps the game from getting the pointer while it shows.

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

class VentryOverlay final : public engine::Behaviour {
 public:
  static constexpr int kSortOrder = 1000;  ///< above every canvas of the game

  /// Builds the overlay on a persistent object of `world` (once; a second call returns the first).
  static VentryOverlay& Create(engine::World& world);

  void Update() override;

  engine::Ref<engine::SceneObject> video;     ///< the advert screen
  engine::Ref<engine::Image> progressFill;    ///< the advert's progress bar
  engine::Ref<engine::Text> countdown;        ///< "Reward in N s"
  engine::Ref<engine::Button> skipButton;     ///< skips a rewarded video
  engine::Ref<engine::SceneObject> popUp;     ///< the information pop-up
  engine::Ref<engine::Text> popUpText;        ///< its body
  engine::Ref<engine::Button> popUpOkButton;  ///< closes it

 private:
  void Build();
  void Refresh();
};

}  // namespace game
