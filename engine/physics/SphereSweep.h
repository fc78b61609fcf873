#pragma once

#include <btBulletDynamicsCommon.h>

namespace engine {

class SphereCastCallback;

// Walks the broadphase along a sphere's sweep as Bullet's convexSweepTest does. A triangle mesh's triangles are
// tested one by one with Bullet's time of impact too, but only those whose hit the cast could keep: that solve
// costs most of a ground check, and most triangles near a body are ones it already touches, faces it stands
// behind, or lie beyond the nearest hit found so far.
class SphereSweep : public btBroadphaseRayCallback {
 public:
  SphereSweep(const btSphereShape& sphere, const btTransform& from, const btTransform& to, SphereCastCallback& cast);

  bool process(const btBroadphaseProxy* proxy) override;

 private:
  class MeshSweep;

  const btSphereShape& sphere_;
  btTransform from_;
  btTransform to_;
  SphereCastCallback& cast_;
};

}  // namespace engine
