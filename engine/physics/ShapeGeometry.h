#pragma once

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"

namespace engine {

// Distance from a point to the surface of a box, sphere or capsule shape placed at transform; negative inside.
// Other shapes have no inside and report infinity.
float SignedDistanceToShape(const btCollisionShape& shape, const btTransform& transform, const Vec3& point);

// The point of triangle abc nearest to p.
Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c);

// The shortest distance between segments pq and ab.
float SegmentDistance(const Vec3& p, const Vec3& q, const Vec3& a, const Vec3& b);

// The shortest distance between segment pq and triangle abc.
float SegmentTriangleDistance(const Vec3& p, const Vec3& q, const Vec3& a, const Vec3& b, const Vec3& c);

}  // namespace engine
