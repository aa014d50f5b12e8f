/*
 * Lists the skins as a grid of rows cloned from a template, where each row can buy or select its
 * skin. UIShop::Populate discards the old rows, builds one per skin known to SkinManager and lets
 * Arrange place them; LateUpdate arranges them again when the number of columns changes.
 * UIShopItem::Populate fills a row and wires its button. A selection or a successful purchase
 * calls the shop's Populate again, so the whole list is rebuilt instead of single rows being
 * patched.
 */
#include "game/ui/ui_shop.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_pictures.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/economy/skin_manager.h"
#include "game/match/game_manager.h"
#include "game/players/player_skin.h"
#include "game/services/ventry.h"
#include "game/ui/skin_portraits.h"
#include "game/ui/ui_manager.h"
#include "game/ui/ui_skin_shop.h"
#include "game/ui/ui_text.h"

namespace game {

namespace {

// A locked skin shows as its dark shape.
constexpr glm::vec4 kLockedIcon{0.16f, 0.18f, 0.24f, 1.0f};

}  // namespace

void UIShop::Reflect(engine::FieldVisitor& v) {
  v.Field("listItemTemplate", listItemTemplate);
  v.Field("coins", coins);
  v.Field("cellSize", cellSize);
  v.Field("spacing", spacing);
}

void UIShop::Start() {
  started_ = true;
  // The template sits under the same parent as its clones and would otherwise show as an extra
  // cell.
  if (listItemTemplate) listItemTemplate->SetActive(false);
  Populate();
}

void UIShop::OnEnable() {
  if (!started_) return;  // the first showing populates in Start, once the template is hidden
  Populate();
}

void UIShop::LateUpdate() {
  // The grid may have been resized (a turn of the window, the landscape layout): re-flow the rows.
  const int across = columns();
  if (across != arranged_) Arrange(across);
}

// Counts the cells that fit across, at least one. With cells 200 wide and gaps of 20, a width of
// 640 gives 660 / 220 = 3; without the added gap it would come out as 2.
int UIShop::ColumnsFor(float width) const {
  const float pitch = cellSize.x + spacing.x;
  // The negated comparisons also catch NaN, which then gives one column instead of reaching the
  // conversion to int.
  if (!(pitch > 0.0f) || !(width > 0.0f)) return 1;
  // The last cell needs no gap after it.
  return std::max(1, static_cast<int>((width + spacing.x) / pitch));
}

// Measures the template's parent, the same object the rows are created under; with no template or
// no rect there it falls back to one column.
int UIShop::columns() const {
  const engine::SceneObject* grid = listItemTemplate ? listItemTemplate->parent() : nullptr;
  const auto* rect = grid ? grid->GetComponent<engine::RectTransform>() : nullptr;
  return rect ? ColumnsFor(rect->rect().width()) : 1;
}

// Fills the grid left to right and then downwards from the top left corner, so y grows negative.
// With three columns, index 4 lands in column 1 of row 1, counting from 0. `across` is a divisor
// and must be at least 1, which ColumnsFor ensures. An empty entry leaves its cell blank.
void UIShop::Arrange(int across) {
  arranged_ = across;
  for (std::size_t index = 0; index < items.size(); ++index) {
    if (!items[index]) continue;
    auto* rect = items[index]->GetComponent<engine::RectTransform>();
    if (!rect) continue;
    const int i = static_cast<int>(index);
    rect->anchorMin = rect->anchorMax = rect->pivot = glm::vec2(0.0f, 1.0f);
    rect->sizeDelta = cellSize;
    rect->anchoredPosition = {static_cast<float>(i % across) * (cellSize.x + spacing.x),
                              -static_cast<float>(i / across) * (cellSize.y + spacing.y)};
  }
}

void UIShop::RefreshMoney() {
  if (coins) coins->text = Currency::Format(Money::amount(), 1, true);
}

void UIShop::Populate() {
  RefreshMoney();
  // A row's own button may be what asked for this: the old rows go at the end of the frame.
  for (const engine::Ref<engine::SceneObject>& row : items) {
    if (!row) continue;
    // Hidden at once, because the row exists until the end of the frame and would overlap the new
    // ones.
    row->SetActive(false);
    world().Destroy(row.Get());
  }
  items.clear();
  // The old rows are already gone here, so without a template or a manager the shop is left empty.
  if (!listItemTemplate || !SkinManager::instance) return;
  for (const HooverCharacter& skin : SkinManager::instance->skins) {
    engine::SceneObject& row = world().Instantiate(*listItemTemplate, listItemTemplate->parent());
    row.transform().SetLocalScale(glm::vec3(1.0f));
    // The template is inactive by now, so the row is switched on explicitly.
    row.SetActive(true);
    if (auto* item = row.GetComponent<UIShopItem>()) item->Populate(skin, this);
    items.emplace_back(&row);
  }
  Arrange(columns());
}

void UIShopItem::Reflect(engine::FieldVisitor& v) {
  v.Field("itemTitle", itemTitle);
  v.Field("itemIcon", itemIcon);
  v.Field("itemIcon2", itemIcon2);
  v.Field("selectedBG", selectedBG);
  v.Field("buyButton", buyButton);
  v.Field("buyButtonText", buyButtonText);
  v.Field("requirementText", requirementText);
}

void UIShopItem::Update() {
  if (!itemIcon) return;
  // Until its picture is drawn (and always headless) the skin's colour stands in.
  const bool drawn = engine::UIPictures::Default().Find(itemIcon->picture) != nullptr;
  // Being locked comes first, drawn picture or not; white leaves a drawn picture in its own
  // colours.
  itemIcon->color = !owned_ ? kLockedIcon : drawn ? glm::vec4(1.0f) : color_;
}

void UIShopItem::Populate(const HooverCharacter& item, UIShop* shop) {
  skinName_ = item.name;
  SkinManager* skins = SkinManager::instance;
  // Without a SkinManager the skin counts as neither owned nor in use, and the row shows as
  // locked.
  const bool owned = skins && skins->HasSkin(item.name);
  const bool inUse = owned && skins->UsingSkin(item.name);
  if (itemTitle) itemTitle->text = item.displayName;
  if (itemIcon) {
    SkinPortraits::Request(world(), item.name);
    itemIcon->picture = SkinPortraits::PictureName(item.name);
  }
  owned_ = owned;
  color_ = item.color;
  // Called after owned_ and color_ are set, so the icon has its right tint without waiting for the
  // next frame.
  Update();
  if (itemIcon2) itemIcon2->SetActive(!owned);
  if (selectedBG) selectedBG->SetActive(inUse);
  if (requirementText) {
    // As in the carousel: a silhouette skin is won by filling its outline, whatever its message.
    const bool bySilhouette = item.silhouetteUnlock && GameManager::orvaneSettings().gameplaySettings.useSilhouetteUnlocks;
    // An owned skin needs no hint and a priced one has its price on the button, so both leave this
    // text empty.
    requirementText->text = owned || item.price > 0.0 ? std::string()
                            : bySilhouette            ? Ventry::Localisation::GetLocalisedString("SIL_MODE_UNLOCKMESSAGE")
                                                      : item.unlockMessage;
  }
  if (!buyButton) return;
  // Drops whatever the button already carries, so that one click runs one listener.
  buyButton->RemoveAllListeners();
  const bool forSale = !owned && item.price > 0.0;
  // Hidden for the skin in use and for an unowned one without a price, which can only be earned.
  buyButton->sceneObject().SetActive(!inUse && (owned || forSale));
  // An owned skin can be selected however little money is left. For the others this is the balance
  // when the row was filled; it is looked at again on the next Populate.
  buyButton->interactable = owned || Money::CanAfford(item.price);
  if (buyButtonText)
    buyButtonText->text = owned ? UpperCase(Ventry::Localisation::GetLocalisedString("SHOP_SELECT"))
                                : Currency::Format(item.price, 1, true);
  engine::Ref<UIShop> list(shop);
  // The listener runs long after this call, so it keeps its own copy of the name instead of the
  // `item` reference.
  const std::string name = item.name;
  buyButton->AddListener([list, name, owned] {
    SkinManager* manager = SkinManager::instance;
    if (!manager) return;
    if (owned) {
      manager->UseSkin(name);
      if (GameManager::instance) {
        if (PlayerSkin* model = GameManager::instance->menuPlayerSkin()) model->SetSkin(name, false);
        GameManager::instance->PlaySound(GameManager::instance->sndClick);
      }
    } else if (manager->BuySkin(name)) {
      if (GameManager::instance) GameManager::instance->PlaySound(GameManager::instance->sndCash);
    } else {
      // A refused purchase changes nothing here: no sound, no move of the carousel, no rebuild.
      return;
    }
    // The carousel follows the list: it shows the skin just chosen or bought.
    if (UISkinShop* carousel = UISkinShop::instance) {
      for (std::size_t i = 0; i < manager->skins.size(); ++i) {
        if (manager->skins[i].name == name) carousel->currentSkin = static_cast<int>(i);
      }
    }
    // Left until last, since it hides and destroys the row whose button is running this listener.
    // The rebuild also renews the captured `owned`, turning a bought skin's price into the select
    // label.
    if (list) list->Populate();
  });
}

}  // namespace game
