#include "engine/core/routine.h"

#include <algorithm>
#include <utility>

#include "engine/core/log.h"

namespace engine {

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = std::exchange(other.handle_, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> RoutinePromise::FinalAwaiter::await_suspend(Handle self) noexcept {
  RoutinePromise& promise = self.promise();
  if (promise.parent && !(promise.state && promise.state->stopped)) {
    // A finished child hands control straight back to the routine awaiting it.
    if (promise.state) promise.state->current = promise.parent;
    return promise.parent;
  }
  return std::noop_coroutine();
}

void RoutinePromise::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& error) {
    log::Error("A timed routine failed and was stopped: {}", error.what());
  } catch (...) {
    log::Error("A timed routine failed with an unknown error and was stopped");
  }
  if (state) state->stopped = true;
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(NextFrame) {
  wait = WaitKind::NextFrame;
  frame = state->runner->frame_;
  return {};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitSeconds w) {
  wait = WaitKind::GameTime;
  until = state->runner->gameTime_ + w.seconds;
  frame = state->runner->frame_;
  return {};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitRealSeconds w) {
  wait = WaitKind::RealTime;
  until = state->runner->realTime_ + w.seconds;
  frame = state->runner->frame_;
  return {};
}

RoutinePromise::WaitAwaiter RoutinePromise::await_transform(WaitUntil w) {
  wait = WaitKind::Predicate;
  predicate = std::move(w.predicate);
  frame = state->runner->frame_;
  return {};
}

std::coroutine_handle<> RoutinePromise::ChildAwaiter::await_suspend(Handle self) noexcept {
  RoutinePromise& parentPromise = self.promise();
  // A routine stopped since it last resumed ends at this wait: the child never starts.
  if (parentPromise.state->stopped) return std::noop_coroutine();
  RoutinePromise& childPromise = child.handle_.promise();
  parentPromise.wait = WaitKind::Child;
  childPromise.parent = self;
  childPromise.state = parentPromise.state;
  parentPromise.state->current = child.handle_;
  return child.handle_;  // the child runs at once, up to its first wait
}

RoutineRunner::RoutineRunner(const std::uint64_t& frame, const double& gameTime, const double& realTime)
    : frame_(frame), gameTime_(gameTime), realTime_(realTime) {}

RoutineRunner::~RoutineRunner() {
  for (auto& state : routines_) state->top.destroy();
}

RoutineHandle RoutineRunner::Start(Handle owner, Routine routine) {
  if (!routine.handle_) return {};
  auto state = std::make_unique<RoutineState>();
  state->runner = this;
  state->owner = owner;
  state->id = nextId_++;
  state->top = std::exchange(routine.handle_, {});
  state->current = state->top;
  state->top.promise().state = state.get();
  RoutineState& ref = *state;
  routines_.push_back(std::move(state));
  Resume(ref);
  RoutineHandle handle{ref.id};
  if (walking_ == 0) Sweep();
  return handle;
}

void RoutineRunner::Stop(RoutineHandle handle) {
  for (auto& state : routines_) {
    if (state && state->id == handle.id) state->stopped = true;
  }
  if (walking_ == 0) Sweep();
}

void RoutineRunner::StopAllOf(Handle owner) {
  // Outside a walk nothing waits to be swept, so only a call that stopped something sweeps
  // (a teardown calls this for every object and component it frees).
  bool stoppedAny = false;
  for (auto& state : routines_) {
    if (state && state->owner == owner && !state->stopped) {
      state->stopped = true;
      stoppedAny = true;
    }
  }
  if (stoppedAny && walking_ == 0) Sweep();
}

namespace {
// Clocks are sums of frame times; a wait due "now" must not slip a frame on rounding.
constexpr double kTimeSlack = 1e-9;
}  // namespace

bool RoutineRunner::IsDue(const RoutinePromise& promise) const {
  switch (promise.wait) {
    case Routine::WaitKind::None:
      return true;
    case Routine::WaitKind::NextFrame:
      return frame_ > promise.frame;
    case Routine::WaitKind::GameTime:
      return frame_ > promise.frame && gameTime_ >= promise.until - kTimeSlack;
    case Routine::WaitKind::RealTime:
      return frame_ > promise.frame && realTime_ >= promise.until - kTimeSlack;
    case Routine::WaitKind::Predicate:
      return frame_ > promise.frame && promise.predicate();
    case Routine::WaitKind::Child:
      return false;  // the child's own wait decides
  }
  return false;
}

void RoutineRunner::Resume(RoutineState& state) {
  state.running = true;
  ++walking_;
  state.current.resume();
  --walking_;
  state.running = false;
}

void RoutineRunner::Step() {
  ++walking_;
  // Routines started during this walk wait at least for the next frame.
  const std::size_t count = routines_.size();
  for (std::size_t i = 0; i < count; ++i) {
    RoutineState* state = routines_[i].get();
    if (!state || state->stopped || state->top.done()) continue;
    if (Object::Resolve(state->owner) == nullptr) {
      state->stopped = true;
      continue;
    }
    if (IsDue(state->current.promise())) Resume(*state);
  }
  --walking_;
  Sweep();
}

void RoutineRunner::Sweep() {
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& state) {
    if (state->running) return false;
    if (!state->stopped && !state->top.done()) return false;
    state->top.destroy();  // destroys any awaited child frames with it
    return true;
  });
}

std::size_t RoutineRunner::Count() const {
  return static_cast<std::size_t>(std::count_if(routines_.begin(), routines_.end(),
                                                [](const auto& s) { return !s->stopped && !s->top.done(); }));
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
  return std::any_of(routines_.begin(), routines_.end(),
                     [&](const auto& s) { return s->id == handle.id && !s->stopped && !s->top.done(); });
}

}  // namespace engine
