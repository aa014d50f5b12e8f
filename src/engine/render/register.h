#pragma once
// The render module's component types, for scene loading and copying.

namespace engine::render {

/// Registers Camera, MeshRenderer, Light, LineRenderer, ParticleSystem and ImageEffect; safe to call twice.
void RegisterComponents();

}  // namespace engine::render
