/*
 * Cuts holes out of rectangles and finds the outline of a set of them. Subtract lays a grid
 * through the edges of the holes and joins the cells that are left; Boundary treats each side as
 * an interval and takes away what its neighbours cover. Both compare coordinates with the same
 * small tolerance, so that rounding leaves no slivers.
 */
#include "content/school/RectSet.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace content {

namespace {

// Plan coordinates are typed to the centimetre, so anything closer than this is the same line.
constexpr float kSame = 1e-4f;

// Sorting comes first because std::unique only drops neighbours: 2, 5, 2.00005 becomes 2, 5.
void SortUnique(std::vector<float>& values) {
  std::sort(values.begin(), values.end());
  values.erase(std::unique(values.begin(), values.end(), [](float a, float b) { return std::fabs(a - b) < kSame; }),
               values.end());
}

using Interval = std::pair<float, float>;

// [from, to] minus the given intervals.
std::vector<Interval> Remaining(float from, float to, std::vector<Interval> covered) {
  // Sorted by start, the intervals can be swept once, with `at` as the end of what is dealt with
  // so far. [0, 10] minus [2, 4] and [3, 6] leaves [0, 2] and [6, 10]: the second interval starts
  // before `at` = 4, so it only moves `at` on to 6.
  std::sort(covered.begin(), covered.end());
  std::vector<Interval> left;
  float at = from;
  for (const auto& [a, b] : covered) {
    if (b <= at + kSame) continue;
    if (a > at + kSame) left.emplace_back(at, std::min(a, to));
    at = std::max(at, b);
    if (at >= to - kSame) break;
  }
  if (at < to - kSame) left.emplace_back(at, to);
  return left;
}

}  // namespace

std::vector<Rect> RectSet::Subtract(const Rect& base, const std::vector<Rect>& holes) {
  std::vector<Rect> cutting;
  for (const Rect& hole : holes) {
    if (hole.Overlaps(base)) cutting.push_back(hole);
  }
  if (cutting.empty()) return {base};

  // The grid lines are the base's sides and the holes' sides, clamped to the base. A base of 10 by
  // 4 with a hole at x 3 to 5, z 0 to 2 gives xs 0, 3, 5, 10 and zs 0, 2, 4. The lower row leaves
  // two rectangles and the upper row a third over the full width.
  std::vector<float> xs{base.minX, base.maxX};
  std::vector<float> zs{base.minZ, base.maxZ};
  for (const Rect& hole : cutting) {
    xs.push_back(std::clamp(hole.minX, base.minX, base.maxX));
    xs.push_back(std::clamp(hole.maxX, base.minX, base.maxX));
    zs.push_back(std::clamp(hole.minZ, base.minZ, base.maxZ));
    zs.push_back(std::clamp(hole.maxZ, base.minZ, base.maxZ));
  }
  SortUnique(xs);
  SortUnique(zs);

  // Cells of the grid the cuts make, kept when no hole covers their middle; runs of kept cells in a row
  // become one rectangle, and a run that repeats the one below it extends that rectangle.
  std::vector<Rect> result;
  // Indices stay valid when `result` grows, where pointers might not.
  std::vector<std::size_t> openBelow;  // indices into result of the previous row's runs
  for (std::size_t j = 0; j + 1 < zs.size(); ++j) {
    const float midZ = (zs[j] + zs[j + 1]) / 2;
    std::vector<std::size_t> openHere;
    std::size_t i = 0;
    while (i + 1 < xs.size()) {
      auto kept = [&](std::size_t cell) {
        // No hole's side runs through a cell, so its middle speaks for the whole of it and keeps
        // the test away from rounding at the edges.
        const float midX = (xs[cell] + xs[cell + 1]) / 2;
        return std::none_of(cutting.begin(), cutting.end(), [&](const Rect& h) {
          return midX > h.minX && midX < h.maxX && midZ > h.minZ && midZ < h.maxZ;
        });
      };
      if (!kept(i)) {
        ++i;
        continue;
      }
      // `end` is the last cell of the run. Cell end + 1 needs the grid line at end + 2, hence the
      // bound of the loop.
      std::size_t end = i;
      while (end + 2 < xs.size() && kept(end + 1)) ++end;
      const float x0 = xs[i], x1 = xs[end + 1];
      auto below = std::find_if(openBelow.begin(), openBelow.end(), [&](std::size_t k) {
        return std::fabs(result[k].minX - x0) < kSame && std::fabs(result[k].maxX - x1) < kSame;
      });
      if (below != openBelow.end()) {
        result[*below].maxZ = zs[j + 1];
        openHere.push_back(*below);
      } else {
        result.push_back({x0, zs[j], x1, zs[j + 1]});
        openHere.push_back(result.size() - 1);
      }
      i = end + 1;
    }
    // Only runs of the row just done may be extended. Stretching an older one would cover the hole
    // in between.
    openBelow = std::move(openHere);
  }
  return result;
}

std::vector<Rect> RectSet::Subtract(const std::vector<Rect>& bases, const std::vector<Rect>& holes) {
  std::vector<Rect> result;
  for (const Rect& base : bases) {
    // Each base is cut on its own: pieces of different bases are not merged, and bases that
    // overlap give pieces that overlap.
    const auto parts = Subtract(base, holes);
    result.insert(result.end(), parts.begin(), parts.end());
  }
  return result;
}

std::vector<RectEdge> RectSet::Boundary(const std::vector<Rect>& rects) {
  std::vector<RectEdge> edges;
  using engine::Vec2;
  for (const Rect& r : rects) {
    // Each side, minus the stretches where a neighbour's opposite side lies on the same line.
    std::vector<Interval> east, west, north, south;
    for (const Rect& o : rects) {
      if (&o == &r) continue;
      // Strict comparisons, so a neighbour that meets this one only at a corner covers nothing.
      const bool zOverlap = o.minZ < r.maxZ && r.minZ < o.maxZ;
      const bool xOverlap = o.minX < r.maxX && r.minX < o.maxX;
      if (zOverlap && std::fabs(o.minX - r.maxX) < kSame) east.emplace_back(o.minZ, o.maxZ);
      if (zOverlap && std::fabs(o.maxX - r.minX) < kSame) west.emplace_back(o.minZ, o.maxZ);
      if (xOverlap && std::fabs(o.minZ - r.maxZ) < kSame) north.emplace_back(o.minX, o.maxX);
      if (xOverlap && std::fabs(o.maxZ - r.minZ) < kSame) south.emplace_back(o.minX, o.maxX);
    }
    // Segments run towards the larger coordinate on every side, so only `outward` tells which side
    // is out. For a square from 0 to 4 with a neighbour on its east side at z 1 to 3, the pieces z
    // 0 to 1 and 3 to 4 remain.
    for (const auto& [a, b] : Remaining(r.minZ, r.maxZ, east)) edges.push_back({{r.maxX, a}, {r.maxX, b}, {1, 0}});
    for (const auto& [a, b] : Remaining(r.minZ, r.maxZ, west)) edges.push_back({{r.minX, a}, {r.minX, b}, {-1, 0}});
    for (const auto& [a, b] : Remaining(r.minX, r.maxX, north)) edges.push_back({{a, r.maxZ}, {b, r.maxZ}, {0, 1}});
    for (const auto& [a, b] : Remaining(r.minX, r.maxX, south)) edges.push_back({{a, r.minZ}, {b, r.minZ}, {0, -1}});
  }
  return edges;
}

}  // namespace content
