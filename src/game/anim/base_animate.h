#pragma once
// BaseAnimate: one running tween, a component attached to the object it animates. The caller
// adds a fresh one, starts it at once and forgets it; it reports its progress (0 to 1) every
// frame of game time and removes itself when it ends. Several may run on one object at once.
// Game time: a paused game (time scale 0) holds every tween where it is.

#include <functional>

#include "engine/core/component.h"

namespace game {

/// Called once when a tween ends.
using AnimCallback = std::function<void()>;
/// Called every frame with the progress, from 0 to 1.
using AnimProcess = std::function<void(float)>;

class BaseAnimate : public engine::Behaviour {
 public:
  float m_time = 1.0f;       ///< the rate: 1 / duration in seconds
  double m_startTime = 0.0;  ///< game time the tween starts at (call time plus delay)
  AnimCallback m_callback;   ///< called once at the end; may be empty
  AnimProcess m_process;     ///< called every frame with the progress; may be empty
  bool finished = true;      ///< a fresh component idles until it is started

  /// Starts the tween: `_time` seconds long after a delay of `_delay` seconds; OnAnimBegin runs
  /// at once, not after the delay.
  void Animate(float _time, float _delay, AnimCallback _callback);
  void Animate(float _time, float _delay, AnimProcess process, AnimCallback _callback);

  /// Hooks for tweens built on this one; the base does nothing in them.
  virtual void OnAnimBegin() {}
  virtual void OnAnimUpdate(float /*dt*/) {}
  virtual void OnAnimFinish() {}

  void Update() override;
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
