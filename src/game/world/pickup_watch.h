#pragma once
// PickupWatch: the out-of-world check of every pickup, in one place. Each pickup is looked at
// every half second of game time from its start, as if it ran its own timer, but the watch
// keeps them in one queue ordered by when they are due, so a frame touches only the pickups
// due in it. A still pickup (held kinematic until suction takes it) cannot fall: checked once
// where its map put it, it leaves the queue and comes back when suction first takes it, so a map of thousands of
// waiting things costs no more per frame than a map of hundreds.

#include <deque>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

class Pickup;

class PickupWatch final : public engine::Behaviour {
 public:
  /// The watch of `world`, made on first use on a root that survives scene loads.
  static PickupWatch& Of(engine::World& world);
  /// Checks `pickup` every kOutsideCheckSeconds of game time from now on, until it is gone or
  /// found still; a pickup already watched stays on its own schedule.
  void Watch(Pickup& pickup);

  /// A still pickup that suction has just taken joins the checks again at the next frame. Called
  /// from the physics step, so it only writes into room set aside beforehand.
  void Resume(Pickup& pickup);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Entry {
    engine::Ref<Pickup> pickup;
    double due;
  };
  std::deque<Entry> queue_;  // every interval is the same, so pushing at the back keeps it ordered
  std::vector<engine::Ref<Pickup>> resumed_;  // taken by suction since the last frame
};

}  // namespace game
