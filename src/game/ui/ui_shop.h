#pragma once
// UIShop: the list shop, one row per catalogue skin (copies of a hidden row template), with
// the wallet on top. The rows fill their parent as a grid as many cells wide as its width holds,
// so a landscape layout that widens the grid gets more columns (and fewer rows) by itself.
// UIShopItem fills one row: the skin's picture (dark while it is locked), its name, and one
// state: in use, a select button for an owned skin, a buy button with the price for a skin
// that is for sale, or the padlock with how it is unlocked.

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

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

class UIShop : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> listItemTemplate;   ///< the row template, hidden
  engine::Ref<engine::Text> coins;                     ///< the wallet
  glm::vec2 cellSize{270.0f, 240.0f};                  ///< rows are laid out in cells this large ...
  glm::vec2 spacing{14.0f, 16.0f};                     ///< ... this far apart, from the parent's top left
  std::vector<engine::Ref<engine::SceneObject>> items;  ///< the rows made

  /// Rebuilds every row from the catalogue and refreshes the wallet.
  void Populate();
  /// The wallet's text.
  void RefreshMoney();
  /// How many cells fit side by side in a grid `width` units wide (at least one).
  int ColumnsFor(float width) const;
  /// The grid's current width in columns.
  int columns() const;

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Arrange(int across);

  bool started_ = false;
  int arranged_ = 0;  // the columns the rows were last placed in
};

class UIShopItem : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> itemTitle;           ///< the skin's name
  engine::Ref<engine::Image> itemIcon;           ///< the skin's picture
  engine::Ref<engine::SceneObject> itemIcon2;    ///< the padlock over a locked skin
  engine::Ref<engine::SceneObject> selectedBG;   ///< the "in use" background
  engine::Ref<engine::Button> buyButton;         ///< select (owned) or buy (for sale)
  engine::Ref<engine::Text> buyButtonText;       ///< its label: the price or "select"
  engine::Ref<engine::Text> requirementText;     ///< how a locked skin is unlocked

  /// Shows `item` and wires the button; `shop` is repopulated after a purchase or a choice.
  void Populate(const HooverCharacter& item, UIShop* shop);
  /// The skin shown ("" before Populate).
  const std::string& skinName() const { return skinName_; }

  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;

 private:
  std::string skinName_;
  bool owned_ = false;
  glm::vec4 color_{1.0f};
};

}  // namespace game
