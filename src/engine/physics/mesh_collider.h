#pragma once
// MeshCollider: a triangle mesh given in code, in the object's local space. On static colliders
// and kinematic bodies it is the exact triangle mesh; on a dynamic body (which Bullet cannot
// simulate with a concave shape) it becomes the convex hull of the vertices.

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

class btTriangleMesh;

namespace engine {

class MeshCollider : public Collider {
 public:
  /// An empty mesh: no shape until SetMesh.
  MeshCollider();
  /// Out of line, where the vertex store's type is known.
  ~MeshCollider() override;

  /// Replaces the mesh: three indices per triangle into `vertices`.
  void SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices);
  /// The mesh vertices in the object's local space.
  const std::vector<glm::vec3>& vertices() const { return vertices_; }
  /// Three vertex indices per triangle.
  const std::vector<int>& indices() const { return indices_; }

  /// Describes "vertices" and "indices".
  void Reflect(FieldVisitor& visitor) override;

 protected:
  std::unique_ptr<btCollisionShape> CreateShape(const glm::vec3& scale, bool movingBody) override;

 private:
  std::vector<glm::vec3> vertices_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleMesh> triangles_;  // the vertex store a triangle-mesh shape reads
};

}  // namespace engine
