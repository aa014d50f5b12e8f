#pragma once
// ComfortSettings: the player's comfort choices, stored like "sound" and "haptics" as integers
// in the preference store (1 on, 0 off, read at each use):
// - "batterySaver" (default 0): the window runs at 30 frames per second instead of 60;
// - "reducedMotion" (default 0): the round camera holds a steady height (no bounce) and eases
//   its zoom more slowly;
// - "showSizeClass" (default 0): each vacuum's ring shows its size class as a number.

namespace engine {
class Preferences;
class World;
}  // namespace engine

namespace game {

class ComfortSettings {
 public:
  ComfortSettings() = delete;

  static constexpr const char* kBatterySaverKey = "batterySaver";
  static constexpr const char* kReducedMotionKey = "reducedMotion";
  static constexpr const char* kShowSizeClassKey = "showSizeClass";

  static constexpr int kFrameRate = 60;              ///< frames per second normally
  static constexpr int kBatterySaverFrameRate = 30;  ///< frames per second with the battery saver
  /// The share of the normal zoom easing the camera keeps with reduced motion.
  static constexpr float kReducedZoomRate = 0.4f;

  static bool batterySaver(const engine::Preferences& prefs);
  static bool reducedMotion(const engine::Preferences& prefs);
  static bool showSizeClass(const engine::Preferences& prefs);

  /// The frame rate the stored choice asks for.
  static int TargetFrameRate(const engine::Preferences& prefs);
  /// Gives the world's loop the frame rate the stored choice asks for.
  static void ApplyFrameRate(engine::World& world);

  /// Stores `key` as 1 or 0 and applies what follows at once (the frame rate, the labels).
  static void Store(engine::World& world, const char* key, bool on);
  /// Counts the changes made through Store, so displays know to look again.
  static int changes() { return changes_; }

 private:
  static inline int changes_ = 0;
};

}  // namespace game
