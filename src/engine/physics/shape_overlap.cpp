#include "engine/physics/shape_overlap.h"

#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace engine::physics::detail {

namespace {

btScalar PointAabbDistanceSquared(const btVector3& p, const btVector3& center, const btVector3& half) {
  btScalar d = 0;
  for (int i = 0; i < 3; ++i) {
    const btScalar excess = std::fabs(p[i] - center[i]) - half[i];
    if (excess > 0) d += excess * excess;
  }
  return d;
}

btScalar PointObbDistanceSquared(const btVector3& p, const btTransform& transform, const btVector3& half) {
  const btVector3 local = transform.invXform(p);
  return PointAabbDistanceSquared(local, btVector3(0, 0, 0), half);
}

btScalar PointSegmentDistanceSquared(const btVector3& p, const btVector3& a, const btVector3& b) {
  const btVector3 ab = b - a;
  const btScalar length2 = ab.length2();
  btScalar t = length2 > 0 ? (p - a).dot(ab) / length2 : 0;
  t = std::clamp(t, btScalar(0), btScalar(1));
  return (a + ab * t - p).length2();
}

// Whether the true (margin-free) shapes lie within `gap` of each other.
bool CoresWithin(const btConvexShape& a, const btTransform& ta, const btConvexShape& b, const btTransform& tb,
                 btScalar gap) {
  btGjkEpaSolver2::sResults result;
  btVector3 guess = tb.getOrigin() - ta.getOrigin();
  if (guess.length2() < SIMD_EPSILON) guess.setValue(1, 0, 0);
  if (btGjkEpaSolver2::Distance(&a, ta, &b, tb, guess, result)) return result.distance <= gap;
  // Penetrating cores, or a failure Bullet documents as "probably just touching".
  return true;
}

// The query volume as a Bullet shape at the origin of its own frame, plus the rounding radius the
// core is grown by (a sphere's core is its centre point).
struct QueryShape {
  explicit QueryShape(const QueryVolume& volume)
      : box(volume.kind == QueryVolume::Kind::Box ? volume.halfExtents : btVector3(0, 0, 0)),
        point(0),
        shape(volume.kind == QueryVolume::Kind::Box ? static_cast<const btConvexShape*>(&box) : &point),
        gap(volume.kind == QueryVolume::Kind::Box ? 0 : volume.radius),
        transform(btQuaternion::getIdentity(), volume.center) {
    box.setMargin(0);  // the box core is then the whole box
  }
  QueryShape(const QueryShape&) = delete;
  QueryShape& operator=(const QueryShape&) = delete;
  btBoxShape box;
  btSphereShape point;
  const btConvexShape* shape;
  btScalar gap;
  btTransform transform;
};

class TriangleOverlap final : public btTriangleCallback {
 public:
  TriangleOverlap(const QueryShape& query, const btTransform& queryInMesh)
      : query_(query), queryInMesh_(queryInMesh) {}

  void processTriangle(btVector3* triangle, int /*partId*/, int /*triangleIndex*/) override {
    if (hit_) return;
    if ((triangle[1] - triangle[0]).cross(triangle[2] - triangle[0]).length2() <=
        SIMD_EPSILON * SIMD_EPSILON) {
      return;  // no area: nothing to touch, and GJK cannot be trusted on it
    }
    btTriangleShape shape(triangle[0], triangle[1], triangle[2]);
    hit_ = CoresWithin(shape, btTransform::getIdentity(), *query_.shape, queryInMesh_, query_.gap);
  }
  bool hit() const { return hit_; }

 private:
  const QueryShape& query_;
  btTransform queryInMesh_;
  bool hit_ = false;
};

bool MeshOverlaps(const btConcaveShape& mesh, const btTransform& transform, const QueryVolume& volume) {
  const QueryShape query(volume);
  const btTransform queryInMesh = transform.inverseTimes(query.transform);
  // The query's bounds in the mesh's frame select the triangles worth a look.
  btVector3 extent;
  if (volume.kind == QueryVolume::Kind::Box) {
    extent = queryInMesh.getBasis().absolute() * volume.halfExtents;
  } else {
    extent.setValue(volume.radius, volume.radius, volume.radius);
  }
  const btVector3 center = queryInMesh.getOrigin();
  TriangleOverlap callback(query, queryInMesh);
  mesh.processAllTriangles(&callback, center - extent, center + extent);
  return callback.hit();
}

}  // namespace

bool BoxOverlapsAabb(const btTransform& transform, const btVector3& obbHalf, const btVector3& center,
                     const btVector3& half) {
  // Separating-axis test with the world box as A (axes e_i) and the oriented box as B (axes u_j,
  // the columns of its basis): R[i][j] = e_i . u_j.
  const btMatrix3x3& R = transform.getBasis();
  const btVector3 t = transform.getOrigin() - center;
  const btVector3& a = half;
  const btVector3& b = obbHalf;
  // A little slack keeps nearly parallel edges from producing a false separating axis.
  constexpr btScalar kSlack = btScalar(1e-6);
  btScalar absR[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) absR[i][j] = std::fabs(R[i][j]) + kSlack;
  }
  for (int i = 0; i < 3; ++i) {
    const btScalar rb = b[0] * absR[i][0] + b[1] * absR[i][1] + b[2] * absR[i][2];
    if (std::fabs(t[i]) > a[i] + rb) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar ra = a[0] * absR[0][j] + a[1] * absR[1][j] + a[2] * absR[2][j];
    const btScalar tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
    if (std::fabs(tj) > ra + b[j]) return false;
  }
  // The nine axes e_i x u_j.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const btScalar ra = a[i1] * absR[i2][j] + a[i2] * absR[i1][j];
      const btScalar rb = b[j1] * absR[i][j2] + b[j2] * absR[i][j1];
      const btScalar tl = t[i2] * R[i1][j] - t[i1] * R[i2][j];
      if (std::fabs(tl) > ra + rb) return false;
    }
  }
  return true;
}

bool ShapeOverlaps(const btCollisionShape& shape, const btTransform& transform, const QueryVolume& volume) {
  const bool box = volume.kind == QueryVolume::Kind::Box;
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 half = static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin();
      if (box) return BoxOverlapsAabb(transform, half, volume.center, volume.halfExtents);
      return PointObbDistanceSquared(volume.center, transform, half) <= volume.radius * volume.radius;
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const btScalar radius = static_cast<const btSphereShape&>(shape).getRadius();
      const btVector3& c = transform.getOrigin();
      if (box) return PointAabbDistanceSquared(c, volume.center, volume.halfExtents) <= radius * radius;
      const btScalar reach = radius + volume.radius;
      return (c - volume.center).length2() <= reach * reach;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      const btScalar radius = capsule.getRadius();
      if (box) {
        // The capsule's core is its axis segment; the box has no rounding.
        const QueryShape query(volume);
        return CoresWithin(*query.shape, query.transform, capsule, transform, radius);
      }
      btVector3 tip(0, 0, 0);
      tip[capsule.getUpAxis()] = capsule.getHalfHeight();
      const btScalar reach = radius + volume.radius;
      return PointSegmentDistanceSquared(volume.center, transform(tip), transform(-tip)) <= reach * reach;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE:
    case SCALED_TRIANGLE_MESH_SHAPE_PROXYTYPE:
      return MeshOverlaps(static_cast<const btConcaveShape&>(shape), transform, volume);
    default:
      if (shape.isConvex()) {
        // Hulls: Bullet grows them by their margin for contacts; queries use the true hull.
        const QueryShape query(volume);
        return CoresWithin(static_cast<const btConvexShape&>(shape), transform, *query.shape, query.transform,
                           query.gap);
      }
      return false;
  }
}

}  // namespace engine::physics::detail
