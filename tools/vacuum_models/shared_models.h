#pragma once
// The models every skin shares: the leader's crown and the plug at the end of the cord.

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "modelkit/model.h"

namespace vacuum_models {

/// The plug and where the cord goes into it.
struct PlugModel {
  modelkit::Model model;  ///< the parts; the prongs point along +z, away from the cord
  glm::vec3 wireAttach;   ///< on its -z end
};

/// The crown shown on the round leader's body; its origin is the middle of its base.
modelkit::Model BuildCrown();
/// The plug, about 0.25 long.
PlugModel BuildPlug();

}  // namespace vacuum_models
