/*
 * Makes the component types of physics, rendering, audio, input, animation and UI known by calling
 * each module's own registration in turn; it keeps no state itself.
 */
#include "engine/platform/engine_components.h"

#include "engine/anim/register.h"
#include "engine/audio/register.h"
#include "engine/input/register.h"
#include "engine/physics/register.h"
#include "engine/render/register.h"
#include "engine/ui/register.h"

namespace engine {

void RegisterEngineComponents() {
  physics::RegisterComponents();
  render::RegisterComponents();
  audio::RegisterComponents();
  input::RegisterComponents();
  anim::RegisterComponents();
  ui::RegisterComponents();
}

}  // namespace engine
