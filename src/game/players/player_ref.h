#pragma once
// PlayerRef: the back-reference from a vacuum's first hose segment to its player, through which
// a rival's nozzle finds the player it is pulling or swallowing.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class BasePlayer;

class PlayerRef : public engine::Behaviour {
 public:
  engine::Ref<BasePlayer> ply;  ///< the player this segment belongs to

  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
