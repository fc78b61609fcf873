#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/physics/CastFilter.h"

namespace engine {

class PhysicsWorld;

// Keeps the nearest hit Bullet reports that passes the filter, skipping back faces of meshes and any
// collider the ray starts inside.
class RayCastCallback : public btCollisionWorld::RayResultCallback {
 public:
  RayCastCallback(const PhysicsWorld& world, const Vec3& from, CastFilter filter);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override;

  Collider* collider = nullptr;
  Vec3 normal{0};

 private:
  const PhysicsWorld& world_;
  Vec3 from_;
  CastFilter filter_;
};

}  // namespace engine
