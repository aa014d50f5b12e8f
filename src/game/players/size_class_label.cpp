/*
 * Polls the setting, the size class and the camera after each frame's updates. A change of setting
 * switches the graphics on or off; while they are on, the text follows the player's class and the
 * badge is moved and turned towards the camera.
 */
#include "game/players/size_class_label.h"

#include <cmath>
#include <string>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/storage/player_prefs.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/players/base_player.h"
#include "game/ui/comfort_settings.h"

namespace game {

void SizeClassLabel::Reflect(engine::FieldVisitor& v) {
  v.Field("radius", radius);
  v.Field("number", number);
  v.Field("backing", backing);
}

void SizeClassLabel::Start() {
  player_ = sceneObject().GetComponentInParent<BasePlayer>();
}

void SizeClassLabel::LateUpdate() {
  // Comparing the change counter avoids reading the stored preference every frame.
  if (seenChanges_ != ComfortSettings::changes()) {
    seenChanges_ = ComfortSettings::changes();
    Show(ComfortSettings::showSizeClass(engine::PlayerPrefs(world())));
  }
  if (!visible_) return;
  const int sizeClass = player_ ? static_cast<int>(player_->sizeClass) : 0;
  // The text is rebuilt only when the class changes. A class that changed while the badge was
  // hidden is caught up here in the frame it shows again.
  if (number && sizeClass != shownClass_) {
    shownClass_ = sizeClass;
    number->text = std::to_string(sizeClass);
  }
  FaceCamera();
}

void SizeClassLabel::Show(bool on) {
  visible_ = on;
  if (number) number->SetEnabled(on);
  if (backing) backing->SetEnabled(on);
}

void SizeClassLabel::FaceCamera() {
  engine::Camera* camera = engine::Camera::main(world());
  engine::SceneObject* ring = sceneObject().parent();
  auto* rect = sceneObject().GetComponent<engine::RectTransform>();
  if (!camera || !ring || !rect) return;
  // The camera's direction in the ring's own plane (its x and y; z is the ring's normal).
  const glm::vec3 toCamera = camera->transform().position() - ring->transform().position();
  // The inverse rotation takes the world vector into the ring's axes, so the ring's heading
  // cancels out.
  const glm::vec3 local = glm::inverse(ring->transform().rotation()) * toCamera;
  glm::vec2 toward(local.x, local.y);
  const float length = glm::length(toward);
  // The length check also prevents a division by zero.
  toward = length > 1e-4f ? toward / length : glm::vec2(0.0f, -1.0f);  // from straight above: the near edge
  rect->anchoredPosition = toward * radius;
  // The number's up points away from the camera, so it reads upright from there.
  const float angle = std::atan2(toward.x, -toward.y);
  transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
}

}  // namespace game
