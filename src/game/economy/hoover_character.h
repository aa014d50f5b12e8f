#pragma once
// HooverCharacter: one skin of the catalogue. For now only its name; colours, unlock texts and
// codes are the skins issue's to add.

#include <string>

#include <glm/vec4.hpp>

#include "engine/core/reflect.h"

namespace game {

struct HooverCharacter {
  std::string name;       ///< unique key of the skin; "Default" is the one every player owns
  glm::vec4 color{1.0f};  ///< body colour
  glm::vec4 hoseColor{0.14f, 0.14f, 0.14f, 1.0f};  ///< hose colour

  void Reflect(engine::FieldVisitor& v) {
    v.Field("name", name);
    v.Field("color", color);
    v.Field("hoseColor", hoseColor);
  }
};

}  // namespace game
