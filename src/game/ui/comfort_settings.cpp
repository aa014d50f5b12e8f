/*
 * Answers yes-or-no questions and picks a frame rate straight from stored integers, keeping no
 * copy, while Store is the one write path and also raises the change counter.
 */
#include "game/ui/comfort_settings.h"

#include <string_view>

#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"

namespace game {

namespace {

bool IsOn(const engine::Preferences& prefs, const char* key) {
  // A missing key reads as 0, so off; a stored 2 is off as well.
  return prefs.GetInt(key, 0) == 1;
}

}  // namespace

bool ComfortSettings::batterySaver(const engine::Preferences& prefs) {
  return IsOn(prefs, kBatterySaverKey);
}

bool ComfortSettings::reducedMotion(const engine::Preferences& prefs) {
  return IsOn(prefs, kReducedMotionKey);
}

bool ComfortSettings::showSizeClass(const engine::Preferences& prefs) {
  return IsOn(prefs, kShowSizeClassKey);
}

int ComfortSettings::TargetFrameRate(const engine::Preferences& prefs) {
  return batterySaver(prefs) ? kBatterySaverFrameRate : kFrameRate;
}

void ComfortSettings::ApplyFrameRate(engine::World& world) {
  world.time().SetTargetFrameRate(TargetFrameRate(engine::PlayerPrefs(world)));
}

void ComfortSettings::Store(engine::World& world, const char* key, bool on) {
  engine::PlayerPrefs(world).SetInt(key, on ? 1 : 0);
  ++changes_;
  // Compares the characters, not the pointer; the value must already be stored, as ApplyFrameRate
  // reads it back.
  if (std::string_view(key) == kBatterySaverKey) ApplyFrameRate(world);
}

}  // namespace game
