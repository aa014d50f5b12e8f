/*
 * Enters the render components in the global ComponentTypes table, each under a text name.
 */
#include "engine/render/register.h"

#include "engine/core/component_types.h"
#include "engine/render/camera.h"
#include "engine/render/image_effect.h"
#include "engine/render/light.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"

namespace engine::render {

void RegisterComponents() {
  // The names are plain strings, so renaming a class leaves its registered name unchanged until
  // the string is edited too.
  auto& types = ComponentTypes::Global();
  types.Register<Camera>("Camera");
  types.Register<MeshRenderer>("MeshRenderer");
  types.Register<Light>("Light");
  types.Register<LineRenderer>("LineRenderer");
  types.Register<ParticleSystem>("ParticleSystem");
  types.Register<ImageEffect>("ImageEffect");
}

}  // namespace engine::render
