#pragma once
// Mesh: an indexed triangle list with per-vertex normals and colours. Meshes are immutable and
// shared (std::shared_ptr<const Mesh>); the renderer uploads each one once, on first draw.
// Triangles wind counter-clockwise around their outward normal (right-hand rule).

#include <cstdint>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// One mesh vertex as the GPU reads it.
struct Vertex {
  glm::vec3 position{0.0f};            ///< model space
  glm::vec3 normal{0.0f, 1.0f, 0.0f};  ///< unit length
  glm::vec4 color{1.0f};               ///< multiplied by the instance colour
};

/// The raw arrays a mesh is made from; builders fill it and may append one to another.
struct MeshData {
  std::vector<Vertex> vertices;        ///< the corners
  std::vector<std::uint32_t> indices;  ///< three per triangle

  /// Appends another mesh's triangles (indices shifted).
  void Append(const MeshData& other);
  std::size_t triangleCount() const { return indices.size() / 3; }
};

/// An axis-aligned box.
struct Bounds {
  glm::vec3 min{0.0f};  ///< the lowest corner
  glm::vec3 max{0.0f};  ///< the highest corner
  glm::vec3 center() const { return (min + max) * 0.5f; }
  glm::vec3 extents() const { return (max - min) * 0.5f; }  ///< half the size
};

class Mesh {
 public:
  /// Takes the arrays; indices out of range are dropped with their triangle (one log line).
  Mesh(std::string name, MeshData data);
  /// Shorthand for std::make_shared<const Mesh>(name, data).
  static std::shared_ptr<const Mesh> Create(std::string name, MeshData data);

  const std::string& name() const { return name_; }
  const std::vector<Vertex>& vertices() const { return data_.vertices; }
  const std::vector<std::uint32_t>& indices() const { return data_.indices; }
  const MeshData& data() const { return data_; }
  std::size_t triangleCount() const { return data_.triangleCount(); }
  const Bounds& bounds() const { return bounds_; }
  /// Radius of the sphere around bounds().center() that holds every vertex.
  float boundingRadius() const { return radius_; }
  /// Identifies this mesh to the renderer's GPU cache (never reused within a process).
  std::uint64_t id() const { return id_; }

 private:
  std::string name_;
  MeshData data_;
  Bounds bounds_;
  float radius_ = 0.0f;
  std::uint64_t id_;
};

}  // namespace engine
