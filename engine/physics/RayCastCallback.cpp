/*
 * Filters and records what Bullet's ray test reports. Bullet first asks needsCollision about an
 * object whose bounds the ray crosses, then hands each narrow-phase hit to addSingleResult, which
 * turns it back into a collider through the world. An accepted hit shortens m_closestHitFraction,
 * and that value bounds what Bullet goes on to report.
 */
#include "engine/physics/RayCastCallback.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

RayCastCallback::RayCastCallback(const PhysicsWorld& world, const Vec3& from, CastFilter filter)
    : world_(world), from_(from), filter_(filter) {
  m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  // All bits set, so Bullet's own groups exclude nothing; the choice is left to the filter.
  m_collisionFilterGroup = -1;
  m_collisionFilterMask = -1;
}

bool RayCastCallback::needsCollision(btBroadphaseProxy* proxy) const {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  // A rigid body's parts are filtered one by one as they are hit.
  if (world_.BodyOf(object) && object->getCollisionShape()->isCompound()) return true;
  const Collider* collider = world_.ColliderAt(object, -1);
  return collider && filter_.Accepts(*collider);
}

btScalar RayCastCallback::addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) {
  const btCollisionObject* object = result.m_collisionObject;
  const int part = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
  Collider* hitCollider = world_.ColliderAt(object, part);
  // Returning the old fraction drops this hit without shortening the ray, so a collider behind it
  // can still be found.
  if (!hitCollider || !filter_.Accepts(*hitCollider)) return m_closestHitFraction;
  btTransform transform;
  const btCollisionShape* shape = world_.ShapeAt(object, part, transform);
  // Strictly below zero: a ray starting exactly on the surface is still allowed to hit it.
  if (shape && SignedDistanceToShape(*shape, transform, from_) < 0) return m_closestHitFraction;
  m_closestHitFraction = result.m_hitFraction;
  m_collisionObject = object;
  collider = hitCollider;
  normal = ToVec3(normalInWorldSpace ? result.m_hitNormalLocal
                                     : object->getWorldTransform().getBasis() * result.m_hitNormalLocal);
  return result.m_hitFraction;
}

}  // namespace engine
