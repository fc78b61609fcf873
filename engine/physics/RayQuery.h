#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CastFilter.h"

namespace engine {

class PhysicsWorld;

// Walks Bullet's broadphase along a ray and keeps the nearest hit that passes the filter. Boxes are tested exactly
// by their slabs, other shapes by Bullet's narrow phase; back faces of meshes and colliders the ray starts inside
// are skipped.
class RayQuery : public btBroadphaseRayCallback {
 public:
  RayQuery(const PhysicsWorld& world, const Vec3& from, const Vec3& to, CastFilter filter);

  bool process(const btBroadphaseProxy* proxy) override;

  Collider* collider = nullptr;
  float fraction = 1;  // of the way from `from` to `to`
  Vec3 normal{0};

 private:
  void Test(const btCollisionObject& object, Collider& candidate, const btCollisionShape& shape,
            const btTransform& transform);
  bool HitBox(const btBoxShape& box, const btTransform& transform, float& hitFraction, btVector3& hitNormal) const;

  const PhysicsWorld& world_;
  btVector3 from_;
  btVector3 to_;
  CastFilter filter_;
};

}  // namespace engine
