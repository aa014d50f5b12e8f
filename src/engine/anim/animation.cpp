/*
 * Keeps handles in the order animators were enabled, steps each live one per frame, and closes the
 * gaps after the pass. Each animator stores its own index in slot_, so removal blanks one entry
 * without a search, and no entry moves while a pass is running.
 */
#include "engine/anim/animation.h"

#include "engine/anim/animator.h"

namespace engine {

Animation& Animation::Of(World& world) {
  if (auto* system = world.GetSystem<Animation>()) return *system;
  return world.AddSystem<Animation>();
}

void Animation::Add(Animator& animator) {
  if (animator.slot_ >= 0) return;
  animator.slot_ = static_cast<int>(animators_.size());
  animators_.push_back(animator.handle());
}

void Animation::Remove(Animator& animator) {
  if (animator.slot_ < 0) return;
  animators_[static_cast<std::size_t>(animator.slot_)] = Handle{};
  ++holes_;
  animator.slot_ = -1;
}

void Animation::LateFrame() {
  // Animators enabled by this frame's events join at the end and move from the next frame on.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    // Read by index and copied, since a step may enable another animator and make the vector
    // reallocate.
    const Handle handle = animators_[i];
    if (handle.IsNone()) continue;
    auto* animator = static_cast<Animator*>(Object::Resolve(handle));
    if (!animator) {
      animators_[i] = Handle{};
      ++holes_;
      continue;
    }
    animator->Step();
  }
  if (holes_ > 0) Compact();
}

void Animation::Compact() {
  std::size_t kept = 0;
  for (const Handle handle : animators_) {
    if (handle.IsNone()) continue;
    auto* animator = static_cast<Animator*>(Object::Resolve(handle));
    if (!animator) continue;
    // The slot must follow the handle, or a later Remove would blank some other animator's entry.
    animator->slot_ = static_cast<int>(kept);
    animators_[kept++] = handle;
  }
  animators_.resize(kept);
  holes_ = 0;
}

}  // namespace engine
