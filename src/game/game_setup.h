#pragma once
// What the game adds to the engine before the first scene loads.

namespace game {

/// Registers every engine and game component type with the loader, once per process.
void RegisterComponents();

}  // namespace game
