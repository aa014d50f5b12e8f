#pragma once
// ColorManager: the pools from which rivals draw distinct names, flags and light colours. This
// holds the pools and their resets; the draws, the colour blend and the built-in name list are
// the opponent-identities issue's to add.

#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/component.h"

namespace game {

class ColorManager : public engine::Behaviour {
 public:
  static inline ColorManager* instance = nullptr;

  std::vector<glm::vec4> lightColors;    ///< palette of light colours
  std::vector<std::string> randomNames;  ///< the rivals' screen names

  /// Refills the name pool from `randomNames`.
  void ResetRandomNames();
  /// Refills the flag pool. The flags are images: the pool joins with the UI's image type.
  void ResetRandomFlags();
  /// Refills the light-colour pool from `lightColors`.
  void ResetUniqueLightColors();

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  std::vector<glm::vec4> _lightColors;
  std::vector<std::string> _randomNames;
};

}  // namespace game
