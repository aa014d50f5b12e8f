/*
 * Resolves the referenced object anew for every event and does nothing when it is gone, as after
 * an earlier DestroyObject.
 */
#include "game/anim/anim_callbacks.h"

#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

engine::SceneObject* AnimCallbacks::Target(const char* operation) {
  engine::SceneObject* target = referenceObject.Get();
  // The flag is not cleared again, so a repeating clip logs one warning per component instead of
  // one per event.
  if (!target && !reportedMissing_) {
    reportedMissing_ = true;
    engine::log::Warn("AnimCallbacks on '{}' has no referenceObject; {} does nothing", name(), operation);
  }
  return target;
}

void AnimCallbacks::DisableObject() {
  if (auto* target = Target("DisableObject")) target->SetActive(false);
}

void AnimCallbacks::EnableObject() {
  if (auto* target = Target("EnableObject")) target->SetActive(true);
}

void AnimCallbacks::DestroyObject() {
  if (auto* target = Target("DestroyObject")) world().Destroy(target);
}

void AnimCallbacks::Reflect(engine::FieldVisitor& v) {
  v.Field("referenceObject", referenceObject);
  // Clip events find these actions by their text, so a renamed string would break existing clips.
  v.Action("DisableObject", [this] { DisableObject(); });
  v.Action("EnableObject", [this] { EnableObject(); });
  v.Action("DestroyObject", [this] { DestroyObject(); });
}

}  // namespace game
