/*
 * Does nothing when called, so repeating the call changes no state.
 */
#include "engine/input/register.h"

namespace engine::input {

void RegisterComponents() {}

}  // namespace engine::input
