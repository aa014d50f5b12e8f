#pragma once
// TimedCallbacks: each time it is enabled, waits `time` seconds of real time (it keeps
// counting while the game is paused) and then destroys, activates and/or deactivates
// `referenceObject`, in that order. Disabling it stops the wait; enabling it again waits the
// full time afresh.

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
class SceneObject;
}

namespace game {

class TimedCallbacks : public engine::Behaviour {
 public:
  engine::Ref<engine::SceneObject> referenceObject;  ///< the object acted on
  float time = 0.0f;                                 ///< real seconds to wait after each enable
  bool destroy = false;                              ///< destroy referenceObject when the time is up
  bool disable = false;                              ///< deactivate it when the time is up
  bool enable = false;                               ///< activate it when the time is up

  void DisableObject();
  void EnableObject();
  void DestroyObject();

  void OnEnable() override;
  void OnDisable() override;
  void Reflect(engine::FieldVisitor& v) override;

 private:
  engine::Routine WaitThenAct();
  engine::SceneObject* Target(const char* operation);
  bool reportedMissing_ = false;
};

}  // namespace game
