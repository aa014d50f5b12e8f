#include "engine/core/component_types.h"
#include "game/anim/anim_callbacks.h"
#include "game/anim/anim_scale.h"
#include "game/anim/base_animate.h"
#include "game/anim/preserve_animator_on_disable.h"
#include "game/anim/timed_callbacks.h"
#include "game/game_setup.h"

namespace game {

// Every component type of this subsystem, registered with the scene loader and the copier.
void RegisterAnimComponents() {
  auto& types = engine::ComponentTypes::Global();
  types.Register<BaseAnimate>("BaseAnimate");
  types.Register<AnimScale>("AnimScale");
  types.Register<AnimCallbacks>("AnimCallbacks");
  types.Register<TimedCallbacks>("TimedCallbacks");
  types.Register<PreserveAnimatorOnDisable>("PreserveAnimatorOnDisable");
}

}  // namespace game
