#pragma once
// Animation: the world system that plays every enabled Animator once per frame, in the frame's
// animation slot (systems' LateFrame, after every LateUpdate), so a frame's game code has
// finished setting parameters and calling Play before the animations move, and what the
// animations write is what gets drawn. It also owns the world's clip and controller library.
//
// An Animator adds the system to its world on first enable when the game has not; the game may
// add it itself (world.AddSystem<engine::Animation>()) to fix its place among the systems.

#include <cstddef>
#include <vector>

#include "engine/anim/animation_library.h"
#include "engine/core/object.h"
#include "engine/core/world.h"

namespace engine {

class Animator;

/// Plays the world's Animators each frame and keeps their library.
class Animation final : public WorldSystem {
 public:
  /// The world's animation system, added on first use.
  static Animation& Of(World& world);

  /// Clips and controllers by name, shared by every Animator of this world.
  AnimationLibrary& library() { return library_; }

  /// Plays every Animator that was enabled before this frame's animation slot began, in the
  /// order they were enabled.
  void LateFrame() override;

  /// Animators currently enabled (for tools and benchmarks).
  std::size_t animatorCount() const { return animators_.size() - holes_; }

 private:
  friend class Animator;
  void Add(Animator& animator);
  void Remove(Animator& animator);
  void Compact();

  AnimationLibrary library_;
  std::vector<Handle> animators_;  // a removed Animator leaves a hole until the next compaction
  std::size_t holes_ = 0;
};

}  // namespace engine
