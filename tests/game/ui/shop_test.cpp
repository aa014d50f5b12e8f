// The shop: the skin carousel over the menu's three preview vacuums (turning, swiping, buying,
// selecting) and the list shop's rows.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/economy/money.h"
#include "game/match/game_manager.h"
#include "game/players/player_skin.h"
#include "game/ui/ui_shop.h"
#include "game/ui/ui_skin_shop.h"
#include "skins_fixture.h"

namespace game {
namespace {

using skins_test::Skin;

// Runs the carousel and the list shop over a fixed catalogue of four skins, so carousel positions
// 0 to 3 mean Default, Kitty, Robo and Dragon throughout. The fixture wires the shop's elements by
// hand and gives the game manager three preview objects. Tests call the shop's methods or push
// pointer events through the input system, then read back the position, labels, buttons, money and
// previews. The skin manager and the money are shared state: a purchase or selection changes what
// both shops show. ListShopTest adds the list on top of the same world, so a choice made there can
// be checked on the carousel.
class ShopTest : public skins_test::SkinsWorld {
 protected:
  ShopTest() {
    // Default (owned), Kitty for 100, Robo won by an achievement only, Dragon for 5000.
    skins = &MakeSkins({Skin("Default"), Skin("Kitty", 100.0), Skin("Robo"), Skin("Dragon", 5000.0)});
    manager = &Make<GameManager>("Game", [&](GameManager& g) {
      // The manager's slots hold scene objects, not components, so each preview gets a PlayerSkin
      // here and Shown() looks it up again.
      for (auto* slot : {&g.menuPlayer, &g.menuPlayerNext, &g.menuPlayerPrev})
        *slot = &world.CreateObject("Preview").AddComponent<PlayerSkin>().sceneObject();
      // An empty loader keeps the game manager from loading a map, which these tests do not need.
      g.mapLoader = [](const std::string&) {};
    });
    shop = &Make<UISkinShop>("Shop", [&](UISkinShop& s) {
      s.panel = &Element("ColorSelect");
      s.shopTitle = &Label("SkinName", s.panel.Get());
      s.shopUnlockRequirement = &Label("UnlockText", s.panel.Get());
      s.shopUnlockProgress = &Label("UnlockProgressText", s.panel.Get());
      s.shopLock = &Element("Padlock", s.panel.Get());
      s.shopButton = &Element("OkButton", s.panel.Get()).AddComponent<engine::Button>();
      s.buyButton = &Element("BuyButton", s.panel.Get()).AddComponent<engine::Button>();
      s.buyPriceText = &Label("Price", &s.buyButton->sceneObject());
      engine::SceneObject& dots = Element("Dots", s.panel.Get());
      // The shop builds its page dots from this one template; its image colour sets the alpha that
      // the dot checks compare against.
      s.skinShopDotTemplate = &Element("Dot", &dots);
      s.skinShopDotTemplate->AddComponent<engine::Image>();
      s.shopNewSkinsMarker = &Element("NewMarker");
      s.shopNewSkinsMarkerNumber = &Label("Text", s.shopNewSkinsMarker.Get());
    });
    Step(2);
  }

  // The object passed in must carry a PlayerSkin, since the lookup is dereferenced without a
  // check.
  std::string Shown(engine::Ref<engine::SceneObject>& model) {
    return model->GetComponent<PlayerSkin>()->shownSkin();
  }
  // Presses at x = 500, moves halfway, moves the full distance and releases, with a step after
  // each event so they arrive in separate frames. For dx = -100 the pointer goes 500, 450, 400.
  // The two moves let a long drag pass the threshold twice, which is how a double turn would show
  // up.
  void Drag(float dx) {
    auto& input = *world.GetSystem<engine::Input>();
    input.PushPointerDown({500.0f, 900.0f});
    Step();
    input.PushPointerMove({500.0f + dx * 0.5f, 900.0f});
    Step();
    input.PushPointerMove({500.0f + dx, 900.0f});
    Step();
    input.PushPointerUp({500.0f + dx, 900.0f});
    Step();
  }

  SkinManager* skins = nullptr;
  GameManager* manager = nullptr;
  UISkinShop* shop = nullptr;
};

TEST_F(ShopTest, TheCarouselTurnsBothWaysWrappingAndThePreviewsFollow) {
  shop->ShowShopMenu();
  EXPECT_EQ(shop->currentSkin, 0);
  EXPECT_EQ(Shown(manager->menuPlayer), "Default");
  EXPECT_EQ(Shown(manager->menuPlayerNext), "Kitty");
  EXPECT_EQ(Shown(manager->menuPlayerPrev), "Dragon") << "before the first skin comes the last";

  // Stepping back from 0 wraps to 3, the last of four skins; its next neighbour is then 0 and its
  // previous one 2.
  shop->ShopPrevColor();
  EXPECT_EQ(shop->currentSkin, 3);
  EXPECT_EQ(Shown(manager->menuPlayer), "Dragon");
  EXPECT_EQ(Shown(manager->menuPlayerNext), "Default");
  EXPECT_EQ(Shown(manager->menuPlayerPrev), "Robo");
  // From 3 the first call wraps to 0 and the second reaches 1.
  shop->ShopNextColor();
  shop->ShopNextColor();
  EXPECT_EQ(shop->currentSkin, 1);
  EXPECT_EQ(shop->shopTitle->text, "SKIN_Kitty");

  // The page dots: one per skin, the one in view at the template's full colour.
  ASSERT_EQ(shop->shopDots.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    const float alpha = shop->shopDots[i]->GetComponent<engine::Image>()->color.a;
    EXPECT_FLOAT_EQ(alpha, i == 1 ? 1.0f : 0.4f) << i;
  }
}

TEST_F(ShopTest, WithOneSkinNextAndPreviousStayOnIt) {
  // The catalogue is cut before the shop opens, so both neighbours of position 0 wrap back to
  // position 0.
  skins->skins.resize(1);
  shop->ShowShopMenu();
  shop->ShopNextColor();
  EXPECT_EQ(shop->currentSkin, 0);
  shop->ShopPrevColor();
  EXPECT_EQ(shop->currentSkin, 0);
  EXPECT_EQ(shop->nextSkin()->name, "Default");
  EXPECT_EQ(shop->prevSkin()->name, "Default");
}

TEST_F(ShopTest, ADragTurnsOnlyPastFortyPixelsAndOnlyOnce) {
  struct Case {
    float dx;
    int turnedTo;
  };
  // The threshold is strict: 40 pixels leave the carousel alone and 41 turn it. A drag to the left
  // goes to the next skin (0 to 1), one to the right to the previous (0 to 3). At -300 the halfway
  // move is already 150 pixels out, yet the result is 1 and not 2.
  for (const Case& c : {Case{-40.0f, 0}, Case{40.0f, 0}, Case{-41.0f, 1}, Case{41.0f, 3}, Case{-300.0f, 1}}) {
    SCOPED_TRACE(c.dx);
    shop->ShowShopMenu();
    shop->currentSkin = 0;
    // Lets the pause left by the previous case's turn run out; otherwise this drag could be
    // ignored for the wrong reason.
    StepSeconds(UISkinShop::kSwipePause);
    Drag(c.dx);
    EXPECT_EQ(shop->currentSkin, c.turnedTo);
    shop->CloseShopMenuHideShop();
  }
}

TEST_F(ShopTest, SwipesRightAfterATurnWaitAndTheClosedCarouselIgnoresThem) {
  shop->ShowShopMenu();
  Drag(-100.0f);
  ASSERT_EQ(shop->currentSkin, 1);
  Drag(-100.0f);  // a few frames later: still within the pause
  EXPECT_EQ(shop->currentSkin, 1);
  StepSeconds(UISkinShop::kSwipePause);
  Drag(-100.0f);
  EXPECT_EQ(shop->currentSkin, 2);

  shop->CloseShopMenuHideShop();
  // With the pause over, being closed is the one reason left for the drag to be ignored.
  StepSeconds(UISkinShop::kSwipePause);
  Drag(-100.0f);
  EXPECT_EQ(shop->currentSkin, 0) << "closed, the carousel is back on the active skin and stays";
}

TEST_F(ShopTest, LockStatesAndTheBuyButtonFollowOwnershipPriceAndMoney) {
  struct Case {
    int skin;
    double money;
    bool lock, okShown, okUsable, buyShown, buyUsable;
    const char* requirement;
  };
  // The rows are an owned skin, a priced skin one short of its price, the same skin at exactly its
  // price, and a skin without a price. The last keeps its OK button visible but disabled, and a
  // million in money brings up no buy button.
  for (const Case& c : {Case{0, 0, false, true, true, false, false, ""},
                        Case{1, 99, true, false, false, true, false, "HOW_Kitty"},
                        Case{1, 100, true, false, false, true, true, "HOW_Kitty"},
                        Case{2, 1e6, true, true, false, false, false, "HOW_Robo"}}) {
    SCOPED_TRACE(c.skin);
    Money::Set(c.money);
    shop->ShowShopMenu();
    // Setting the position directly skips the turning methods, so the display has to be refreshed
    // by hand.
    shop->currentSkin = c.skin;
    shop->RefreshShopDisplay(true);
    EXPECT_EQ(shop->shopLock->activeSelf(), c.lock);
    EXPECT_EQ(shop->shopButton->sceneObject().activeSelf(), c.okShown);
    // A hidden button's usable state is not checked, so okUsable has no effect in the two Kitty
    // rows.
    if (c.okShown) EXPECT_EQ(shop->shopButton->interactable, c.okUsable);
    EXPECT_EQ(shop->buyButton->sceneObject().activeSelf(), c.buyShown);
    if (c.buyShown) {
      EXPECT_EQ(shop->buyButton->interactable, c.buyUsable);
      EXPECT_EQ(shop->buyPriceText->text, "$100");
    }
    EXPECT_EQ(shop->shopUnlockRequirement->text, c.requirement);
    shop->CloseShopMenuHideShop();
  }
}

TEST_F(ShopTest, BuyingTakesThePriceOnlyWhenTheMoneyIsThereAndOnlyOnce) {
  struct Case {
    const char* skin;
    double money;
    bool bought;
    double moneyAfter;
  };
  // Kitty is tried below, at and above its price: 250 - 100 leaves 150. The other three are
  // refused whatever the money: Robo has no price, Default is already owned and Nobody is not in
  // the catalogue.
  for (const Case& c : {Case{"Kitty", 99.0, false, 99.0}, Case{"Kitty", 100.0, true, 0.0},
                        Case{"Kitty", 250.0, true, 150.0}, Case{"Robo", 1e6, false, 1e6},
                        Case{"Default", 1e6, false, 1e6}, Case{"Nobody", 1e6, false, 1e6}}) {
    SCOPED_TRACE(std::string(c.skin) + " with " + std::to_string(c.money));
    // Unlocks and shop markers outlast a case, so without this reset the second Kitty purchase
    // would be refused as already owned.
    skins->ResetAllUnlocks();
    skins->UnlockSkin("Default", false);
    skins->unlockedSkinsShopMarkers.clear();
    Money::Set(c.money);
    EXPECT_EQ(skins->BuySkin(c.skin), c.bought);
    EXPECT_DOUBLE_EQ(Money::amount(), c.moneyAfter);
    // Default is left out because it is owned before the call, so a refused purchase does not mean
    // the skin is missing.
    if (std::string(c.skin) != "Default") EXPECT_EQ(skins->HasSkin(c.skin), c.bought);
    EXPECT_EQ(skins->unlockedSkinsShopMarkers.size(), c.bought ? 1u : 0u) << "a bought skin is new in the shop";
    EXPECT_TRUE(skins->unlockedSkins.empty()) << "a bought skin needs no unlock screen";
    if (c.bought) {
      // In the 250 case the remaining 150 would cover another 100, so there the refusal comes from
      // ownership and not from lack of money.
      EXPECT_FALSE(skins->BuySkin(c.skin)) << "an owned skin is not sold twice";
      EXPECT_DOUBLE_EQ(Money::amount(), c.moneyAfter);
    }
  }
}

TEST_F(ShopTest, TheBuyButtonBuysTheSkinInViewWhichOkThenSelects) {
  Money::Set(300.0);
  shop->ShowShopMenu();
  shop->ShopNextColor();  // Kitty
  // This is the OK action: it selects the skin in view and leaves the shop, but on a locked skin
  // it does neither.
  shop->CloseShopMenu();
  EXPECT_TRUE(shop->inShop) << "OK does nothing on a locked skin";
  EXPECT_TRUE(skins->UsingSkin("Default"));

  ASSERT_TRUE(shop->buyButton->interactable);
  shop->BuyShownSkin();
  EXPECT_TRUE(skins->HasSkin("Kitty"));
  EXPECT_DOUBLE_EQ(Money::amount(), 200.0);
  // The purchase itself updates the buttons and the lock; the test makes no refresh call and takes
  // no step in between.
  EXPECT_FALSE(shop->buyButton->sceneObject().activeSelf());
  EXPECT_TRUE(shop->shopButton->sceneObject().activeSelf());
  EXPECT_TRUE(shop->shopButton->interactable);
  EXPECT_FALSE(shop->shopLock->activeSelf());

  shop->CloseShopMenu();
  EXPECT_FALSE(shop->inShop);
  EXPECT_TRUE(skins->UsingSkin("Kitty"));
  EXPECT_TRUE(skins->unlockedSkinsShopMarkers.empty()) << "seen in the shop, no longer new";
}

TEST_F(ShopTest, TheShopButtonsBadgeCountsNewUnlocksAndOpeningTheShopClearsIt) {
  EXPECT_FALSE(shop->shopNewSkinsMarker->activeSelf());
  skins->UnlockSkin("Robo", true);
  skins->UnlockSkin("Kitty", true);
  // The badge follows the unlocks at once, without a step in between.
  EXPECT_TRUE(shop->shopNewSkinsMarker->activeSelf());
  EXPECT_EQ(shop->shopNewSkinsMarkerNumber->text, "2");
  shop->ShowShopMenu();
  EXPECT_FALSE(shop->shopNewSkinsMarker->activeSelf());
  shop->CloseShopMenuHideShop();
  // Opening hides the badge; the marker list behind it is checked once the shop has closed.
  EXPECT_TRUE(skins->unlockedSkinsShopMarkers.empty());
}

TEST_F(ShopTest, BackRestoresTheActiveSkinOnTheCarouselAndThePreview) {
  skins->UnlockSkin("Kitty", false);
  skins->UseSkin("Kitty");
  shop->ShowShopMenu();
  EXPECT_EQ(shop->currentSkin, 1) << "the carousel opens on the active skin";
  // Two turns from Kitty at 1 reach Dragon at 3. Browsing changes the preview, while the active
  // skin stays Kitty.
  shop->ShopNextColor();
  shop->ShopNextColor();
  EXPECT_EQ(Shown(manager->menuPlayer), "Dragon");
  shop->CloseShopMenuHideShop();
  EXPECT_EQ(shop->currentSkin, 1);
  EXPECT_EQ(Shown(manager->menuPlayer), "Kitty");
  EXPECT_TRUE(skins->UsingSkin("Kitty"));
}

class ListShopTest : public ShopTest {
 protected:
  ListShopTest() {
    list = &Make<UIShop>("List", [&](UIShop& l) {
      engine::SceneObject& grid = Element("Grid");
      engine::SceneObject& row = Element("Item", &grid);
      // One hand-built row serves as the template that the list copies per skin; the template
      // itself stays hidden.
      auto& item = row.AddComponent<UIShopItem>();
      item.itemTitle = &Label("Name", &row);
      item.itemIcon = &Element("Icon", &row).AddComponent<engine::Image>();
      item.itemIcon2 = &Element("Padlock", &row);
      item.selectedBG = &Element("InUse", &row);
      item.buyButton = &Element("Button", &row).AddComponent<engine::Button>();
      item.buyButtonText = &Label("Label", &item.buyButton->sceneObject());
      item.requirementText = &Label("Requirement", &row);
      l.listItemTemplate = &row;
      l.coins = &Label("Coins", &grid);
    });
    Step();
  }
  // Looks the row up afresh on each call because a rebuild replaces the rows; a reference kept
  // across a purchase or selection would point at an old one.
  UIShopItem& Row(std::size_t i) { return *list->items.at(i)->GetComponent<UIShopItem>(); }
  UIShop* list = nullptr;
};

TEST_F(ListShopTest, EachRowShowsItsSkinsState) {
  ASSERT_EQ(list->items.size(), 4u);
  EXPECT_FALSE(list->listItemTemplate->activeSelf());
  struct Case {
    std::size_t row;
    bool inUse, locked, button;
    const char* label;
    const char* requirement;
  };
  // Dragon is owned but not in use, which gives the table its fourth state: a row offering
  // selection.
  skins->UnlockSkin("Dragon", false);
  list->Populate();
  // A null label marks a row whose button is hidden, so its text is not compared. Of the two
  // locked rows, the priced one shows its price on the button and the unpriced one shows its
  // requirement.
  for (const Case& c : {Case{0, true, false, false, nullptr, ""}, Case{1, false, true, true, "$100", ""},
                        Case{2, false, true, false, nullptr, "HOW_Robo"}, Case{3, false, false, true, "SHOP_SELECT", ""}}) {
    SCOPED_TRACE(c.row);
    UIShopItem& item = Row(c.row);
    EXPECT_EQ(item.selectedBG->activeSelf(), c.inUse);
    EXPECT_EQ(item.itemIcon2->activeSelf(), c.locked);
    EXPECT_EQ(item.buyButton->sceneObject().activeSelf(), c.button);
    if (c.label) EXPECT_EQ(item.buyButtonText->text, c.label);
    EXPECT_EQ(item.requirementText->text, c.requirement);
  }
  EXPECT_EQ(Row(0).itemTitle->text, "SKIN_Default");
}

TEST_F(ListShopTest, SelectingAndBuyingFromTheListRebuildItAndTheCarouselFollows) {
  Money::Set(120.0);
  list->Populate();
  Row(1).buyButton->Press();  // buy Kitty
  EXPECT_TRUE(skins->HasSkin("Kitty"));
  // 120 - 100 leaves 20, and the coins label shows it before the next step.
  EXPECT_DOUBLE_EQ(Money::amount(), 20.0);
  EXPECT_EQ(list->coins->text, "$20");
  Step();  // the old rows go at the end of the frame
  ASSERT_EQ(list->items.size(), 4u);
  EXPECT_EQ(Row(1).buyButtonText->text, "SHOP_SELECT");

  Row(1).buyButton->Press();  // select it
  EXPECT_TRUE(skins->UsingSkin("Kitty"));
  // The carousel has not been opened in this test, yet its position and the main preview follow a
  // selection made in the list.
  EXPECT_EQ(shop->currentSkin, 1);
  EXPECT_TRUE(Row(1).selectedBG->activeSelf());
  EXPECT_FALSE(Row(0).selectedBG->activeSelf());
  EXPECT_EQ(Shown(manager->menuPlayer), "Kitty");
}

}  // namespace
}  // namespace game
