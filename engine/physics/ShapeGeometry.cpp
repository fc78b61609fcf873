/*
 * Measures distances by first reducing each problem to a simpler one. A point is moved into the
 * shape's own space and compared with its dimensions, and a triangle is split into regions around
 * its corners, edges and face. The segment-to-triangle distance is the least of the point and
 * segment results, plus a test for passing through the face. Nothing is stored between calls.
 */
#include "engine/physics/ShapeGeometry.h"

#include <algorithm>
#include <limits>

#include "engine/physics/BulletConvert.h"

namespace engine {

namespace {

// q is how far the point lies beyond each pair of faces. With half (1,1,1), local (4,5,0) gives q
// (3,4,-1) and distance 5; local (0.5,0,0) gives -0.5, the way out through the nearest face.
float BoxDistance(const Vec3& local, const Vec3& half) {
  const Vec3 q = glm::abs(local) - half;
  const float outside = glm::length(glm::max(q, Vec3(0)));
  const float inside = std::min(std::max({q.x, q.y, q.z}), 0.0f);
  return outside + inside;
}

// The axis runs along local Y, and halfHeight leaves out the round caps. With radius 0.5 and
// halfHeight 1, local (0,2,0) clamps to (0,1,0) and gives 0.5.
float CapsuleDistance(const Vec3& local, float radius, float halfHeight) {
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
      // Infinity keeps a caller's "closer than the radius" test false for these shapes.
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
  // vc is c's unscaled weight, so zero or less puts p beyond edge ab. With a (0,0,0), b (4,0,0), c
  // (0,4,0) and p (1,-2,0), d1 is 4 and d3 is -12, giving a quarter of the way: (1,0,0).
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const Vec3 cp = p - c;
  const float d5 = glm::dot(ab, cp);
  const float d6 = glm::dot(ac, cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denominator = 1.0f / (va + vb + vc);
  return a + ab * (vb * denominator) + ac * (vc * denominator);
}

float SegmentDistance(const Vec3& p, const Vec3& q, const Vec3& a, const Vec3& b) {
  // The closest points as fractions s along pq and t along ab, each clamped to its segment in turn.
  const Vec3 d1 = q - p;
  const Vec3 d2 = b - a;
  const Vec3 r = p - a;
  const float e1 = glm::dot(d1, d1);
  const float e2 = glm::dot(d2, d2);
  const float f = glm::dot(d2, r);
  // Compared with squared lengths, so a segment shorter than about 1e-6 is treated as a point.
  constexpr float kPoint = 1e-12f;
  float s = 0;
  float t = 0;
  if (e1 <= kPoint && e2 <= kPoint) return glm::length(r);
  if (e1 <= kPoint) {
    t = glm::clamp(f / e2, 0.0f, 1.0f);
  } else {
    const float c = glm::dot(d1, r);
    if (e2 <= kPoint) {
      s = glm::clamp(-c / e1, 0.0f, 1.0f);
    } else {
      const float between = glm::dot(d1, d2);
      const float denominator = e1 * e2 - between * between;
      // Parallel lines have no single nearest pair; s starts at 0 and t is then fitted to it.
      s = denominator > 0 ? glm::clamp((between * f - c * e2) / denominator, 0.0f, 1.0f) : 0.0f;
      t = (between * s + f) / e2;
      // Once t is clamped, the old s no longer matches it and is solved again for that end of ab.
      if (t < 0) {
        t = 0;
        s = glm::clamp(-c / e1, 0.0f, 1.0f);
      } else if (t > 1) {
        t = 1;
        s = glm::clamp((between - c) / e1, 0.0f, 1.0f);
      }
    }
  }
  return glm::length((p + d1 * s) - (a + d2 * t));
}

float SegmentTriangleDistance(const Vec3& p, const Vec3& q, const Vec3& a, const Vec3& b, const Vec3& c) {
  // The nearest pair joins an end of the segment to the triangle, or the segment to an edge, unless the segment
  // passes through the face.
  float nearest = std::min({glm::length(p - ClosestPointOnTriangle(p, a, b, c)),
                            glm::length(q - ClosestPointOnTriangle(q, a, b, c)), SegmentDistance(p, q, a, b),
                            SegmentDistance(p, q, b, c), SegmentDistance(p, q, c, a)});
  const Vec3 normal = glm::cross(b - a, c - a);
  const float heightP = glm::dot(p - a, normal);
  const float heightQ = glm::dot(q - a, normal);
  // The normal's length cancels in the ratio: heights 3 and -1 cross at 3/4 of the way. Differing
  // signs also keep the divisor above zero.
  if ((heightP <= 0) != (heightQ <= 0)) {
    const Vec3 crossing = p + (q - p) * (heightP / (heightP - heightQ));
    nearest = std::min(nearest, glm::length(crossing - ClosestPointOnTriangle(crossing, a, b, c)));
  }
  return nearest;
}

}  // namespace engine
