#pragma once
// SpawnPoint: a place where a player starts a round or comes back after dying. Distant points
// lie outside the house and are used only once its walls are down.

#include "engine/core/component.h"

namespace game {

class SpawnPoint : public engine::Behaviour {
 public:
  bool distant = false;  ///< outside the house: eligible only once the house walls are broken

  void Reflect(engine::FieldVisitor& v) override { v.Field("distant", distant); }
};

}  // namespace game
