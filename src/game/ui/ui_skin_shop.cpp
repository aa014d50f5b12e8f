/*
 * Keeps one index, `currentSkin`, into the skin manager's catalogue and redraws the whole shop
 * screen from it. Opening, turning, buying and closing the list each change the state first and
 * then call RefreshShopDisplay, which works out afresh whether the skin is owned, locked or for
 * sale. Update turns horizontal drags into the same calls the arrows make. Both ways out end in
 * Close, which brings the main menu back; they differ in whether the skin in view or the earlier
 * active one remains in use.
 */
#include "game/ui/ui_skin_shop.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pictures.h"
#include "game/economy/achievement_manager.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player_skin.h"
#include "game/services/ventry.h"
#include "game/ui/screen_shots.h"
#include "game/ui/skin_portraits.h"
#include "game/ui/ui_manager.h"

namespace game {

namespace {

constexpr glm::vec4 kOwnedTitle{1.0f, 1.0f, 1.0f, 1.0f};
constexpr glm::vec4 kLockedTitle{0.93f, 0.0f, 0.0f, 1.0f};
// Multiplies all four channels, so a dimmed dot is more transparent as well as darker: a white
// template gives 0.4 in each.
constexpr float kDimmedDot = 0.4f;

// Points at the manager's live list, or is null while there is no manager; callers also have to
// handle an empty list.
const std::vector<HooverCharacter>* Catalogue() {
  return SkinManager::instance ? &SkinManager::instance->skins : nullptr;
}

void PlayClick() {
  if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndClick);
}

void ShopShow(const engine::Ref<engine::SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void UISkinShop::Reflect(engine::FieldVisitor& v) {
  v.Field("panel", panel);
  v.Field("shopNewSkinsMarker", shopNewSkinsMarker);
  v.Field("shopNewSkinsMarkerNumber", shopNewSkinsMarkerNumber);
  v.Field("shopTitle", shopTitle);
  v.Field("shopUnlockRequirement", shopUnlockRequirement);
  v.Field("shopUnlockProgress", shopUnlockProgress);
  v.Field("shopLock", shopLock);
  v.Field("shopButton", shopButton);
  v.Field("buyButton", buyButton);
  v.Field("buyPriceText", buyPriceText);
  v.Field("skinShopDotTemplate", skinShopDotTemplate);
  v.Field("moneyText", moneyText);
  v.Field("listShop", listShop);
  v.Field("menuSceneAnimator", menuSceneAnimator);
  v.Field("shopPreview", shopPreview);
  v.Action("ShowShopMenu", [this] { ShowShopMenu(); });
  v.Action("CloseShopMenu", [this] { CloseShopMenu(); });
  v.Action("CloseShopMenuHideShop", [this] { CloseShopMenuHideShop(); });
  v.Action("ShopNextColor", [this] { ShopNextColor(); });
  v.Action("ShopPrevColor", [this] { ShopPrevColor(); });
  v.Action("BuyShownSkin", [this] { BuyShownSkin(); });
  v.Action("OpenListShop", [this] { OpenListShop(); });
  v.Action("CloseListShop", [this] { CloseListShop(); });
}

// The panels and the badge start hidden whatever state the scene was saved in, and the dot
// template stays hidden for good because only its copies are shown.
void UISkinShop::Awake() {
  instance = this;
  if (skinShopDotTemplate) skinShopDotTemplate->SetActive(false);
  ShopShow(panel, false);
  ShopShow(listShop, false);
  ShopShow(shopNewSkinsMarker, false);
  engine::Ref<UISkinShop> self(this);
  // The manager's callback is static and can outlast this screen, so it holds a checked reference
  // instead of a bare pointer.
  SkinManager::onShowNewSkinsMarker = [self](std::size_t count) {
    if (!self) return;
    ShopShow(self->shopNewSkinsMarker, true);
    if (self->shopNewSkinsMarkerNumber) self->shopNewSkinsMarkerNumber->text = std::to_string(count);
  };
}

void UISkinShop::Start() {
  // Set before the early return: from now on SkinAt trusts `currentSkin`, even when no active skin
  // was found.
  started_ = true;
  const int active = ActiveSkinIndex();
  if (active < 0) return;
  currentSkin = active;
  RefreshShopDisplay(false);
}

void UISkinShop::OnDestroy() {
  // A newer screen that has already registered itself keeps its place.
  if (instance == this) instance = nullptr;
  SkinManager::onShowNewSkinsMarker = nullptr;
}

// Compares names rather than addresses, so it doesn't matter whether the manager's active skin is
// an element of this list or a copy.
int UISkinShop::ActiveSkinIndex() {
  const std::vector<HooverCharacter>* skins = Catalogue();
  const HooverCharacter* active = SkinManager::instance ? SkinManager::instance->activeSkin() : nullptr;
  if (!skins || !active) return -1;
  for (std::size_t i = 0; i < skins->size(); ++i) {
    if ((*skins)[i].name == active->name) return static_cast<int>(i);
  }
  return -1;
}

const HooverCharacter* UISkinShop::SkinAt(int offset) const {
  const std::vector<HooverCharacter>* skins = Catalogue();
  if (!skins || skins->empty()) return nullptr;
  const int count = static_cast<int>(skins->size());
  // Before the first frame the carousel has not been placed on the active skin yet.
  int base = currentSkin;
  if (!started_) {
    if (const int active = ActiveSkinIndex(); active >= 0) base = active;
  }
  // In C++ the remainder of a negative number is negative, hence the second step. With 5 skins,
  // index 0 and offset -1 give -1, then 4; index 4 and offset 1 give 0.
  const int index = ((base + offset) % count + count) % count;
  return &(*skins)[static_cast<std::size_t>(index)];
}

const HooverCharacter* UISkinShop::shownSkin() const {
  return SkinAt(0);
}
const HooverCharacter* UISkinShop::nextSkin() const {
  return SkinAt(1);
}
const HooverCharacter* UISkinShop::prevSkin() const {
  return SkinAt(-1);
}

void UISkinShop::PlayMenuScene(const char* state) {
  // The menu scene may animate its camera and models for the shop; without those states it stays.
  if (menuSceneAnimator && menuSceneAnimator->HasState(state)) menuSceneAnimator->Play(state);
}

void UISkinShop::ShowShopMenu() {
  ShopShow(shopNewSkinsMarker, false);
  // Has to come before the refresh below, which draws whatever this index points at. Without an
  // active skin the carousel stays where it was.
  if (const int active = ActiveSkinIndex(); active >= 0) currentSkin = active;
  UIManager* ui = UIManager::instance;
  if (ui && ui->dialogMainMenu) ui->dialogMainMenu->SetActive(false);
  if (panel) {
    panel->SetActive(true);
    if (auto* animator = panel->GetComponent<engine::Animator>()) animator->Play("Show");
  }
  PlayMenuScene("EnterShop");
  inShop = true;
  // A drag left over from an earlier visit must not turn the carousel now.
  draggingShop = false;
  if (GameManager::instance && GameManager::instance->crossPromoRoot)
    GameManager::instance->crossPromoRoot->SetActive(false);
  PlayClick();
  RefreshShopDisplay(false);
  ScreenShots::Opened("shop");
}

// Empties the manager's list of newly unlocked skins; the badge itself is hidden when the shop
// opens.
void UISkinShop::ClearNewMarkers() {
  if (SkinManager::instance) SkinManager::instance->unlockedSkinsShopMarkers.clear();
}

void UISkinShop::CloseShopMenu() {
  if (!inShop) return;
  const HooverCharacter* skin = shownSkin();
  // While the skin in view is not owned, OK does nothing and the shop stays open.
  if (!skin || !SkinManager::instance || !SkinManager::instance->HasSkin(skin->name)) return;
  ClearNewMarkers();
  RefreshShopDisplay(false);
  SkinManager::instance->UseSkin(skin->name);
  Close();
}

// The carousel is turned back to the active skin before closing, because the refresh also dresses
// the menu's preview models, which would otherwise keep the skin last browsed.
void UISkinShop::CloseShopMenuHideShop() {
  if (!inShop) return;
  ClearNewMarkers();
  if (const int active = ActiveSkinIndex(); active >= 0) {
    currentSkin = active;
    RefreshShopDisplay(false);
  }
  Close();
}

void UISkinShop::Close() {
  // Runs while `inShop` is still true, so an open list still refreshes the carousel as it goes.
  CloseListShop();
  if (panel) {
    auto* animator = panel->GetComponent<engine::Animator>();
    if (animator && panel->activeInHierarchy())
      animator->Play("Hide");  // the clip switches the panel off at its end
    else
      panel->SetActive(false);
  }
  PlayMenuScene("ExitShop");
  inShop = false;
  draggingShop = false;
  PlayClick();
  UIManager* ui = UIManager::instance;
  if (ui && ui->dialogMainMenu) ui->dialogMainMenu->SetActive(true);
  // The wallet may have shrunk through purchases, and this text belongs to the main menu, which
  // RefreshMoney does not touch.
  if (ui && ui->mainMenuMoney) ui->mainMenuMoney->text = Currency::Format(Money::amount(), 1, true);
  if (GameManager::instance && GameManager::instance->crossPromoRoot)
    GameManager::instance->crossPromoRoot->SetActive(true);
}

void UISkinShop::ShopNextColor() {
  const std::vector<HooverCharacter>* skins = Catalogue();
  if (!skins || skins->empty()) return;
  // Past the last skin it goes back to index 0: with 3 skins, 2 is followed by 0.
  currentSkin = currentSkin + 1 >= static_cast<int>(skins->size()) ? 0 : currentSkin + 1;
  PlayMenuScene("Next");
  RefreshShopDisplay(false);
}

void UISkinShop::ShopPrevColor() {
  const std::vector<HooverCharacter>* skins = Catalogue();
  if (!skins || skins->empty()) return;
  // Before index 0 comes the last skin: with 3 skins, 0 is followed by 2.
  currentSkin = currentSkin - 1 < 0 ? static_cast<int>(skins->size()) - 1 : currentSkin - 1;
  PlayMenuScene("Prev");
  RefreshShopDisplay(false);
}

void UISkinShop::BuyShownSkin() {
  const HooverCharacter* skin = shownSkin();
  if (!skin || !SkinManager::instance) return;
  // A refused purchase leaves the display as it is and plays no sound.
  if (!SkinManager::instance->BuySkin(skin->name)) return;
  if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndCash);
  RefreshShopDisplay(false);
}

// While this panel is active, Update stops following swipes, so dragging in the list does not turn
// the carousel behind it.
void UISkinShop::OpenListShop() {
  if (!listShop) return;
  PlayClick();
  listShop->SetActive(true);
  if (auto* animator = listShop->GetComponent<engine::Animator>()) animator->Play("Show");
}

void UISkinShop::CloseListShop() {
  // Close calls this every time, so an unset or already closed list has to be harmless.
  if (!listShop || !listShop->activeSelf()) return;
  listShop->SetActive(false);
  // What the list bought or chose shows in the carousel too.
  if (inShop) RefreshShopDisplay(false);
}

void UISkinShop::RefreshMoney() {
  if (moneyText) moneyText->text = Currency::Format(Money::amount(), 1, true);
}

void UISkinShop::Update() {
  // The stand-in picture shows once it has been drawn.
  if (shopPreview)
    shopPreview->color.a = engine::UIPictures::Default().Find(shopPreview->picture) ? 1.0f : 0.0f;
  // The preview's alpha above is kept up to date even when swipes are not being followed.
  if (!inShop || (listShop && listShop->activeSelf())) return;
  const double now = world().time().time();
  // Returns before the press is read, so a press made during the pause starts no drag.
  if (now < nextSwipe) return;
  const auto* input = world().GetSystem<engine::Input>();
  if (!input) return;
  if (input->GetPointerDown()) {
    clickPos = input->pointerPressPosition();
    draggingShop = true;
  } else if (input->GetPointerUp()) {
    draggingShop = false;
  } else if (draggingShop) {
    // Measured from where the press began: pressed at x = 300 and now at 255 gives -45, past the
    // threshold of 40, so dragging left shows the next skin and dragging right the previous one.
    const float dx = input->pointerPosition().x - clickPos.x;
    if (dx < -kSwipeThreshold) {
      ShopNextColor();
    } else if (dx > kSwipeThreshold) {
      ShopPrevColor();
    } else {
      // Still short of the threshold: the drag stays open and is measured again next frame.
      return;
    }
    // Ends the drag although the pointer is still down, so one long swipe turns by one skin only.
    draggingShop = false;
    nextSwipe = now + kSwipePause;
  }
}

// Needs both a skin in view and the manager, otherwise everything stays as it was. The text part
// comes first and is complete in itself, so `onlyText` can stop before the models are dressed and
// the dots rebuilt.
void UISkinShop::RefreshShopDisplay(bool onlyText) {
  const HooverCharacter* skin = shownSkin();
  SkinManager* skins = SkinManager::instance;
  if (!skin || !skins) return;
  RefreshMoney();
  const bool owned = skins->HasSkin(skin->name);
  if (shopTitle) {
    shopTitle->color = owned ? kOwnedTitle : kLockedTitle;
    shopTitle->text = skin->displayName;
  }
  bool unlocked = false;
  std::string requirement;
  // A skin displayed as "Default" counts as unlocked without being looked up as owned, and its
  // title is left blank.
  if (shopTitle && shopTitle->text == "Default") {
    shopTitle->text.clear();
    unlocked = true;
  } else if (owned) {
    unlocked = true;
  } else {
    requirement = skin->unlockMessage;
  }
  ShopShow(shopLock, !unlocked);
  if (shopButton) shopButton->interactable = unlocked;
  std::string progress;
  // Progress is shown only for a locked skin tied to an achievement and marked to show it; 3 of 10
  // reads "3 / 10". An unknown code leaves the text empty.
  if (!unlocked && !skin->unlockCode.empty() && skin->showUnlockProgress && AchievementManager::instance) {
    if (const Achievement* achievement = AchievementManager::instance->GetAchievement(skin->unlockCode))
      progress = std::to_string(achievement->progress) + " / " + std::to_string(achievement->target);
  }
  // With silhouette unlocks in use, such a skin is won by filling its outline, so the general hint
  // replaces its own message and any achievement progress is dropped.
  if (GameManager::orvaneSettings().gameplaySettings.useSilhouetteUnlocks && skin->silhouetteUnlock) {
    requirement = unlocked ? std::string() : Ventry::Localisation::GetLocalisedString("SIL_MODE_UNLOCKMESSAGE");
    progress.clear();
  }
  if (shopUnlockRequirement) shopUnlockRequirement->text = requirement;
  if (shopUnlockProgress) shopUnlockProgress->text = progress;

  // A locked skin that is for sale offers its price where OK would be.
  const bool forSale = !unlocked && skin->price > 0.0;
  // The buy button and OK take turns, one hidden while the other shows. A skin the wallet cannot
  // cover keeps its button and price visible but cannot be pressed: at a price of 500 with 200 in
  // hand it shows, disabled.
  if (buyButton) {
    buyButton->sceneObject().SetActive(forSale);
    buyButton->interactable = forSale && Money::CanAfford(skin->price);
  }
  if (buyPriceText && forSale) buyPriceText->text = Currency::Format(skin->price, 1, true);
  if (shopButton) shopButton->sceneObject().SetActive(!forSale);
  if (onlyText) return;

  GameManager* manager = GameManager::instance;
  // Null where the menu has no preview model; the flat picture then stands in for it.
  PlayerSkin* middle = manager ? manager->menuPlayerSkin() : nullptr;
  if (shopPreview) {
    shopPreview->SetEnabled(!middle);
    SkinPortraits::Request(world(), skin->name);
    shopPreview->picture = SkinPortraits::PictureName(skin->name);
  }
  if (manager) {
    if (middle) middle->SetSkin(skin->name, false);
    // The side models follow the same wrapping as the arrows, so they already show what the next
    // turn brings to the middle.
    if (PlayerSkin* model = manager->menuPlayerSkinNext(); model && nextSkin())
      model->SetSkin(nextSkin()->name, false);
    if (PlayerSkin* model = manager->menuPlayerSkinPrev(); model && prevSkin())
      model->SetSkin(prevSkin()->name, false);
  }

  for (const engine::Ref<engine::SceneObject>& dot : shopDots) {
    // Removed at once rather than later, so old dots are gone before the new row is added under
    // the same parent.
    if (dot) world().DestroyImmediate(dot.Get());
  }
  shopDots.clear();
  if (!skinShopDotTemplate) return;
  const std::size_t count = skins->skins.size();
  const engine::Image* templateImage = skinShopDotTemplate->GetComponent<engine::Image>();
  // Taken from the template and not from an earlier dot, so the dimming does not build up over
  // repeated refreshes.
  const glm::vec4 base = templateImage ? templateImage->color : glm::vec4(1.0f);
  for (std::size_t i = 0; i < count; ++i) {
    engine::SceneObject& dot = world().Instantiate(*skinShopDotTemplate, skinShopDotTemplate->parent());
    dot.transform().SetLocalScale(glm::vec3(1.0f));
    if (auto* image = dot.GetComponent<engine::Image>())
      image->color = static_cast<int>(i) == currentSkin ? base : base * kDimmedDot;
    // The template is kept switched off, so each copy is switched on explicitly.
    dot.SetActive(true);
    // Remembered so that the next refresh can remove it.
    shopDots.emplace_back(&dot);
  }
}

}  // namespace game
