/*
 * Builds a Bullet shape from a vertex and index list, in one of two forms. A moving body gets a
 * convex hull of the scaled vertices, while other colliders get the exact triangles. Unusable data
 * gives a null shape, which PhysicsWorld::Place leaves out of the simulation.
 */
#include "engine/physics/mesh_collider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/log.h"
#include "engine/physics/bullet_convert.h"

namespace engine {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::SetMesh(std::vector<glm::vec3> vertices, std::vector<int> indices) {
  vertices_ = std::move(vertices);
  indices_ = std::move(indices);
  // Called once both lists are replaced, so a rebuild never pairs new vertices with old indices.
  ShapeChanged();
}

void MeshCollider::Reflect(FieldVisitor& visitor) {
  Collider::Reflect(visitor);
  visitor.Field("vertices", vertices_);
  visitor.Field("indices", indices_);
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(const glm::vec3& scale, bool movingBody) {
  using physics::detail::ToBt;
  if (vertices_.empty() || indices_.size() < 3) return nullptr;
  if (movingBody) {
    auto hull = std::make_unique<btConvexHullShape>();
    // Passing false puts off the bounds update, which then runs once after the last point instead
    // of for each one.
    for (const glm::vec3& v : vertices_) hull->addPoint(ToBt(v * scale), false);
    hull->recalcLocalAabb();
    return hull;
  }
  if (indices_.size() % 3 != 0) {
    log::Error("MeshCollider on '{}': {} indices do not make whole triangles; it has no shape", name(),
               indices_.size());
    return nullptr;
  }
  const int count = static_cast<int>(vertices_.size());
  auto triangles = std::make_unique<btTriangleMesh>();
  for (std::size_t i = 0; i < indices_.size(); i += 3) {
    const int a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // With 4 vertices, indices 0 to 3 pass; one bad index rejects the whole mesh.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      log::Error("MeshCollider on '{}': triangle {} names a vertex outside 0..{}; it has no shape", name(),
                 i / 3, count - 1);
      return nullptr;
    }
    triangles->addTriangle(ToBt(vertices_[static_cast<std::size_t>(a)] * scale),
                           ToBt(vertices_[static_cast<std::size_t>(b)] * scale),
                           ToBt(vertices_[static_cast<std::size_t>(c)] * scale), false);
  }
  // The shape only points at the triangle store, so triangles_ must keep it alive as long as the
  // shape is used.
  auto shape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
  // The physics world drops the previous shape before it asks for a new one, so the old vertex
  // store has no reader left.
  triangles_ = std::move(triangles);
  return shape;
}

}  // namespace engine
