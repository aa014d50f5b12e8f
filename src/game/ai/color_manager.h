#pragma once
// ColorManager: the pools from which rivals draw distinct names, flags and light colours, the
// palettes of the scene, and a colour that blends slowly toward a target. Unique draws never
// repeat until the pool is refilled; the game manager refills every pool before each map load.
// A unique draw from an empty pool refills it first (with one log line) rather than failing.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"
#include "engine/core/reflect.h"

namespace game {

/// A sky colour with its water colour.
struct ColorPair {
  glm::vec4 skyColor{1.0f};
  glm::vec4 waterColor{1.0f};

  void Reflect(engine::FieldVisitor& v) {
    v.Field("skyColor", skyColor);
    v.Field("waterColor", waterColor);
  }
};

class ColorManager : public engine::Behaviour {
 public:
  static inline ColorManager* instance = nullptr;

  /// The built-in screen names: 150 invented handles.
  static const std::vector<std::string>& BuiltInNames();

  std::vector<glm::vec4> playerColors;                    ///< a palette no behaviour reads
  std::vector<glm::vec4> lightColors;                     ///< palette of light colours
  std::vector<ColorPair> skyBackgroundColors;             ///< sky and water colour pairs
  std::vector<std::string> flags;                         ///< the flag images, by sprite name
  std::vector<std::string> randomNames = BuiltInNames();  ///< the rivals' screen names
  float transitionSpeed = 2.0f;                           ///< speed of the colour blend
  glm::vec4 color{1.0f};                                  ///< the current blended colour
  glm::vec4 targetColor{1.0f};                            ///< the colour `color` blends toward
  int currentColor = 0;                                   ///< carried; no behaviour reads it

  // Unique draws: each entry at most once until its pool is reset.
  std::string uniqueRandomName();
  std::string uniqueRandomFlag();
  glm::vec4 UniqueRandomLightColor();
  // Draws with repetition; an empty source gives the default value with one log line.
  std::string randomName();
  glm::vec4 RandomLightColor();
  ColorPair RandomColorPair();
  glm::vec4 randomWaterColor() { return RandomColorPair().waterColor; }

  /// Refills the name pool from `randomNames`.
  void ResetRandomNames();
  /// Refills the flag pool from `flags`.
  void ResetRandomFlags();
  /// Refills the light-colour pool from `lightColors`.
  void ResetUniqueLightColors();
  void SetTargetColor(const glm::vec4& col) { targetColor = col; }

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  template <class T>
  T Draw(std::vector<T>& pool, const std::vector<T>& source, const char* what);
  template <class T>
  T Pick(const std::vector<T>& source, const char* what);

  std::vector<glm::vec4> _lightColors;
  std::vector<std::string> _flags;
  std::vector<std::string> _randomNames;
};

}  // namespace game
