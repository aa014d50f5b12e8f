#pragma once
// The primitive shapes every model is built from, with normals, in unit sizes:
// box 1 x 1 x 1, plane 1 x 1 on XZ facing +Y, cylinder and cone of radius 0.5 and height 1
// (the cone's apex up), sphere of radius 0.5, capsule of radius 0.5 and height 2.
// All are centred on the origin.

#include <glm/vec4.hpp>
#include <optional>
#include <string_view>

#include "engine/render/mesh.h"

namespace engine {

/// The primitive a model part is made of.
enum class PrimitiveShape { Box, Plane, Cylinder, Cone, Sphere, Capsule };

/// The shape by its lower-case data name ("box", "cylinder"...) or its library name ("Box"...).
std::optional<PrimitiveShape> ParsePrimitiveShape(std::string_view name);
/// The library name of the shape ("Box", "Plane", "Cylinder", "Cone", "Sphere", "Capsule").
std::string_view PrimitiveName(PrimitiveShape shape);

/// The shape's triangles in one vertex colour; `segments` is the number of sides around the
/// axis of round shapes (at least 3).
MeshData MakePrimitive(PrimitiveShape shape, const glm::vec4& color = glm::vec4(1.0f), int segments = 24);

MeshData MakeBox(const glm::vec4& color = glm::vec4(1.0f));    ///< flat faces, 24 vertices, 12 triangles
MeshData MakePlane(const glm::vec4& color = glm::vec4(1.0f));  ///< one-sided, facing +Y
MeshData MakeCylinder(const glm::vec4& color = glm::vec4(1.0f),
                      int segments = 24);                                        ///< smooth side, flat caps
MeshData MakeCone(const glm::vec4& color = glm::vec4(1.0f), int segments = 24);  ///< apex up, flat base
MeshData MakeSphere(const glm::vec4& color = glm::vec4(1.0f),
                    int segments = 24);  ///< segments around, half as many rings
MeshData MakeCapsule(const glm::vec4& color = glm::vec4(1.0f),
                     int segments = 24);  ///< along Y, hemispherical ends

}  // namespace engine
