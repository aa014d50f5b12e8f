#pragma once
// TriggerRelay: a trigger volume that fades a set of walls while the human player is inside.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class FadingWall;

class TriggerRelay : public engine::Behaviour {
 public:
  std::vector<engine::Ref<FadingWall>> walls;  ///< the walls faded while the player is inside
  std::int32_t triggerID = 0;                  ///< authored data; nothing reads it

  void Reflect(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
