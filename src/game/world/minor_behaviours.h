#pragma once
// Small scene components of the maps: a drifting platform, a random choice among models, an
// object shown only on some platforms, and two markers without behaviour.

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"

namespace game {

/// Moves its object at constant velocity, set directly rather than through physics.
class MovingPlatform : public engine::Behaviour {
 public:
  glm::vec3 movement{0.0f};  ///< velocity, units per second
  bool paused = false;       ///< stops the motion

  void Reflect(engine::FieldVisitor& v) override;
  void Update() override;
};

/// At creation shows one of `models` chosen at random and hides the others.
class PickModelOnLoad : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::SceneObject>> models;  ///< the alternative models

  void Reflect(engine::FieldVisitor& v) override { v.Field("models", models); }
  void Awake() override;
};

/// Keeps its object only on the platforms it is marked for; this desktop build counts as
/// Android, the platform whose flag it reads.
class DeviceSpecificObject : public engine::Behaviour {
 public:
  bool showOnAndroid = true;  ///< show the object on Android
  bool showOnIos = true;      ///< show the object on iOS

  void Reflect(engine::FieldVisitor& v) override;
  void Start() override;
};

/// A marker without behaviour; falling out of the city is detected on the fall layer instead.
class TriggerDeath : public engine::Behaviour {};

/// A marker without behaviour.
class NewBehaviourScript : public engine::Behaviour {};

}  // namespace game
