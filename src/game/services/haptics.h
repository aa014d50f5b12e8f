#pragma once
// Haptics: the haptics library's one entry. It does nothing unless the preference "haptics"
// (integer, default 1) equals 1, which the settings panel's switch writes. A desktop has no
// motor; the entry counts what it would have played, per type, for tests and the debug tools.

#include <array>
#include <cstddef>
#include <string_view>

namespace engine {
class Preferences;
}

namespace game {

enum class HapticType { Selection, LightImpact, MediumImpact, HeavyImpact };

/// "Selection", "LightImpact", "MediumImpact", "HeavyImpact".
std::string_view ToString(HapticType type);

class Haptics {
 public:
  /// The preference that switches haptics on (1) or off (anything else).
  static constexpr const char* kPreferenceKey = "haptics";

  Haptics() = delete;

  /// Plays `type` when "haptics" is 1 in the current world's preference store; true when it
  /// played. With no world nothing plays.
  static bool Generate(HapticType type);
  /// The same against a given store.
  static bool Generate(HapticType type, const engine::Preferences& prefs);

  /// How many of `type` played since the last ResetCounts.
  static std::size_t Count(HapticType type);
  static void ResetCounts();
};

}  // namespace game
