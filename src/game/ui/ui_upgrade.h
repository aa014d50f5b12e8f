#pragma once
// UIUpgrade: the main menu's button of one upgrade track. It shows the level and the price (or
// "MAX"), pulses when the track deserves attention, and buys the next level for money, or for a
// rewarded video while its video badge is shown; every purchase goes to analytics.

#include <string>

#include <glm/vec4.hpp>

#include "engine/anim/animator.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/economy/upgrade_button.h"
#include "game/services/ventry_event.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UIUpgrade : public UpgradeButton {
 public:
  Upgrade* upgrade = nullptr;                   ///< the track shown (set by Init)
  std::string upgradeId;                        ///< scene: the track this button shows, joined at its start
  engine::Ref<engine::Button> uiUpgradeButton;  ///< the clickable button
  engine::Ref<engine::Text> uiLevel;            ///< the level label
  engine::Ref<engine::Text> uiPrice;            ///< the price label
  engine::Ref<engine::Image> videoIcon;         ///< the video badge; active while the offer stands
  glm::vec4 unavailableColor{0.682f, 0.718f, 0.761f, 1.0f};  ///< the button's tint when it cannot buy
  double lastUpgradePrice = 0.0;                             ///< paid for the latest level; 0 after a video

  void Init(Upgrade& track) override;
  void Refresh() override;
  void OfferRV() override;
  void CancelOfferRV() override;
  void ColorAvailable() override;
  void ColorUnavailable();
  /// Whether the video badge is shown.
  bool IsRVOffered() const;
  /// The button's click: the video when offered, else money.
  void OnClick();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  void CompletePurchase();
  void SetTint(bool available);
  bool Affordable() const;

  engine::Ref<engine::Animator> anim_;
  glm::vec4 availableColor_{1.0f};
  VentryEvent::Id moneyListener_ = 0;  // 0: not listening yet
};

}  // namespace game
