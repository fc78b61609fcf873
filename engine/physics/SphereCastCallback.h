#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CastFilter.h"

namespace engine {

class PhysicsWorld;

// Keeps the nearest hit of a swept sphere that passes the filter, skipping back faces of meshes and
// whatever the sphere already overlaps where it starts (the caster's own collider, a wall it leans on).
class SphereCastCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  SphereCastCallback(const PhysicsWorld& world, const Vec3& from, float radius, CastFilter filter);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};

 private:
  bool StartsTouching(const Collider& hitCollider, const btCollisionObject& object, int part) const;

  const PhysicsWorld& world_;
  Vec3 from_;
  float radius_;
  CastFilter filter_;
};

}  // namespace engine
