/*
 * Turns raw arrays into a checked mesh with an id, a bounding box and a bounding radius. The
 * constructor does all the checking, so every index that readers later see names an existing
 * vertex.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <atomic>
#include <glm/geometric.hpp>

#include "engine/core/log.h"

namespace engine {
namespace {
std::uint64_t NextMeshId() {
  // The atomic counter gives distinct ids even when meshes are built on several threads.
  static std::atomic<std::uint64_t> next{1};
  return next++;
}
}  // namespace

void MeshData::Append(const MeshData& other) {
  // Taken before the insertion: with 8 vertices already present, the other mesh's index 2 becomes
  // 10.
  const auto base = static_cast<std::uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  indices.reserve(indices.size() + other.indices.size());
  for (std::uint32_t index : other.indices) indices.push_back(base + index);
}

Mesh::Mesh(std::string name, MeshData data) : name_(std::move(name)), data_(std::move(data)), id_(NextMeshId()) {
  std::vector<std::uint32_t>& indices = data_.indices;
  // Cuts an incomplete last triangle without a log line: 8 indices become 6.
  indices.resize(indices.size() / 3 * 3);
  const auto count = static_cast<std::uint32_t>(data_.vertices.size());
  std::size_t kept = 0;
  for (std::size_t i = 0; i < indices.size(); i += 3) {
    if (indices[i] >= count || indices[i + 1] >= count || indices[i + 2] >= count) continue;
    // Compacts in place; `kept` never passes `i`, so no unread index is overwritten.
    for (std::size_t k = 0; k < 3; ++k) indices[kept + k] = indices[i + k];
    kept += 3;
  }
  if (kept != indices.size()) {
    log::Warn("Mesh '{}': {} triangles name missing vertices; they are dropped", name_,
              (indices.size() - kept) / 3);
    indices.resize(kept);
  }
  if (!data_.vertices.empty()) {
    // Starting from a real vertex keeps the origin out of the box when the mesh lies away from it.
    bounds_.min = bounds_.max = data_.vertices.front().position;
    for (const Vertex& v : data_.vertices) {
      bounds_.min = glm::min(bounds_.min, v.position);
      bounds_.max = glm::max(bounds_.max, v.position);
    }
    const glm::vec3 center = bounds_.center();
    // Measured from the box centre, so the box must be finished first. Vertices that no triangle
    // uses count too.
    for (const Vertex& v : data_.vertices) radius_ = std::max(radius_, glm::length(v.position - center));
  }
}

std::shared_ptr<const Mesh> Mesh::Create(std::string name, MeshData data) {
  return std::make_shared<const Mesh>(std::move(name), std::move(data));
}

}  // namespace engine
