#pragma once
// CInvoker: the delayed-call scheduler. Runs parameterless callbacks once a delay has passed on
// the real (unscaled) clock, so delayed calls keep firing while the game is paused. One per
// process: made on first use on an object "_TavrelinInvoker" that survives scene loads.
//
// Timing rules:
// - A call scheduled during the app's first frame is due `delay` seconds after app start;
//   later calls are due `delay` seconds after the current real time.
// - New calls wait in a pending list until the scheduler's next frame step, so a delay of 0
//   means "at the next frame step", also when a callback schedules it.
// - Each step runs every due entry in arrival order; entries not yet due are passed over, so a
//   later entry with a shorter delay can run first.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace game {

/// A callback that takes nothing and returns nothing.
using Invokable = std::function<void()>;

class CInvoker final : public engine::Behaviour {
 public:
  /// One scheduled call.
  struct InvokableItem {
    Invokable func;              ///< what to run; empty once cancelled or run
    double executeAtTime = 0.0;  ///< due time, real seconds since app start
    std::string id;              ///< the caller's tag for cancelling; "" when none
    std::uint64_t serial = 0;    ///< tells entries apart (callbacks cannot be compared)
  };

  /// The scheduler of the current world, made on first use.
  static CInvoker* Instance();
  /// Runs `func` once, `delay` real seconds from now (see the timing rules above).
  static void InvokeDelayed(Invokable func, float delay, std::string id = "");
  /// Cancels the earliest live scheduled call tagged `id`; true when one was. A call made since
  /// the last frame step is still pending: it is not found and runs.
  static bool CancelInvoke(std::string_view id);
  /// Real seconds between the scheduler's last two frame steps.
  static float RealDeltaTime();

  double fRealTimeLastFrame = 0.0;                       ///< real time at the previous frame step
  double fRealDeltaTime = 0.0;                           ///< real seconds between the last two frame steps
  std::vector<InvokableItem> invokeList;                 ///< scheduled entries, in arrival order
  std::vector<InvokableItem> invokeListPendingAddition;  ///< entries scheduled since the last step
  std::vector<std::uint64_t> invokeListExecuted;         ///< serials of the entries run in this step

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

 private:
  /// The due time of a call made now with `delay`.
  double DueTime(double delay) const;
  double Now() const;

  static engine::Ref<CInvoker> _instance;
  std::uint64_t nextSerial_ = 1;
};

}  // namespace game
