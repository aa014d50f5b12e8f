#pragma once
// What the game adds to the engine before the first scene loads.

namespace game {

/// Names the game's layers and registers every engine and game component type, once per process.
void RegisterComponents();

// One registration function per subsystem, each in src/game/<subsystem>/register_<subsystem>.cpp.
void RegisterMatchComponents();
void RegisterSettingsComponents();
void RegisterServicesComponents();
void RegisterAnimComponents();
void RegisterPlayersComponents();
void RegisterAiComponents();
void RegisterWorldComponents();
void RegisterEconomyComponents();
void RegisterUiComponents();

}  // namespace game
