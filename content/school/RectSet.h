#pragma once

#include <vector>

#include "content/school/SchoolParts.h"

namespace content {

// A side of a union of rectangles: the segment from a to b, with the direction pointing out of the union.
struct RectEdge {
  engine::Vec2 a, b;
  engine::Vec2 outward;
};

// Plan arithmetic on axis-aligned rectangles. The two axes are called x and z, but walls use the same
// arithmetic on (along the wall, height).
class RectSet {
 public:
  // The parts of base outside every hole, as few rectangles as a row-by-row merge gives.
  static std::vector<Rect> Subtract(const Rect& base, const std::vector<Rect>& holes);
  static std::vector<Rect> Subtract(const std::vector<Rect>& bases, const std::vector<Rect>& holes);
  // The outline of a set of rectangles that touch but do not overlap: sides shared by two of them drop out.
  static std::vector<RectEdge> Boundary(const std::vector<Rect>& rects);
};

}  // namespace content
