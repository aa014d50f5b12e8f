#pragma once
// Exact overlap tests between a placed Bullet shape and a query volume (a world axis-aligned box
// or a sphere). Boxes, spheres and capsules against either volume use closed forms or the
// separating-axis test; hulls and mesh triangles use GJK on the true shapes (no collision margin),
// so touching means the real surfaces touch. Nothing here allocates.

#include <btBulletDynamicsCommon.h>

namespace engine::physics::detail {

/// A query volume in world space.
struct QueryVolume {
  enum class Kind { Box, Sphere };  ///< an axis-aligned box or a sphere
  Kind kind = Kind::Box;            ///< which volume this is
  btVector3 center{0, 0, 0};        ///< world-space centre
  btVector3 halfExtents{0, 0, 0};   ///< Box
  btScalar radius = 0;              ///< Sphere
};

/// True when `shape` placed at `transform` intersects (or touches) `volume`. Compound shapes are
/// not handled: callers test their children one by one.
bool ShapeOverlaps(const btCollisionShape& shape, const btTransform& transform, const QueryVolume& volume);

/// True when an oriented box (`transform`, `obbHalf`) and the world box (`center`, `half`) meet.
bool BoxOverlapsAabb(const btTransform& transform, const btVector3& obbHalf, const btVector3& center,
                     const btVector3& half);

}  // namespace engine::physics::detail
