#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
//   Routine Blink() {
//     while (true) {
//       light.SetActive(!light.activeSelf());
//       co_await WaitSeconds{0.5};    // game time: frozen while the time scale is 0
//     }
//   }
//   StartCoroutine(Blink());
//
// Waits: NextFrame (resume at the next frame's routine step), WaitSeconds (game time),
// WaitRealSeconds (real time), WaitUntil (a predicate checked each frame), and another Routine
// (runs it to its end first). Routines resume after Update and before LateUpdate.
//
// Beware with g++ 12: temporaries made inside a co_await expression are destroyed twice. The
// waits above are safe (they give up what they hold before that happens), but a WaitUntil
// predicate must capture only references, pointers, Refs and plain values: a lambda that
// captures a std::shared_ptr, a std::string or a container by value corrupts the heap.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/object.h"

namespace engine {

struct NextFrame {};
struct WaitSeconds {
  double seconds;
};
struct WaitRealSeconds {
  double seconds;
};
struct WaitUntil {
  std::function<bool()> predicate;
};

class RoutineRunner;
struct RoutineState;

/// Names a started routine, for StopCoroutine. A default handle names none.
struct RoutineHandle {
  std::uint64_t id = 0;
  friend bool operator==(const RoutineHandle&, const RoutineHandle&) = default;
};

struct RoutinePromise;

class [[nodiscard]] Routine {
 public:
  using promise_type = RoutinePromise;
  using Handle = std::coroutine_handle<RoutinePromise>;

  enum class WaitKind { None, NextFrame, GameTime, RealTime, Predicate, Child };

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  ~Routine();

 private:
  friend class RoutineRunner;
  friend struct RoutinePromise;
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

/// The coroutine state of a Routine: which wait it is in and which routine awaits it.
struct RoutinePromise {
  using Handle = Routine::Handle;
  using WaitKind = Routine::WaitKind;

  RoutineState* state = nullptr;  // the top-level entry this frame runs under
  Handle parent;                  // the routine awaiting this one, if any
  WaitKind wait = WaitKind::None;
  double until = 0.0;       // time to resume at, for GameTime and RealTime
  std::uint64_t frame = 0;  // frame of the suspension
  std::function<bool()> predicate;

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception();

  struct WaitAwaiter {
    bool await_ready() noexcept { return false; }
    void await_suspend(Handle) noexcept {}
    void await_resume() noexcept {}
  };
  WaitAwaiter await_transform(NextFrame);
  WaitAwaiter await_transform(WaitSeconds wait);
  WaitAwaiter await_transform(WaitRealSeconds wait);
  WaitAwaiter await_transform(WaitUntil wait);

  struct ChildAwaiter {
    Routine child;
    bool await_ready() noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle self) noexcept;
    void await_resume() noexcept {}
  };
  ChildAwaiter await_transform(Routine&& child) { return ChildAwaiter{std::move(child)}; }
};

/// Runs every live routine of a world once per frame, in the order they were started.
class RoutineRunner {
 public:
  /// `frame`, `gameTime` and `realTime` are read at each wait and each step.
  RoutineRunner(const std::uint64_t& frame, const double& gameTime, const double& realTime);
  ~RoutineRunner();
  RoutineRunner(const RoutineRunner&) = delete;
  RoutineRunner& operator=(const RoutineRunner&) = delete;

  /// Adopts a routine for `owner` (a component handle) and runs it up to its first wait.
  RoutineHandle Start(Handle owner, Routine routine);
  /// Stops one routine; a routine may stop itself (it ends at its current wait).
  void Stop(RoutineHandle handle);
  /// Stops every routine of an owner.
  void StopAllOf(Handle owner);
  /// Resumes every routine whose wait is over; routines whose owner is gone are dropped.
  void Step();

  std::size_t Count() const;  ///< live routines
  bool IsRunning(RoutineHandle handle) const;

 private:
  friend struct RoutinePromise;
  void Resume(RoutineState& state);
  bool IsDue(const RoutinePromise& promise) const;
  void Sweep();

  const std::uint64_t& frame_;
  const double& gameTime_;
  const double& realTime_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::uint64_t nextId_ = 1;
  int walking_ = 0;
};

struct RoutineState {
  RoutineRunner* runner = nullptr;
  Handle owner;
  std::uint64_t id = 0;
  Routine::Handle top;
  Routine::Handle current;  // the innermost routine being awaited
  bool running = false;
  bool stopped = false;
};

}  // namespace engine
