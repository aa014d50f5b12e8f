#pragma once
// TriggerTracker: turns each step's trigger overlaps into OnTriggerEnter/OnTriggerExit calls.
//
// A pair is announced once on entry and once on exit. Calls go to every component of both
// colliders' objects, and of the body's object when a collider sits on a child of a body. Events
// of a step are delivered exits first, then entries, each in the order of the colliders'
// registration serials, so the same scene gives the same sequence. Handlers may destroy objects,
// deactivate them or change layers: every step of the delivery re-resolves handles.
// When a collider leaves physics (disabled, deactivated, destroyed) the other side of each of its
// announced pairs gets its exit at once; the leaving side gets no call.
//
// Only pairs that were looked at change: the physics world reports the pairs whose simulation
// pair it examined (or lost), so still pairs cost nothing and keep their state. Delivery works
// on what changed; nothing is allocated once the lists have grown to the scene's size.

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider;

class TriggerTracker {
 public:
  /// Reports that the overlap of two colliders (any order) was looked at: unless AddOverlap names
  /// them too before the next Deliver, an announced pair of them ends.
  void Examined(const Collider& a, const Collider& b);
  /// Reports that two colliders overlap (any order, duplicates allowed).
  void AddOverlap(const Collider& a, const Collider& b);
  /// Turns the reports since the last call into exits, then entries, and delivers them. Reports
  /// made by handlers count for the next call.
  void Deliver();
  /// The collider leaves physics: its pairs end now and the other sides get their exits.
  /// With `notify` false the pairs end silently (the collider is being freed).
  void Remove(Collider& collider, bool notify = true);

  /// Pairs currently inside each other (announced and not yet exited).
  std::size_t activePairCount() const;

 private:
  enum class State : std::uint8_t { Entering, Inside, Leaving, Dead };
  struct Key {
    std::uint64_t a = 0, b = 0;  // registration serials, a < b
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Pair {
    Key key;
    Handle a, b;  // the colliders, in key order
    State state = State::Entering;
    bool toldA = false;  // a's side heard the entry, so it is owed the exit
    bool toldB = false;
  };

  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  static Key KeyOf(const Collider& a, const Collider& b);
  static bool Valid(Handle handle, std::uint64_t serial);
  std::size_t Find(const Key& key) const;
  void Kill(Pair& pair);
  void Enter(std::size_t index);
  void Exit(std::size_t index);
  void Send(Handle receiver, std::uint64_t receiverSerial, Handle other, bool enter);

  std::vector<Key> examined_;  // reports for the next delivery
  std::vector<Pair> found_;
  std::vector<Key> examining_;  // the reports being delivered
  std::vector<Pair> finding_;
  std::vector<Pair> pairs_;  // known pairs, in key order: Inside, or Dead until swept
  std::vector<Pair> merged_;
  std::vector<Pair> entering_;
  std::vector<Key> leaving_;
  std::vector<std::size_t> exits_, entries_;  // indices into pairs_ for this delivery
  std::vector<std::vector<Handle>> parts_;    // per nesting depth of Send
  std::size_t sendDepth_ = 0;
  bool hasDead_ = false;
};

}  // namespace engine
