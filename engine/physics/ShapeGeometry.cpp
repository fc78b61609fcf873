/*
 * Point-to-shape geometry for the casts: how deep a point lies in a primitive, and where a
 * triangle comes closest to it. Both functions are pure, and the distance is worked out in the
 * shape's own space.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <limits>

#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {

// One of the two terms is always zero. With half extents 1, point (3, 0, 0) gives 2 + 0, and point
// (0.5, 0, 0) gives 0 - 0.5, the depth below the nearest face.
float BoxDistance(const Vec3& local, const Vec3& half) {
  const Vec3 q = glm::abs(local) - half;
  const float outside = glm::length(glm::max(q, Vec3(0)));
  const float inside = std::min(std::max({q.x, q.y, q.z}), 0.0f);
  return outside + inside;
}

float CapsuleDistance(const Vec3& local, float radius, float halfHeight) {
  // The capsule stands along y, and halfHeight covers the axis without the round caps.
  const Vec3 onAxis(0, std::clamp(local.y, -halfHeight, halfHeight), 0);
  return glm::length(local - onAxis) - radius;
}

}  // namespace

float SignedDistanceToShape(const btCollisionShape& shape, const btTransform& transform, const Vec3& point) {
  const Vec3 local = ToVec3(transform.invXform(ToBt(point)));
  switch (shape.getShapeType()) {
    case BOX_SHAPE_PROXYTYPE:
      return BoxDistance(local, ToVec3(static_cast<const btBoxShape&>(shape).getHalfExtentsWithMargin()));
    case SPHERE_SHAPE_PROXYTYPE:
      return glm::length(local) - static_cast<const btSphereShape&>(shape).getRadius();
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto& capsule = static_cast<const btCapsuleShape&>(shape);
      return CapsuleDistance(local, capsule.getRadius(), capsule.getHalfHeight());
    }
    default:
      // Infinity fails any "closer than" test, so callers never take a point as inside such a
      // shape.
      return std::numeric_limits<float>::infinity();
  }
}

Vec3 ClosestPointOnTriangle(const Vec3& p, const Vec3& a, const Vec3& b, const Vec3& c) {
  // Voronoi regions of the vertices, then the edges, then the face.
  const Vec3 ab = b - a;
  const Vec3 ac = c - a;
  const Vec3 ap = p - a;
  const float d1 = glm::dot(ab, ap);
  const float d2 = glm::dot(ac, ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const Vec3 bp = p - b;
  const float d3 = glm::dot(ab, bp);
  const float d4 = glm::dot(ac, bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // Projects p onto edge ab. With ab 4 long and p 1 along it, d1 is 4 and d3 is -12, so the factor
  // is 4 / 16 = 0.25.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp);
  const float d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  // Reached only when p projects inside the face; dividing by the sum makes the three corner
  // weights add up to 1.
  const float denominator = 1.0f / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

}  // namespace engine
