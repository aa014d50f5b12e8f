#include "game/world/pickup_watch.h"

#include "engine/core/world.h"
#include "game/world/pickup.h"

namespace game {

namespace {
PickupWatch* current = nullptr;  // the watch of the live world; one world runs at a time
// Room for the pickups suction may take for the first time between two frames: 32 per vacuum
// and step, for a round's vacuums over a frame's steps, with room to spare.
constexpr std::size_t kResumeRoom = 1024;
}  // namespace

PickupWatch& PickupWatch::Of(engine::World& world) {
  if (current && &current->world() == &world) return *current;
  engine::SceneObject& holder = world.CreateObject("Pickup Watch");
  world.DontDestroyOnLoad(holder);
  current = &holder.AddComponent<PickupWatch>();
  return *current;
}

void PickupWatch::Awake() {
  resumed_.reserve(kResumeRoom);
}

void PickupWatch::Resume(Pickup& pickup) {
  if (pickup.watched_) return;
  pickup.watched_ = true;
  resumed_.emplace_back(&pickup);
}

void PickupWatch::OnDestroy() {
  if (current == this) current = nullptr;
}

void PickupWatch::Watch(Pickup& pickup) {
  if (pickup.watched_) return;
  pickup.watched_ = true;
  queue_.push_back({engine::Ref<Pickup>(&pickup), world().time().time() + Pickup::kOutsideCheckSeconds});
}

void PickupWatch::Update() {
  const double now = world().time().time();
  for (const engine::Ref<Pickup>& pickup : resumed_) {
    if (pickup) queue_.push_back({pickup, now + Pickup::kOutsideCheckSeconds});
  }
  resumed_.clear();
  constexpr double kSlack = 1e-9;  // clocks are sums of frame times
  // Entries pushed while this runs are due a half second later and wait for a later frame.
  std::size_t due = 0;
  while (due < queue_.size() && queue_[due].due <= now + kSlack) ++due;
  for (std::size_t i = 0; i < due; ++i) {
    Entry entry = std::move(queue_.front());
    queue_.pop_front();
    Pickup* pickup = entry.pickup.Get();
    if (!pickup) continue;  // gone with its map or swallowed
    if (!pickup->isActiveAndEnabled()) {
      queue_.push_back({std::move(entry.pickup), now + Pickup::kOutsideCheckSeconds});
      continue;  // a switched-off pickup's timer stands still, as a routine of it would
    }
    if (pickup->transform().position().y < Pickup::kOutsideHeight) {
      world().Destroy(&pickup->sceneObject());
      continue;
    }
    if (pickup->still()) {
      pickup->watched_ = false;  // checked where the map put it; back when suction takes it
      continue;
    }
    queue_.push_back({std::move(entry.pickup), now + Pickup::kOutsideCheckSeconds});
  }
}

}  // namespace game
