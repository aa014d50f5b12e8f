#pragma once
// HooverCharacter: one skin of the catalogue. For now only its name; colours, unlock texts and
// codes are the skins issue's to add.

#include <string>

#include "engine/core/reflect.h"

namespace game {

struct HooverCharacter {
  std::string name;  ///< unique key of the skin; "Default" is the one every player owns

  void Reflect(engine::FieldVisitor& v) { v.Field("name", name); }
};

}  // namespace game
