#include "engine/physics/trigger_tracker.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

namespace engine {

namespace {

Collider* ResolveCollider(Handle handle) {
  return dynamic_cast<Collider*>(Object::Resolve(handle));
}

}  // namespace

bool TriggerTracker::Valid(Handle handle, std::uint64_t serial) {
  const Collider* collider = ResolveCollider(handle);
  return collider && collider->physics_ && collider->serial_ == serial;
}

void TriggerTracker::BeginStep() {
  found_.clear();
}

void TriggerTracker::AddOverlap(const Collider& a, const Collider& b) {
  if (&a == &b) return;
  const bool ordered = a.serial_ < b.serial_;
  const Collider& first = ordered ? a : b;
  const Collider& second = ordered ? b : a;
  found_.push_back(Pair{Key{first.serial_, second.serial_}, first.handle(), second.handle()});
}

void TriggerTracker::Kill(Pair& pair) {
  if (pair.state == State::Dead) return;
  pair.state = State::Dead;
  if (Collider* a = ResolveCollider(pair.a); a && a->serial_ == pair.key.a) --a->triggerPairs_;
  if (Collider* b = ResolveCollider(pair.b); b && b->serial_ == pair.key.b) --b->triggerPairs_;
}

void TriggerTracker::Deliver() {
  std::sort(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  found_.erase(
      std::unique(found_.begin(), found_.end(), [](const Pair& x, const Pair& y) { return x.key == y.key; }),
      found_.end());

  // Merge the known pairs with this step's overlaps, both sorted by key.
  merged_.clear();
  std::size_t i = 0, j = 0;
  while (i < pairs_.size() || j < found_.size()) {
    if (i < pairs_.size() && pairs_[i].state == State::Dead) {
      ++i;
      continue;
    }
    if (j == found_.size() || (i < pairs_.size() && pairs_[i].key < found_[j].key)) {
      merged_.push_back(pairs_[i++]);
      merged_.back().state = State::Leaving;
    } else if (i == pairs_.size() || found_[j].key < pairs_[i].key) {
      const Pair& entering = found_[j++];
      Collider* a = ResolveCollider(entering.a);
      Collider* b = ResolveCollider(entering.b);
      if (!a || !b) continue;
      ++a->triggerPairs_;
      ++b->triggerPairs_;
      merged_.push_back(entering);
    } else {
      merged_.push_back(pairs_[i++]);
      ++j;
    }
  }
  pairs_.swap(merged_);

  // Handlers may end pairs (through Remove) but never add or reorder them, so indices hold.
  const std::size_t count = pairs_.size();
  for (std::size_t k = 0; k < count; ++k) {
    if (pairs_[k].state == State::Leaving) Exit(k);
  }
  for (std::size_t k = 0; k < count; ++k) {
    if (pairs_[k].state == State::Entering) Enter(k);
  }
}

void TriggerTracker::Enter(std::size_t index) {
  Pair& pair = pairs_[index];
  if (!Valid(pair.a, pair.key.a) || !Valid(pair.b, pair.key.b)) {
    Kill(pair);
    return;
  }
  pair.state = State::Inside;
  pair.toldA = true;
  Send(pair.a, pair.key.a, pair.b, true);
  // a's handlers may have ended the pair; b then hears nothing of it.
  if (pair.state == State::Inside && Valid(pair.a, pair.key.a) && Valid(pair.b, pair.key.b)) {
    pair.toldB = true;
    Send(pair.b, pair.key.b, pair.a, true);
  }
}

void TriggerTracker::Exit(std::size_t index) {
  Pair& pair = pairs_[index];
  const bool tellA = pair.toldA, tellB = pair.toldB;
  const Handle a = pair.a, b = pair.b;
  const Key key = pair.key;
  Kill(pair);
  if (tellA) Send(a, key.a, b, false);
  if (tellB) Send(b, key.b, a, false);
}

void TriggerTracker::Remove(Collider& collider, bool notify) {
  if (collider.triggerPairs_ <= 0) return;
  const std::uint64_t serial = collider.serial_;
  const Handle self = collider.handle();
  for (std::size_t k = 0; k < pairs_.size(); ++k) {
    Pair& pair = pairs_[k];
    if (pair.state == State::Dead || (pair.key.a != serial && pair.key.b != serial)) continue;
    const bool selfIsA = pair.key.a == serial;
    const Handle other = selfIsA ? pair.b : pair.a;
    const std::uint64_t otherSerial = selfIsA ? pair.key.b : pair.key.a;
    const bool otherWasTold = selfIsA ? pair.toldB : pair.toldA;
    Kill(pair);
    // The leaving side gets nothing; the survivor hears of the exit while the leaver still exists.
    if (notify && otherWasTold) Send(other, otherSerial, self, false);
  }
  // A handler may have freed the collider by now; only touch it through its handle.
  if (Collider* left = ResolveCollider(self); left && left->serial_ == serial) left->triggerPairs_ = 0;
}

void TriggerTracker::Send(Handle receiver, std::uint64_t receiverSerial, Handle other, bool enter) {
  // The receiver's own object first, then the object of the body it belongs to.
  Handle targets[2];
  int targetCount = 0;
  {
    Collider* self = ResolveCollider(receiver);
    if (!self || !self->physics_ || self->serial_ != receiverSerial) return;
    targets[targetCount++] = self->sceneObject().handle();
    if (Rigidbody* body = self->attachedRigidbody(); body && &body->sceneObject() != &self->sceneObject()) {
      targets[targetCount++] = body->sceneObject().handle();
    }
  }
  std::vector<Handle> parts;
  for (int t = 0; t < targetCount; ++t) {
    // The components as they are now: a handler that removes one must not make the next one's
    // index slide past the loop.
    parts.clear();
    if (auto* object = dynamic_cast<SceneObject*>(Object::Resolve(targets[t]))) {
      for (const auto& component : object->components()) parts.push_back(component->handle());
    }
    for (const Handle part : parts) {
      // Any handler may have destroyed, deactivated or unregistered either side: look again.
      auto* object = dynamic_cast<SceneObject*>(Object::Resolve(targets[t]));
      Collider* otherCollider = ResolveCollider(other);
      if (!object || !otherCollider || !Valid(receiver, receiverSerial) || !object->activeInHierarchy()) {
        break;
      }
      auto* component = dynamic_cast<Component*>(Object::Resolve(part));
      if (!component) continue;
      if (enter) {
        component->OnTriggerEnter(*otherCollider);
      } else {
        component->OnTriggerExit(*otherCollider);
      }
    }
  }
}

std::size_t TriggerTracker::activePairCount() const {
  return static_cast<std::size_t>(
      std::count_if(pairs_.begin(), pairs_.end(), [](const Pair& p) { return p.state == State::Inside; }));
}

}  // namespace engine
