#pragma once
// The animation module's component types, for the scene loader and the copier.

namespace engine::anim {

/// Registers "Animator" with the component type registry; safe to call more than once.
void RegisterComponents();

}  // namespace engine::anim
