#include "engine/physics/SphereSweep.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/ShapeGeometry.h"
#include "engine/physics/SphereCastCallback.h"

namespace engine {

namespace {

// Past Bullet's own 0.001 of time-of-impact tolerance, room for rounding: a triangle farther than the sphere, the
// mesh's margin and this from every point of the sweep is never reported.
constexpr btScalar kReachSlack = 0.01f;

}  // namespace

// Bullet's time of impact against each triangle, as convexSweepTest's own bridge runs it, for the triangles left.
class SphereSweep::MeshSweep : public btTriangleConvexcastCallback {
 public:
  MeshSweep(const SphereSweep& sweep, const btCollisionObject& object, const btBvhTriangleMeshShape& mesh)
      : btTriangleConvexcastCallback(&sweep.sphere_, sweep.from_, sweep.to_, object.getWorldTransform(),
                                     mesh.getMargin()),
        cast_(sweep.cast_),
        object_(object),
        reach_(sweep.sphere_.getRadius() + mesh.getMargin() + kReachSlack) {
    m_hitFraction = cast_.m_closestHitFraction;
    m_allowedPenetration = 0;
    const btVector3 way = sweep.to_.getOrigin() - sweep.from_.getOrigin();
    length_ = way.length();
    direction_ = way / length_;
  }

  void processTriangle(btVector3* triangle, int partId, int triangleIndex) override {
    if (cast_.LeavesOut(object_, triangleIndex) || Unreachable(triangle)) return;
    btTriangleConvexcastCallback::processTriangle(triangle, partId, triangleIndex);
  }

  btScalar reportHit(const btVector3& hitNormalLocal, const btVector3& hitPointLocal, btScalar hitFraction, int partId,
                     int triangleIndex) override {
    if (hitFraction > cast_.m_closestHitFraction) return hitFraction;
    btCollisionWorld::LocalShapeInfo shapeInfo;
    shapeInfo.m_shapePart = partId;
    shapeInfo.m_triangleIndex = triangleIndex;
    btCollisionWorld::LocalConvexResult result(&object_, &shapeInfo, hitNormalLocal, hitPointLocal, hitFraction);
    return cast_.addSingleResult(result, true);
  }

 private:
  // Whether the sweep stays out of the triangle's reach, or meets it only later than the nearest hit kept.
  bool Unreachable(const btVector3* triangle) const {
    const btVector3 a = m_triangleToWorld * triangle[0];
    const btVector3 b = m_triangleToWorld * triangle[1];
    const btVector3 c = m_triangleToWorld * triangle[2];
    const btVector3& from = m_convexShapeFrom.getOrigin();
    // The earliest the sphere's front can reach the triangle's nearest corner along the way.
    const btScalar nearest = std::min({a.dot(direction_), b.dot(direction_), c.dot(direction_)});
    if ((nearest - from.dot(direction_) - reach_) / length_ > cast_.m_closestHitFraction) return true;
    return SegmentTriangleDistance(ToVec3(from), ToVec3(m_convexShapeTo.getOrigin()), ToVec3(a), ToVec3(b), ToVec3(c)) >
           reach_;
  }

  SphereCastCallback& cast_;
  const btCollisionObject& object_;
  btScalar reach_;
  btScalar length_;
  btVector3 direction_;
};

SphereSweep::SphereSweep(const btSphereShape& sphere, const btTransform& from, const btTransform& to,
                         SphereCastCallback& cast)
    : sphere_(sphere), from_(from), to_(to), cast_(cast) {
  // What the broadphase needs to walk its tree along the way, as Bullet sets it for a sweep.
  const btVector3 way = to_.getOrigin() - from_.getOrigin();
  const btVector3 direction = way.fuzzyZero() ? btVector3(0, 0, 0) : way.normalized();
  for (int i = 0; i < 3; ++i) {
    m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0;
  }
  m_lambda_max = direction.dot(way);
}

bool SphereSweep::process(const btBroadphaseProxy* proxy) {
  if (cast_.m_closestHitFraction == 0) return false;
  auto* object = static_cast<btCollisionObject*>(proxy->m_clientObject);
  if (!cast_.needsCollision(object->getBroadphaseHandle())) return true;
  btCollisionShape* shape = object->getCollisionShape();
  if (shape->getShapeType() != TRIANGLE_MESH_SHAPE_PROXYTYPE) {
    btCollisionWorld::objectQuerySingle(&sphere_, from_, to_, object, shape, object->getWorldTransform(), cast_, 0);
    return true;
  }
  auto& mesh = *static_cast<btBvhTriangleMeshShape*>(shape);
  const btTransform toMesh = object->getWorldTransform().inverse();
  btVector3 boxMin;
  btVector3 boxMax;
  sphere_.getAabb(btTransform(toMesh.getBasis() * to_.getBasis()), boxMin, boxMax);
  MeshSweep triangles(*this, *object, mesh);
  mesh.performConvexcast(&triangles, toMesh * from_.getOrigin(), toMesh * to_.getOrigin(), boxMin, boxMax);
  return true;
}

}  // namespace engine
