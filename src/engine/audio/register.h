#pragma once
// The audio module's component types, for scene loading and copying.

namespace engine::audio {

/// Registers AudioSource; safe to call twice.
void RegisterComponents();

}  // namespace engine::audio
