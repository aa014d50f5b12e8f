#include "game/anim/base_animate.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/world.h"

namespace game {

void BaseAnimate::Animate(float _time, float _delay, AnimCallback _callback) {
  Animate(_time, _delay, AnimProcess{}, std::move(_callback));
}

void BaseAnimate::Animate(float _time, float _delay, AnimProcess process, AnimCallback _callback) {
  // A zero (or negative) duration is an instant tween: progress 1 at its first frame. 1 / 0
  // would give infinity, and infinity times an elapsed time of 0 is NaN, which never ends.
  m_time = _time > 0.0f ? 1.0f / _time : std::numeric_limits<float>::infinity();
  m_callback = std::move(_callback);
  m_process = std::move(process);
  finished = false;
  m_startTime = world().time().time() + static_cast<double>(_delay);
  OnAnimBegin();
}

void BaseAnimate::Update() {
  if (finished) return;
  const double now = world().time().time();
  if (m_startTime > now) return;
  const double elapsed = now - m_startTime;
  const float dt = std::isinf(m_time) ? 1.0f : static_cast<float>(std::clamp(elapsed * m_time, 0.0, 1.0));

  // A callback may destroy this component or its object at once; the handle notices, and the
  // callbacks run from local copies so that they never outlive themselves mid-call.
  const engine::Ref<BaseAnimate> self(this);
  OnAnimUpdate(dt);
  if (!self) return;
  if (AnimProcess process = m_process) {
    process(dt);
    if (!self) return;
  }
  if (dt != 1.0f) return;

  finished = true;
  OnAnimFinish();
  if (!self) return;
  if (AnimCallback callback = std::move(m_callback)) {
    m_callback = nullptr;
    callback();
    if (!self) return;
  }
  world().Destroy(this);
}

void BaseAnimate::Reflect(engine::FieldVisitor& v) {
  v.Field("m_time", m_time);
  v.Field("m_startTime", m_startTime);
  v.Field("finished", finished);
}

}  // namespace game
