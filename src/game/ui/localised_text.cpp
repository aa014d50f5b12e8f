/*
 * Looks the string up once, in Awake, so a key changed afterwards does not reach the label.
 */
#include "game/ui/localised_text.h"

#include "engine/core/scene_object.h"
#include "engine/ui/text.h"
#include "game/services/ventry.h"
#include "game/ui/ui_text.h"

namespace game {

void LocalisedText::Reflect(engine::FieldVisitor& v) {
  v.Field("key", key);
  v.Field("upperCase", upperCase);
  v.Field("suffix", suffix);
}

void LocalisedText::Awake() {
  auto* label = sceneObject().GetComponent<engine::Text>();
  // Without a key the label keeps the text it already has.
  if (!label || key.empty()) return;
  const std::string text = Ventry::Localisation::GetLocalisedString(key);
  // The suffix joins after the capitals, so its own case stays.
  label->text = (upperCase ? UpperCase(text) : text) + suffix;
}

}  // namespace game
