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

#include <cstdint>
#include <vector>

#include "engine/core/object.h"

namespace engine {

class Collider;

class TriggerTracker {
 public:
  /// Starts a step: forgets the overlaps reported for the last one.
  void BeginStep();
  /// Reports that two colliders overlap in this step (any order, duplicates allowed).
  void AddOverlap(const Collider& a, const Collider& b);
  /// Compares this step's overlaps with the last ones and delivers exits, then entries.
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

  static bool Valid(Handle handle, std::uint64_t serial);
  void Kill(Pair& pair);
  void Enter(std::size_t index);
  void Exit(std::size_t index);
  static void Send(Handle receiver, std::uint64_t receiverSerial, Handle other, bool enter);

  std::vector<Pair> found_;  // this step's overlaps
  std::vector<Pair> pairs_;  // known pairs, in key order
  std::vector<Pair> merged_;
};

}  // namespace engine
