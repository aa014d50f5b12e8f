#pragma once
// Shadow: a blob shadow held straight under its parent's origin at a fixed world height, however
// its parent bobs, tilts or falls.

#include "engine/core/component.h"

namespace game {

class Shadow : public engine::Behaviour {
 public:
  float height = 0.02f;  ///< world height of the shadow

  void Reflect(engine::FieldVisitor& v) override { v.Field("height", height); }
  void LateUpdate() override;
};

}  // namespace game
