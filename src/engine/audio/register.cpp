/*
 * Enters AudioSource in the global component type table, under its own name.
 */
#include "engine/audio/register.h"

#include "engine/audio/audio_source.h"
#include "engine/core/component_types.h"

namespace engine::audio {

void RegisterComponents() {
  ComponentTypes::Global().Register<AudioSource>("AudioSource");
}

}  // namespace engine::audio
