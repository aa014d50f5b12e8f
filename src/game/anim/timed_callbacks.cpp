/*
 * Runs one wait per enabled period and then up to three actions on a referenced object. OnEnable
 * starts the routine and OnDisable cancels it; the actions look the object up through Target at
 * the moment they run. Reflect also exposes the same actions by name, and called that way they act
 * at once.
 */
#include "game/anim/timed_callbacks.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

engine::SceneObject* TimedCallbacks::Target(const char* operation) {
  engine::SceneObject* target = referenceObject.Get();
  // One flag serves all three operations, so only the first failed lookup is logged, under that
  // operation's name.
  if (!target && !reportedMissing_) {
    reportedMissing_ = true;
    engine::log::Warn("TimedCallbacks on '{}' has no referenceObject; {} does nothing", name(), operation);
  }
  return target;
}

void TimedCallbacks::DisableObject() {
  if (auto* target = Target("DisableObject")) target->SetActive(false);
}

void TimedCallbacks::EnableObject() {
  if (auto* target = Target("EnableObject")) target->SetActive(true);
}

void TimedCallbacks::DestroyObject() {
  if (auto* target = Target("DestroyObject")) world().Destroy(target);
}

void TimedCallbacks::OnEnable() {
  StartCoroutine(WaitThenAct());
}

// A disabled behaviour keeps its routines running in the engine; this one's wait belongs to
// the enabled period that started it.
void TimedCallbacks::OnDisable() {
  StopAllCoroutines();
}

engine::Routine TimedCallbacks::WaitThenAct() {
  co_await engine::WaitRealSeconds{static_cast<double>(time)};
  // The flags are independent, not alternatives: with enable and disable both set, the object is
  // activated first and ends up inactive.
  if (destroy) DestroyObject();
  if (enable) EnableObject();
  if (disable) DisableObject();
}

void TimedCallbacks::Reflect(engine::FieldVisitor& v) {
  v.Field("referenceObject", referenceObject);
  v.Field("time", time);
  v.Field("destroy", destroy);
  v.Field("disable", disable);
  v.Field("enable", enable);
  v.Action("DisableObject", [this] { DisableObject(); });
  v.Action("EnableObject", [this] { EnableObject(); });
  v.Action("DestroyObject", [this] { DestroyObject(); });
}

}  // namespace game
