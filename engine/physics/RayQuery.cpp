/*
 * Finds the nearest ray hit without Bullet's own ray callback. The constructor prepares the data
 * the broadphase tree reads, process splits an object into its colliders, and Test measures one
 * shape at a time. The public fraction is shared by all these tests: it starts at 1 and shrinks
 * with each accepted hit, so a later shape must be closer to replace the result and the visiting
 * order does not matter.
 */
#include "engine/physics/RayQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <cmath>

#include "engine/physics/BulletConvert.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeGeometry.h"

namespace engine {

namespace {

// Bullet's narrow phase for one shape: the nearest front-facing hit closer than the best so far.
struct NearestHit : btCollisionWorld::RayResultCallback {
  // Starting from the best fraction instead of 1 makes Bullet ignore hits farther than the one
  // already held, so hasHit() afterwards means a nearer one.
  explicit NearestHit(float best) {
    m_closestHitFraction = best;
    m_flags = btTriangleRaycastCallback::kF_FilterBackfaces | btTriangleRaycastCallback::kF_UseGjkConvexCastRaytest;
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    normal = normalInWorldSpace ? result.m_hitNormalLocal
                                : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    return result.m_hitFraction;
  }
  btVector3 normal{0, 0, 0};
};

}  // namespace

// from and to must differ, since their difference is normalised to get the direction.
RayQuery::RayQuery(const PhysicsWorld& world, const Vec3& from, const Vec3& to, CastFilter filter)
    : world_(world), from_(ToBt(from)), to_(ToBt(to)), filter_(filter) {
  // What the broadphase needs to walk its tree along the ray.
  const btVector3 direction = (to_ - from_).normalized();
  for (int i = 0; i < 3; ++i) {
    // A zero component gets a huge inverse in place of a division by zero. For direction (0, -1,
    // 0) the y inverse is -1 with sign 1, while x and z get the large value with sign 0.
    m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[i];
    m_signs[i] = m_rayDirectionInverse[i] < 0;
  }
  // The ray's length: from (0, 0, 0) to (0, 0, 10) gives 10.
  m_lambda_max = direction.dot(to_ - from_);
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
  const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
  const btCollisionShape* shape = object->getCollisionShape();
  if (shape->isCompound()) {
    const auto* compound = static_cast<const btCompoundShape*>(shape);
    // Testing child by child gives ColliderAt the child's index directly, and places each shape by
    // its own transform within the body.
    for (int part = 0; part < compound->getNumChildShapes(); ++part) {
      if (Collider* candidate = world_.ColliderAt(object, part)) {
        Test(*object, *candidate, *compound->getChildShape(part),
             object->getWorldTransform() * compound->getChildTransform(part));
      }
    }
  } else if (Collider* candidate = world_.ColliderAt(object, -1)) {
    Test(*object, *candidate, *shape, object->getWorldTransform());
  }
  return true;
}

void RayQuery::Test(const btCollisionObject& object, Collider& candidate, const btCollisionShape& shape,
                    const btTransform& transform) {
  if (!filter_.Accepts(candidate)) return;
  if (SignedDistanceToShape(shape, transform, ToVec3(from_)) < 0) return;
  float hitFraction = fraction;
  btVector3 hitNormal;
  if (shape.getShapeType() == BOX_SHAPE_PROXYTYPE) {
    if (!HitBox(static_cast<const btBoxShape&>(shape), transform, hitFraction, hitNormal)) return;
  } else {
    NearestHit nearest(fraction);
    btCollisionWorld::rayTestSingle(btTransform(btQuaternion::getIdentity(), from_),
                                    btTransform(btQuaternion::getIdentity(), to_),
                                    const_cast<btCollisionObject*>(&object), &shape, transform, nearest);
    if (!nearest.hasHit()) return;
    hitFraction = nearest.m_closestHitFraction;
    hitNormal = nearest.normal;
  }
  fraction = hitFraction;
  normal = ToVec3(hitNormal);
  collider = &candidate;
}

// Clips the ray against the three pairs of faces in box space. With half extent 1, origin z -5 and
// delta z 10, it enters at 0.4 and leaves at 0.6, and the normal is -z. Delta keeps its full
// length, so these numbers are already fractions of the ray.
bool RayQuery::HitBox(const btBoxShape& box, const btTransform& transform, float& hitFraction,
                      btVector3& hitNormal) const {
  const btVector3 half = box.getHalfExtentsWithMargin();
  const btVector3 origin = transform.invXform(from_);
  const btVector3 delta = transform.getBasis().transpose() * (to_ - from_);
  float enter = 0;
  float leave = 1;
  int enterAxis = -1;
  for (int axis = 0; axis < 3; ++axis) {
    // Parallel to this pair of faces: outside them the ray can never enter, between them the axis
    // sets no limit.
    if (std::abs(delta[axis]) < 1e-12f) {
      if (std::abs(origin[axis]) > half[axis]) return false;
      continue;
    }
    float near = (-half[axis] - origin[axis]) / delta[axis];
    float far = (half[axis] - origin[axis]) / delta[axis];
    if (near > far) std::swap(near, far);
    if (near > enter) {
      enter = near;
      enterAxis = axis;
    }
    leave = std::min(leave, far);
    if (enter > leave) return false;
  }
  // No axis was entered if the box lies behind the start or the start is on the face the ray goes
  // in through.
  if (enterAxis < 0 || enter >= hitFraction) return false;
  btVector3 local(0, 0, 0);
  local[enterAxis] = delta[enterAxis] > 0 ? -1 : 1;
  hitFraction = enter;
  hitNormal = transform.getBasis() * local;
  return true;
}

}  // namespace engine
