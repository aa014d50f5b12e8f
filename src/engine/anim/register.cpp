/*
 * Enters the Animator class in the global component registry under the string "Animator".
 */
#include "engine/anim/register.h"

#include "engine/anim/animator.h"
#include "engine/core/component_types.h"

namespace engine::anim {

void RegisterComponents() {
  ComponentTypes::Global().Register<Animator>("Animator");
}

}  // namespace engine::anim
