/*
 * Keeps working pools beside the full lists of names, flags and light colours: unique draws take
 * entries out of a pool, while plain draws read the full list and leave it whole. Awake publishes
 * the instance and copies the lists into the pools, so a later edit to a list reaches the unique
 * draws after a reset or once the pool has run empty. Separately, Update eases the current colour
 * toward its target.
 */
#include "game/ai/color_manager.h"

#include <algorithm>

#include <glm/common.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace game {

void ColorManager::Reflect(engine::FieldVisitor& v) {
  v.Field("playerColors", playerColors);
  v.Field("lightColors", lightColors);
  v.Field("skyBackgroundColors", skyBackgroundColors);
  v.Field("flags", flags);
  v.Field("randomNames", randomNames);
  v.Field("transitionSpeed", transitionSpeed);
  v.Field("color", color);
  v.Field("targetColor", targetColor);
}

void ColorManager::Awake() {
  instance = this;
  ResetRandomFlags();
  ResetRandomNames();
  ResetUniqueLightColors();
}

void ColorManager::OnDestroy() {
  // A newer manager may have taken over the pointer in its own Awake; the test leaves that one in
  // place.
  if (instance == this) instance = nullptr;
}

void ColorManager::Update() {
  // At speed 2 a frame of 0.02 s closes 0.4 % of the remaining gap; the upper clamp keeps a long
  // frame from overshooting the target.
  const float t =
      std::clamp(static_cast<float>(world().time().deltaTime()) * transitionSpeed * 0.1f, 0.0f, 1.0f);
  color = glm::mix(color, targetColor, t);
}

template <class T>
T ColorManager::Draw(std::vector<T>& pool, const std::vector<T>& source, const char* what) {
  if (pool.empty()) {
    if (source.empty()) {
      engine::log::Warn("ColorManager has no {} to draw from", what);
      return T{};
    }
    // More rivals than entries: the pool starts over rather than failing the round.
    engine::log::Info("ColorManager ran out of unique {}; the pool starts again", what);
    pool = source;
  }
  // The upper bound is excluded, so a pool of 3 gives index 0 to 2; the refill above ensures that
  // the pool is not empty here.
  const auto index = static_cast<std::size_t>(world().random().Range(0, static_cast<int>(pool.size())));
  T drawn = pool[index];
  pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
  return drawn;
}

template <class T>
T ColorManager::Pick(const std::vector<T>& source, const char* what) {
  if (source.empty()) {
    engine::log::Warn("ColorManager has no {} to draw from", what);
    return T{};
  }
  return source[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(source.size())))];
}

std::string ColorManager::uniqueRandomName() {
  return Draw(_randomNames, randomNames, "names");
}
std::string ColorManager::uniqueRandomFlag() {
  return Draw(_flags, flags, "flags");
}
glm::vec4 ColorManager::UniqueRandomLightColor() {
  return Draw(_lightColors, lightColors, "light colours");
}
std::string ColorManager::randomName() {
  return Pick(randomNames, "names");
}
glm::vec4 ColorManager::RandomLightColor() {
  return Pick(lightColors, "light colours");
}
ColorPair ColorManager::RandomColorPair() {
  return Pick(skyBackgroundColors, "sky colours");
}

void ColorManager::ResetRandomNames() {
  _randomNames = randomNames;
}
void ColorManager::ResetRandomFlags() {
  _flags = flags;
}
void ColorManager::ResetUniqueLightColors() {
  _lightColors = lightColors;
}

}  // namespace game
