/*
 * Reads a composite model from JSON and merges its parts into one mesh. ParseModel validates the
 * description and yields a list of parts; BuildModel makes a primitive for each, places it and
 * appends it to the result. Parsing is all or nothing: the first bad part rejects the whole model,
 * with a message that gives its place in the document.
 */
#include "engine/render/model.h"

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat3x3.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>

#include "engine/assets/json_fields.h"
#include "engine/core/log.h"

namespace engine {

MeshData BuildModel(const std::vector<ModelPart>& parts, int segments) {
  MeshData merged;
  for (const ModelPart& part : parts) {
    MeshData piece = MakePrimitive(part.shape, part.color, segments);
    // Applied right to left: scale, then rotate, then move. The scale therefore acts along the
    // part's own axes and does not stretch its position.
    const glm::mat4 placement = glm::translate(glm::mat4(1.0f), part.position) *
                                glm::mat4_cast(part.rotation) * glm::scale(glm::mat4(1.0f), part.scale);
    // Normals need the inverse transpose to stay perpendicular under uneven scale: with scale (2,
    // 1, 1), the direction (1, 1, 0) becomes (0.5, 1, 0) before it is normalised.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(placement));
    for (Vertex& v : piece.vertices) {
      v.position = glm::vec3(placement * glm::vec4(v.position, 1.0f));
      const glm::vec3 n = normalMatrix * v.normal;
      const float length = glm::length(n);
      // A length near zero can't be divided by, and a NaN length fails the comparison as well;
      // both give a normal pointing up.
      v.normal = length > 1e-12f ? n / length : glm::vec3(0, 1, 0);
    }
    // A mirroring scale turns the triangles inside out; swapping two corners turns them back.
    if (part.scale.x * part.scale.y * part.scale.z < 0.0f) {
      // Triangle 0 1 2 becomes 0 2 1. Mirroring along two axes, as in (-1, -1, 1), is a rotation
      // with a positive product, so it keeps its order.
      for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3)
        std::swap(piece.indices[i + 1], piece.indices[i + 2]);
    }
    merged.Append(piece);
  }
  return merged;
}

std::optional<std::vector<ModelPart>> ParseModel(const nlohmann::json& description, std::string_view source) {
  // Logs and returns the empty result in one expression, so each check can end the parse with a
  // single return. `place` is a path such as "/parts/2/scale".
  const auto fail = [&](const std::string& place,
                        std::string_view why) -> std::optional<std::vector<ModelPart>> {
    log::Error("{}{}: {}; the model is replaced by a box", source, place, why);
    return std::nullopt;
  };
  if (!description.is_object()) return fail("", "a model must be an object with \"parts\"");
  const auto partsIt = description.find("parts");
  if (partsIt == description.end() || !partsIt->is_array()) return fail("", "\"parts\" must be an array");
  if (partsIt->empty()) return fail("/parts", "a model needs at least one part");
  std::vector<ModelPart> parts;
  for (std::size_t i = 0; i < partsIt->size(); ++i) {
    const nlohmann::json& entry = (*partsIt)[i];
    const std::string place = "/parts/" + std::to_string(i);
    if (!entry.is_object()) return fail(place, "a part must be an object");
    ModelPart part;
    const auto shape = entry.find("shape");
    if (shape == entry.end() || !shape->is_string()) return fail(place, "a part needs a \"shape\" name");
    const auto kind = ParsePrimitiveShape(shape->get<std::string>());
    if (!kind) return fail(place + "/shape", "unknown shape '" + shape->get<std::string>() + "'");
    part.shape = *kind;
    // A field that is absent keeps the ModelPart default; only one that is present but malformed
    // fails. The optional fields below follow the same rule.
    if (auto it = entry.find("position"); it != entry.end() && !ParseVec3(*it, part.position)) {
      return fail(place + "/position", "expected [x, y, z]");
    }
    if (auto it = entry.find("rotation"); it != entry.end() && !ParseRotation(*it, part.rotation)) {
      return fail(place + "/rotation", "expected Euler degrees [x, y, z] or a quaternion [x, y, z, w]");
    }
    // The extra `true` also admits a single number as the scale.
    if (auto it = entry.find("scale"); it != entry.end() && !ParseVec3(*it, part.scale, true)) {
      return fail(place + "/scale", "expected [x, y, z] or a number");
    }
    if (auto it = entry.find("color"); it != entry.end() && !ParseColor(*it, part.color)) {
      return fail(place + "/color", "expected \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]");
    }
    parts.push_back(part);
  }
  return parts;
}

}  // namespace engine
