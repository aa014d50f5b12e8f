#pragma once
// PickupWatch: the out-of-world check of every pickup, in one place. Each pickup is looked at
// every half second of game time from its start, as if it ran its own timer, but the watch
// keeps them in one queue ordered by when they are due, so a frame touches only the pickups
// due in it and a map of thousands costs no more per frame than a map of hundreds.

#include <deque>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Pickup;

class PickupWatch final : public engine::Behaviour {
 public:
  /// The watch of `world`, made on first use on a root that survives scene loads.
  static PickupWatch& Of(engine::World& world);
  /// Checks `pickup` every kOutsideCheckSeconds of game time from now on, until it is gone.
  void Watch(Pickup& pickup);

  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    engine::Ref<Pickup> pickup;
    double due;
  };
  std::deque<Entry> queue_;  // every interval is the same, so pushing at the back keeps it ordered
};

}  // namespace game
