#pragma once

#include <btBulletDynamicsCommon.h>

#include <array>

#include "engine/physics/CastFilter.h"

namespace engine {

class PhysicsWorld;

// Keeps the nearest hit of a swept sphere that passes the filter, skipping back faces of meshes and whatever the
// sphere already overlaps where it starts (the caster's own collider, a wall it leans on).
// A body pushed against a wall rests on the wall's plane or a little inside it. A ground cast sliding down that
// wall would catch whatever lies flush with it (the top edge of the wall's lower part, a window sill) as ground, and
// the player would climb the wall. So the planes the sphere just touches at the start are gathered first, and a hit
// on one of them does not count.
class SphereCastCallback : public btCollisionWorld::ConvexResultCallback {
 public:
  // direction: unit length.
  SphereCastCallback(const PhysicsWorld& world, const Vec3& from, float radius, const Vec3& direction,
                     CastFilter filter);

  // Before the sweep.
  void GatherTouchedPlanes(btBroadphaseInterface& broadphase);

  bool needsCollision(btBroadphaseProxy* proxy) const override;
  // Whether a hit on that part of the object is left out, wherever the sweep meets it.
  bool LeavesOut(const btCollisionObject& object, int part) const;
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& result, bool normalInWorldSpace) override;

  Collider* collider = nullptr;
  Vec3 point{0};
  Vec3 normal{0};

 private:
  // How close to the sphere's surface a plane counts as touched, inside or out.
  static constexpr float kSkin = 0.05f;
  // Below this cosine between the cast and a plane's normal, the cast runs along the plane.
  static constexpr float kAlong = 0.1f;
  static constexpr int kMaxPlanes = 16;

  struct Plane {
    Vec3 point;
    Vec3 normal;
  };
  class PlaneGatherer;
  class TriangleGatherer;

  bool StartsTouching(const Collider& hitCollider, const btCollisionObject& object, int part) const;
  void GatherFrom(const btCollisionShape& shape, const btTransform& transform);
  void AddIfTouched(const Vec3& pointOnPlane, const Vec3& planeNormal);
  bool OnTouchedPlane(const Vec3& hitPoint) const;

  const PhysicsWorld& world_;
  Vec3 from_;
  Vec3 direction_;
  float radius_;
  CastFilter filter_;
  std::array<Plane, kMaxPlanes> planes_;
  int planeCount_ = 0;
};

}  // namespace engine
