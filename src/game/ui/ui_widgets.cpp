/*
 * Small independent components that fill or recolour the elements of a screen. The title and the
 * keyed text read their localised strings once at Start, while the English-only text is checked at
 * each enable. The wallet display subscribes in Awake, writes once in Start and again on each
 * change until it is destroyed. The recolouring widget must record its colours in Awake before
 * SetColor is used.
 */
#include "game/ui/ui_widgets.h"

#include "engine/core/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/text_effects.h"
#include "game/economy/currency.h"
#include "game/economy/money.h"
#include "game/services/ventry.h"
#include "game/ui/localisation_keys.h"
#include "game/ui/ui_text.h"

namespace game {

// ---- UITitleBar -----------------------------------------------------------------------------

UITitleBar::Lines UITitleBar::Split(const std::string& title) {
  // Parts at single spaces: "A  B" has an empty second part, as the title table intends.
  const std::size_t space = title.find(' ');
  // A one-word title such as "Golf" gives "GOLF" above "3D".
  if (space == std::string::npos) return {UpperCase(title), "3D"};
  const std::size_t end = title.find(' ', space + 1);
  // For "Big Red Car" the spaces are at 3 and 7, so 7 - 3 - 1 = 3 characters give "Red"; the third
  // word is dropped. A title ending in its only space gives an empty part, as substr accepts a
  // start equal to the length.
  const std::string second =
      title.substr(space + 1, end == std::string::npos ? std::string::npos : end - space - 1);
  return {UpperCase(title.substr(0, space)), UpperCase(second) + " 3D"};
}

void UITitleBar::Reflect(engine::FieldVisitor& v) {
  v.Field("titleTop", titleTop);
  v.Field("titleBottom", titleBottom);
}

void UITitleBar::Start() {
  const Lines lines = Split(Ventry::Localisation::GetLocalisedString(LocalisationKeys::MAIN_TITLE));
  if (titleTop) titleTop->text = lines.top;
  if (titleBottom) titleBottom->text = lines.bottom;
}

// ---- UITextLookupEx -------------------------------------------------------------------------

void UITextLookupEx::Reflect(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("append", append);
  v.Field("forceUppercase", forceUppercase);
}

void UITextLookupEx::Start() {
  auto* text = sceneObject().GetComponent<engine::Text>();
  if (!text) return;
  const std::string found = Ventry::Localisation::GetLocalisedString(key);
  // The suffix is joined after the raising, so it keeps its authored case.
  text->text = (forceUppercase ? UpperCase(found) : found) + append;
}

// ---- UINonEnglishTextRemover ----------------------------------------------------------------

void UINonEnglishTextRemover::OnEnable() {
  // The language is told from this one translation, so rewording the English entry would make the
  // widget clear English text too. Cleared text is not put back by a later enable.
  if (Ventry::Localisation::GetLocalisedString(LocalisationKeys::COLLECT_DIALOG_SINGLE) == "Collect") return;
  if (auto* text = sceneObject().GetComponent<engine::Text>()) text->text.clear();
}

// ---- UIRecolorable --------------------------------------------------------------------------

void UIRecolorable::Reflect(engine::FieldVisitor& v) {
  v.Field("altColor", altColor);
  v.Field("shadowAltColor", shadowAltColor);
}

void UIRecolorable::Awake() {
  image_ = sceneObject().GetComponent<engine::Image>();
  text_ = sceneObject().GetComponent<engine::Text>();
  shadow_ = sceneObject().GetComponent<engine::Shadow>();
  // Read before any recolouring; taken later, the alternate colour could be recorded as the
  // original.
  if (image_) startColor = image_->color;
  if (text_) startColor = text_->color;  // with both, the text's colour wins
  if (shadow_) shadowStartColor = shadow_->effectColor;
}

void UIRecolorable::SetColor(bool alternate) {
  // Image and text share one colour: a white image with red text turns red when SetColor(false)
  // restores startColor. The shadow has its own pair.
  const glm::vec4 color = alternate ? altColor : startColor;
  if (image_) image_->color = color;
  if (text_) text_->color = color;
  if (shadow_) shadow_->effectColor = alternate ? shadowAltColor : shadowStartColor;
}

// ---- UIMoney --------------------------------------------------------------------------------

void UIMoney::Awake() {
  engine::Ref<UIMoney> self(this);
  // The callback tests its Ref before writing instead of relying on a bare pointer to the widget.
  subscription_ = Money::onMoneyChanged.Add([self] {
    if (self) self->Write();
  });
}

void UIMoney::Start() {
  // Shows the balance straight away, as the subscription writes only when the money changes.
  Write();
}

void UIMoney::OnDestroy() {
  Money::onMoneyChanged.Remove(subscription_);
}

void UIMoney::Write() {
  if (auto* text = sceneObject().GetComponent<engine::Text>()) text->text = Currency::Format(Money::amount(), 1, true);
}

// ---- UIBumpOnIPhoneX ------------------------------------------------------------------------

void UIBumpOnIPhoneX::Awake() {
  // Without a RectTransform the record keeps its default.
  if (const auto* rect = sceneObject().GetComponent<engine::RectTransform>()) recorded = rect->rect();
}

}  // namespace game
