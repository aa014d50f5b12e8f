#pragma once
// UISkinShop: the skin carousel of the main menu, reached through `instance`. The menu scene's
// three preview vacuums show the skin in view in the middle and its neighbours at the sides;
// the arrows, or a horizontal drag longer than kSwipeThreshold pixels, turn the carousel by
// one (wrapping around). The panel names the skin, says how it is unlocked, shows the padlock
// and progress while it is locked, a buy button with the price for skins that are for sale,
// and page dots (the template's colour for the skin in view, 40 % of it for the others). OK makes an owned skin the active one; back restores the active one. The
// list shop (UIShop) opens from here.

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/anim/animator.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "game/economy/hoover_character.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace game {

class UISkinShop : public engine::Behaviour {
 public:
  static inline UISkinShop* instance = nullptr;
  static constexpr float kSwipeThreshold = 40.0f;  ///< pixels a drag must pass to turn the carousel
  static constexpr double kSwipePause = 0.3;       ///< game seconds after a turn before the next swipe

  engine::Ref<engine::SceneObject> panel;                     ///< the carousel screen (controller "dialog")
  engine::Ref<engine::SceneObject> shopNewSkinsMarker;        ///< badge on the menu's shop button
  engine::Ref<engine::Text> shopNewSkinsMarkerNumber;         ///< the badge's count
  engine::Ref<engine::Text> shopTitle;                        ///< the skin's name
  engine::Ref<engine::Text> shopUnlockRequirement;            ///< how it is unlocked
  engine::Ref<engine::Text> shopUnlockProgress;               ///< "progress / target"
  engine::Ref<engine::SceneObject> shopLock;                  ///< the padlock
  engine::Ref<engine::Button> shopButton;                     ///< OK: select the skin
  engine::Ref<engine::Button> buyButton;                      ///< buys a skin that is for sale
  engine::Ref<engine::Text> buyPriceText;                     ///< its price
  engine::Ref<engine::SceneObject> skinShopDotTemplate;       ///< one page dot, kept hidden
  engine::Ref<engine::Text> moneyText;                        ///< the wallet, on the shop screen
  engine::Ref<engine::SceneObject> listShop;                  ///< the list shop's panel
  engine::Ref<engine::Animator> menuSceneAnimator;            ///< the menu scene's: EnterShop, ExitShop, Next, Prev
  engine::Ref<engine::Image> shopPreview;  ///< the skin's picture, shown only where the menu has no preview vacuums

  int currentSkin = 0;                                 ///< index of the skin in view
  bool inShop = false;                                 ///< the carousel is open
  std::vector<engine::Ref<engine::SceneObject>> shopDots;  ///< the page dots made
  glm::vec2 clickPos{0.0f};                            ///< pointer position where the drag began
  bool draggingShop = false;                           ///< a drag is being followed
  double nextSwipe = 0.0;                              ///< game time before which swipes are ignored

  /// Opens the carousel on the active skin.
  void ShowShopMenu();
  /// OK: makes the skin in view the active one and closes; nothing while it is locked.
  void CloseShopMenu();
  /// Back: closes and leaves the active skin as it was.
  void CloseShopMenuHideShop();
  /// Turn by one, wrapping around.
  void ShopNextColor();
  void ShopPrevColor();
  /// Buys the skin in view (for sale, not owned, affordable) and shows it unlocked.
  void BuyShownSkin();
  /// Opens and closes the list shop.
  void OpenListShop();
  void CloseListShop();
  /// Redraws the texts, padlock and buttons; unless `onlyText` also the models and the dots.
  void RefreshShopDisplay(bool onlyText);

  /// The skin in view and the ones after and before it, wrapping; nullptr without a catalogue.
  const HooverCharacter* shownSkin() const;
  const HooverCharacter* nextSkin() const;
  const HooverCharacter* prevSkin() const;
  /// Index of the active skin in the catalogue (first match by name), or -1.
  static int ActiveSkinIndex();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  const HooverCharacter* SkinAt(int offset) const;
  void Close();
  void RefreshMoney();
  void ClearNewMarkers();
  void PlayMenuScene(const char* state);
  bool started_ = false;
};

}  // namespace game
