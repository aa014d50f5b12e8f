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

TriggerTracker::Key TriggerTracker::KeyOf(const Collider& a, const Collider& b) {
  return a.serial_ < b.serial_ ? Key{a.serial_, b.serial_} : Key{b.serial_, a.serial_};
}

bool TriggerTracker::Valid(Handle handle, std::uint64_t serial) {
  const Collider* collider = ResolveCollider(handle);
  return collider && collider->physics_ && collider->serial_ == serial;
}

void TriggerTracker::Examined(const Collider& a, const Collider& b) {
  if (&a != &b) examined_.push_back(KeyOf(a, b));
}

void TriggerTracker::AddOverlap(const Collider& a, const Collider& b) {
  if (&a == &b) return;
  const bool ordered = a.serial_ < b.serial_;
  const Collider& first = ordered ? a : b;
  const Collider& second = ordered ? b : a;
  found_.push_back(Pair{Key{first.serial_, second.serial_}, first.handle(), second.handle()});
}

std::size_t TriggerTracker::Find(const Key& key) const {
  const auto it = std::lower_bound(pairs_.begin(), pairs_.end(), key,
                                   [](const Pair& p, const Key& k) { return p.key < k; });
  return it != pairs_.end() && it->key == key ? static_cast<std::size_t>(it - pairs_.begin()) : kNone;
}

void TriggerTracker::Kill(Pair& pair) {
  if (pair.state == State::Dead) return;
  pair.state = State::Dead;
  hasDead_ = true;
  if (Collider* a = ResolveCollider(pair.a); a && a->serial_ == pair.key.a) --a->triggerPairs_;
  if (Collider* b = ResolveCollider(pair.b); b && b->serial_ == pair.key.b) --b->triggerPairs_;
}

void TriggerTracker::Deliver() {
  // Handlers may report again (a layer change re-pairs a collider): that counts for next time.
  examining_.swap(examined_);
  examined_.clear();
  finding_.swap(found_);
  found_.clear();
  const auto byKey = [](const Pair& x, const Pair& y) { return x.key < y.key; };
  const auto sameKey = [](const Pair& x, const Pair& y) { return x.key == y.key; };
  std::sort(finding_.begin(), finding_.end(), byKey);
  finding_.erase(std::unique(finding_.begin(), finding_.end(), sameKey), finding_.end());
  std::sort(examining_.begin(), examining_.end());
  examining_.erase(std::unique(examining_.begin(), examining_.end()), examining_.end());

  // New pairs: found and not known.
  entering_.clear();
  for (const Pair& found : finding_) {
    const std::size_t known = Find(found.key);
    if (known != kNone && pairs_[known].state != State::Dead) continue;
    if (!Valid(found.a, found.key.a) || !Valid(found.b, found.key.b)) continue;
    Collider* a = ResolveCollider(found.a);
    Collider* b = ResolveCollider(found.b);
    ++a->triggerPairs_;
    ++b->triggerPairs_;
    entering_.push_back(found);
  }
  // Ended pairs: known, looked at, and not found.
  leaving_.clear();
  for (const Key& key : examining_) {
    const auto it = std::lower_bound(finding_.begin(), finding_.end(), key,
                                     [](const Pair& p, const Key& k) { return p.key < k; });
    if (it != finding_.end() && it->key == key) continue;
    const std::size_t known = Find(key);
    if (known != kNone && pairs_[known].state == State::Inside) leaving_.push_back(key);
  }

  // Sweep the dead and merge the new ones in, both in key order.
  if (!entering_.empty() || hasDead_) {
    merged_.clear();
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < entering_.size()) {
      if (i < pairs_.size() && pairs_[i].state == State::Dead) {
        ++i;
      } else if (j == entering_.size() || (i < pairs_.size() && pairs_[i].key < entering_[j].key)) {
        merged_.push_back(pairs_[i++]);
      } else {
        merged_.push_back(entering_[j++]);
      }
    }
    pairs_.swap(merged_);
    hasDead_ = false;
  }
  exits_.clear();
  for (const Key& key : leaving_) {
    const std::size_t index = Find(key);
    pairs_[index].state = State::Leaving;
    exits_.push_back(index);
  }
  entries_.clear();
  for (const Pair& pair : entering_) entries_.push_back(Find(pair.key));

  // Handlers may end pairs (through Remove) but never add or reorder them, so indices hold.
  for (const std::size_t index : exits_) {
    if (pairs_[index].state == State::Leaving) Exit(index);
  }
  for (const std::size_t index : entries_) {
    if (pairs_[index].state == State::Entering) Enter(index);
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
  // A handler may end a pair of another collider, which sends again: each depth has its own list.
  const std::size_t depth = sendDepth_++;
  if (parts_.size() <= depth) parts_.emplace_back();
  struct Unwind {
    std::size_t& depth;
    ~Unwind() { --depth; }
  } unwind{sendDepth_};
  for (int t = 0; t < targetCount; ++t) {
    // The components as they are now: a handler that removes one must not make the next one's
    // index slide past the loop.
    parts_[depth].clear();
    if (auto* object = dynamic_cast<SceneObject*>(Object::Resolve(targets[t]))) {
      for (const auto& component : object->components()) parts_[depth].push_back(component->handle());
    }
    for (std::size_t p = 0; p < parts_[depth].size(); ++p) {
      const Handle part = parts_[depth][p];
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
