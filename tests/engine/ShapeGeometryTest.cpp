/*
 * Checks the segment-to-segment and segment-to-triangle distances against tables of cases whose
 * answers can be worked out by hand. Each case is computed a second time with its arguments
 * reordered, because the distance must not depend on which end or shape comes first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/ShapeGeometry.h"

namespace engine {
namespace {

TEST(ShapeGeometryTest, SegmentToSegmentDistance) {
  struct Case {
    const char* name;
    Vec3 p, q, a, b;
    float expected;
  };
  // Several rows need the closest points held to the ends of the segments. End to end on one line,
  // the gap is 4 - 1 = 3, although the infinite lines coincide. The rows with points have zero
  // length, so a division by the squared length would fail there.
  const std::vector<Case> cases = {
      {"crossing", {-1, 0, 0}, {1, 0, 0}, {0, -1, 0}, {0, 1, 0}, 0},
      {"skew, one above the other", {-1, 0, 0}, {1, 0, 0}, {0, 2, -1}, {0, 2, 1}, 2},
      {"parallel and overlapping", {0, 0, 0}, {2, 0, 0}, {1, 0, 3}, {3, 0, 3}, 3},
      {"parallel, end to end", {0, 0, 0}, {1, 0, 0}, {4, 0, 0}, {5, 0, 0}, 3},
      {"the nearest pair is an end and an inner point", {0, 1, 0}, {0, 5, 0}, {-1, 0, 0}, {1, 0, 0}, 1},
      {"both are points", {0, 0, 0}, {0, 0, 0}, {0, 3, 4}, {0, 3, 4}, 5},
      {"one is a point", {1, 1, 0}, {1, 1, 0}, {0, 0, 0}, {2, 0, 0}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(SegmentDistance(c.p, c.q, c.a, c.b), c.expected, 1e-5f) << c.name;
    EXPECT_NEAR(SegmentDistance(c.a, c.b, c.p, c.q), c.expected, 1e-5f) << c.name << ", swapped";
  }
}

TEST(ShapeGeometryTest, SegmentToTriangleDistance) {
  // A right triangle lying in the plane y = 0.
  const Vec3 a(0, 0, 0);
  // Together with a and c this gives legs of length 1 along z and x, and a long edge where x + z =
  // 1.
  const Vec3 b(0, 0, 1);
  const Vec3 c(1, 0, 0);
  struct Case {
    const char* name;
    Vec3 p, q;
    float expected;
  };
  // The segment at (1, 1) crosses the plane outside the face; its distance to the long edge is (1
  // + 1 - 1) / sqrt(2), or sqrt(0.5). Beside the corner, offsets of 0.3 and 0.4 give 0.5.
  const std::vector<Case> cases = {
      {"through the face", {0.2f, 1, 0.2f}, {0.2f, -1, 0.2f}, 0},
      {"slanting through the face", {-1, 1, 0.2f}, {1.4f, -1, 0.2f}, 0},
      {"ending above the face", {0.2f, 2, 0.2f}, {0.2f, 0.7f, 0.2f}, 0.7f},
      {"level above the face", {0.1f, 0.5f, 0.1f}, {0.3f, 0.5f, 0.2f}, 0.5f},
      {"upright beside an edge", {-0.5f, -1, 0.5f}, {-0.5f, 1, 0.5f}, 0.5f},
      {"upright beside a corner", {-0.3f, -1, -0.4f}, {-0.3f, 1, -0.4f}, 0.5f},
      {"through the plane beside the face", {1, 1, 1}, {1, -1, 1}, std::sqrt(0.5f)},
      {"across an edge, below the plane", {0.5f, -1, -1}, {0.5f, -1, 1}, 1},
      {"in the plane, across the face", {-1, 0, 0.2f}, {2, 0, 0.2f}, 0},
      {"in the plane, off a corner", {2, 0, 0}, {3, 0, 0}, 1},
      {"a point above the face", {0.25f, 0.3f, 0.25f}, {0.25f, 0.3f, 0.25f}, 0.3f},
  };
  for (const Case& t : cases) {
    EXPECT_NEAR(SegmentTriangleDistance(t.p, t.q, a, b, c), t.expected, 1e-5f) << t.name;
    // Swaps the segment's ends and rotates the vertices to c, a, b, which starts from another
    // corner but keeps the winding.
    EXPECT_NEAR(SegmentTriangleDistance(t.q, t.p, c, a, b), t.expected, 1e-5f) << t.name << ", reversed";
  }
}

}  // namespace
}  // namespace engine
