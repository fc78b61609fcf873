#include "engine/physics/SphereCastCallback.h"

#include "engine/physics/BulletConvert.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

SphereCastCallback::SphereCastCallback(const PhysicsWorld& world, const Vec3& from, float radius, CastFilter filter)
    : world_(world), from_(from), radius_(radius), filter_(filter) {
  m_collisionFilterGroup = -1;
  m_collisionFilterMask = -1;
}

bool SphereCastCallback::needsCollision(btBroadphaseProxy* proxy) const {
  // Leaving out here what the sphere starts in also spares Bullet a costly penetration solve for each.
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const btCollisionShape* shape = object->getCollisionShape();
  if (world_.BodyOf(object) && shape->isCompound()) {
    for (int part = 0; part < static_cast<const btCompoundShape*>(shape)->getNumChildShapes(); ++part) {
      const Collider* collider = world_.ColliderAt(object, part);
      if (collider && filter_.Accepts(*collider) && !StartsTouching(*collider, *object, part)) return true;
    }
    return false;
  }
  const Collider* collider = world_.ColliderAt(object, -1);
  if (!collider || !filter_.Accepts(*collider)) return false;
  // A mesh is judged triangle by triangle as they are hit.
  return shape->isConcave() || !StartsTouching(*collider, *object, -1);
}

bool SphereCastCallback::StartsTouching(const Collider& hitCollider, const btCollisionObject& object, int part) const {
  if (const auto* mesh = dynamic_cast<const MeshCollider*>(&hitCollider)) {
    Vec3 a;
    Vec3 b;
    Vec3 c;
    if (!mesh->Triangle(part, a, b, c)) return true;
    const btTransform& transform = object.getWorldTransform();
    a = ToVec3(transform * ToBt(a));
    b = ToVec3(transform * ToBt(b));
    c = ToVec3(transform * ToBt(c));
    // Starting behind a triangle counts as its back face.
    if (glm::dot(from_ - a, glm::cross(b - a, c - a)) <= 0) return true;
    return glm::length(from_ - ClosestPointOnTriangle(from_, a, b, c)) < radius_;
  }
  btTransform transform;
  const btCollisionShape* shape = world_.ShapeAt(&object, part, transform);
  return shape && SignedDistanceToShape(*shape, transform, from_) < radius_;
}

btScalar SphereCastCallback::addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) {
  const btCollisionObject* object = result.m_hitCollisionObject;
  const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* hitCollider = world_.ColliderAt(object, part);
  if (!hitCollider || !filter_.Accepts(*hitCollider) || StartsTouching(*hitCollider, *object, part)) {
    return m_closestHitFraction;
  }
  m_closestHitFraction = result.m_hitFraction;
  collider = hitCollider;
  point = ToVec3(result.m_hitPointLocal);
  normal = ToVec3(normalInWorldSpace ? result.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * result.m_hitNormalLocal);
  return result.m_hitFraction;
}

}  // namespace engine
