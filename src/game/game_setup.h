#pragma once
// What the game adds to the engine before the first scene loads.

namespace engine {
class PhysicsWorld;
}

namespace game {

/// The game's physics layers, by the numbers its scenes use.
namespace layers {
constexpr int kDefault = 0;
constexpr int kPlayer = 10;
constexpr int kNozzle = 11;  ///< vacuum mouths: they meet only pickups and hose segments
constexpr int kWall = 12;
constexpr int kPickups = 13;
constexpr int kFall = 14;  ///< holes and map edges: they meet only players
constexpr int kHose = 17;
constexpr int kCar = 18;
constexpr int kHoseSegment = 20;  ///< a vacuum's first hose segment: met only by mouths
}  // namespace layers

/// Which of the game's layers touch: mouths and fall volumes meet only what they act on, so a
/// nozzle poking over a hole does not make its vacuum fall, and still triggers cost nothing.
void ConfigurePhysicsLayers(engine::PhysicsWorld& physics);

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
