#pragma once
// Composite models: coloured primitives placed, turned and scaled, merged into one mesh with
// vertex colours, so a whole prop draws as one instance. Described in code or in JSON:
//
//   {"parts": [{"shape": "box", "position": [0, 0.5, 0], "rotation": [0, 45, 0],
//               "scale": [1, 1, 1] | 1, "color": "#ff8800"}, ...]}
//
// rotation is Euler degrees (or a quaternion [x, y, z, w]); position, rotation, scale and
// color are optional (origin, none, 1, white).

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/mesh.h"
#include "engine/render/primitives.h"

namespace engine {

/// One coloured primitive of a model.
struct ModelPart {
  PrimitiveShape shape = PrimitiveShape::Box;  ///< which primitive
  glm::vec3 position{0.0f};                    ///< its centre in the model
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};  ///< its turn
  glm::vec3 scale{1.0f};                       ///< its size, applied before the turn
  glm::vec4 color{1.0f};                       ///< its vertex colour
};

/// Merges the parts into one mesh; each part's vertices carry its colour.
MeshData BuildModel(const std::vector<ModelPart>& parts, int segments = 16);

/// Reads a model description; nothing (one log line naming `source` and the fault) when broken.
std::optional<std::vector<ModelPart>> ParseModel(const nlohmann::json& description, std::string_view source);

}  // namespace engine
