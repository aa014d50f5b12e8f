#pragma once
// Every engine module's component types, registered with the scene loader and the copier.

namespace engine {

/// Registers the component types of every engine module; safe to call more than once.
void RegisterEngineComponents();

}  // namespace engine
