/*
 * Supplies the start, step and end hooks that BaseAnimate calls while it runs the tween.
 */
#include "game/anim/anim_scale.h"

#include <glm/common.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace game {

void AnimScale::Animate(const glm::vec3& pos) {
  // Must be set before the base call, which runs OnAnimBegin at once.
  targetPos = pos;
  BaseAnimate::Animate(kDuration, 0.0f, AnimCallback{});
}

void AnimScale::AnimateNoDestroy(const glm::vec3& pos) {
  dontDestroy = true;
  Animate(pos);
}

void AnimScale::OnAnimBegin() {
  startScale = transform().localScale();
  startPos = transform().position();
}

void AnimScale::OnAnimUpdate(float dt) {
  // `dt` is progress from 0 to 1, not seconds: 0.25 leaves three quarters of the scale.
  transform().SetLocalScale(startScale * (1.0f - dt));
  transform().SetPosition(glm::mix(startPos, targetPos, dt));
}

void AnimScale::OnAnimFinish() {
  world().Destroy(this);
  if (!dontDestroy) world().Destroy(&sceneObject());
}

void AnimScale::Reflect(engine::FieldVisitor& v) {
  BaseAnimate::Reflect(v);
  v.Field("startScale", startScale);
  v.Field("startPos", startPos);
  v.Field("targetPos", targetPos);
  v.Field("dontDestroy", dontDestroy);
}

}  // namespace game
