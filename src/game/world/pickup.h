#pragma once
// Pickup: a thing on the map that a vacuum can swallow. For now it carries only the size-class
// ladder that players share; the pickup's own behaviour (value, layer, out-of-world check) is
// the pickups issue's to add.

#include <cstdint>

#include "engine/core/component.h"

namespace game {

class Pickup : public engine::Behaviour {
 public:
  /// The size classes; players use the same numbers and may take a pickup of their own class or
  /// below. There is no 0, and a player's class may grow past MAX.
  enum class SizeClass : std::int32_t {
    TINY = 1,
    SMALL = 2,
    MEDIUM = 3,
    LARGE = 4,
    HUGE = 5,
    MASSIVE = 6,
    SMALL_BUILDING = 7,
    MEDIUM_BUILDING = 8,
    SKYSCRAPER = 9,
    MAX = 10,
  };
};

}  // namespace game
