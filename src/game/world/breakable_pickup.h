#pragma once
// BreakablePickup: a wall or building that a big enough vacuum breaks open. Suction asks it to
// break; this holds what suction reads (its size class and whether it broke). Turning the intact
// model into loose pieces belongs to the building code that authors the pieces.

#include "engine/core/component.h"
#include "game/world/pickup.h"

namespace game {

class BreakablePickup : public engine::Behaviour {
 public:
  Pickup::SizeClass size = static_cast<Pickup::SizeClass>(0);  ///< class a vacuum needs to break it
  bool broken = false;                                         ///< whether it has been broken

  /// Breaks the object (true) or shows it intact (false).
  virtual void SetBroken(bool isBroken) { broken = isBroken; }

  void Reflect(engine::FieldVisitor& v) override {
    v.Field("size", size);
    v.Field("broken", broken);
  }
};

}  // namespace game
