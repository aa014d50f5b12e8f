/*
 * Checks the preference, then counts and logs the haptic in place of playing it, with one static
 * array of counters shared by all callers.
 */
#include "game/services/haptics.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/storage/player_prefs.h"

namespace game {
namespace {

// The enumerator's value is the index, so a new HapticType needs a larger array here.
std::array<std::size_t, 4>& Counts() {
  static std::array<std::size_t, 4> counts{};
  return counts;
}

}  // namespace

std::string_view ToString(HapticType type) {
  switch (type) {
    case HapticType::Selection:
      return "Selection";
    case HapticType::LightImpact:
      return "LightImpact";
    case HapticType::MediumImpact:
      return "MediumImpact";
    case HapticType::HeavyImpact:
      return "HeavyImpact";
  }
  return "Selection";
}

bool Haptics::Generate(HapticType type) {
  engine::World* world = engine::World::Current();
  // The world is tested first, because the store is built from a dereferenced pointer.
  return world != nullptr && Generate(type, engine::PlayerPrefs(*world));
}

bool Haptics::Generate(HapticType type, const engine::Preferences& prefs) {
  // An unset preference reads as 1, so haptics start switched on.
  if (prefs.GetInt(kPreferenceKey, 1) != 1) return false;
  ++Counts()[static_cast<std::size_t>(type)];
  engine::log::Debug("Haptic: {}", ToString(type));
  return true;
}

std::size_t Haptics::Count(HapticType type) {
  return Counts()[static_cast<std::size_t>(type)];
}

void Haptics::ResetCounts() {
  Counts() = {};
}

}  // namespace game
