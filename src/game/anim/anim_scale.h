#pragma once
// AnimScale: the shrink-into-the-nozzle tween. It scales its object down to nothing over a
// quarter of a second while moving it to a world position, then destroys the object (Animate)
// or leaves it there at zero scale (AnimateNoDestroy).

#include <glm/vec3.hpp>

#include "game/anim/base_animate.h"

namespace game {

class AnimScale : public BaseAnimate {
 public:
  static constexpr float kDuration = 0.25f;  ///< seconds, a rate of 4

  glm::vec3 startScale{1.0f};  ///< local scale at the start
  glm::vec3 startPos{0.0f};    ///< world position at the start
  glm::vec3 targetPos{0.0f};   ///< world position to reach
  bool dontDestroy = false;    ///< keep the object at the end (invisible, at the target)

  using BaseAnimate::Animate;
  /// Shrinks into `pos`, then destroys the object.
  void Animate(const glm::vec3& pos);
  /// Shrinks into `pos` and leaves the object there at zero scale.
  void AnimateNoDestroy(const glm::vec3& pos);

  void OnAnimBegin() override;
  void OnAnimUpdate(float dt) override;
  void OnAnimFinish() override;
  void Reflect(engine::FieldVisitor& v) override;
};

}  // namespace game
