/*
 * Runs three independent map behaviours: a drift applied on each update, a single random pick
 * among models, and a single check that may switch its own object off.
 */
#include "game/world/minor_behaviours.h"

#include "engine/core/world.h"

namespace game {

void MovingPlatform::Reflect(engine::FieldVisitor& v) {
  v.Field("movement", movement);
  v.Field("paused", paused);
}

void MovingPlatform::Update() {
  if (paused) return;
  transform().SetPosition(transform().position() + movement * static_cast<float>(world().time().deltaTime()));
}

void PickModelOnLoad::Awake() {
  std::vector<engine::SceneObject*> live;
  for (const engine::Ref<engine::SceneObject>& model : models) {
    if (!model) continue;
    // Every live model is hidden before the draw, so exactly the picked one ends up switched on,
    // whatever the scene had set.
    model->SetActive(false);
    live.push_back(model.Get());
  }
  if (live.empty()) return;  // nothing to show
  live[static_cast<std::size_t>(world().random().Range(0, static_cast<int>(live.size())))]->SetActive(true);
}

void DeviceSpecificObject::Reflect(engine::FieldVisitor& v) {
  v.Field("showOnAndroid", showOnAndroid);
  v.Field("showOnIos", showOnIos);
}

void DeviceSpecificObject::Start() {
  if (!showOnAndroid) sceneObject().SetActive(false);
}

}  // namespace game
