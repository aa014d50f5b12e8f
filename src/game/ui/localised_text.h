#pragma once
// LocalisedText: fills the Text on its object with the localised string of `key` when the
// object first wakes, so the scene's labels follow the player's language.

#include <string>

#include "engine/core/component.h"

namespace game {

class LocalisedText : public engine::Behaviour {
 public:
  std::string key;         ///< the localisation key
  bool upperCase = false;  ///< raise the letters (button labels)
  std::string suffix;      ///< appended as it is ("!", " ?")

  void Reflect(engine::FieldVisitor& v) override;
  void Awake() override;
};

}  // namespace game
