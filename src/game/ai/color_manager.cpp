#include "game/ai/color_manager.h"

namespace game {

void ColorManager::Reflect(engine::FieldVisitor& v) {
  v.Field("lightColors", lightColors);
  v.Field("randomNames", randomNames);
}

void ColorManager::Awake() {
  instance = this;
  ResetRandomFlags();
  ResetRandomNames();
  ResetUniqueLightColors();
}

void ColorManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

void ColorManager::ResetRandomNames() {
  _randomNames = randomNames;
}

void ColorManager::ResetRandomFlags() {}

void ColorManager::ResetUniqueLightColors() {
  _lightColors = lightColors;
}

}  // namespace game
