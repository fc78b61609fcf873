/*
 * Turns one stairwell record into the walls that enclose it and the ramps inside it. Both jobs are
 * laid out in the stair's own coordinates, d inward from the corridor and s across the lanes, and
 * Stair::At maps them to the world, so the same numbers serve whichever axis the stair faces. The
 * two methods share no state: Walls returns wall records, while Add writes quads straight to the
 * sink.
 */
#include "content/school/StairShapes.h"

#include <algorithm>
#include <cmath>

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float T = kWallThickness;
constexpr float W = Stair::kLaneWidth;
constexpr float laneB = Stair::kLaneWidth + Stair::kSpine;

// A wall over the stairwell's box d0..d1 (inward) by s0..s1 (lateral), running along its longer side.
Wall ShaftWall(const Stair& stair, const std::string& part, float d0, float d1, float s0, float s1, int first, int last,
               float bottom = 0, float top = kCeilingHeight) {
  // The stair's axes may point in negative directions, so the corners are put in order here: from
  // z 10 with inward (0, -1), d 0.2..8 becomes z 2..9.8.
  const Vec2 p = stair.At(d0, s0), q = stair.At(d1, s1);
  const Rect r{std::min(p.x, q.x), std::min(p.y, q.y), std::max(p.x, q.x), std::max(p.y, q.y)};
  Wall wall;
  wall.name = stair.name + part;
  wall.run = r.Width() >= r.Depth() ? Run::AlongX : Run::AlongZ;
  if (wall.run == Run::AlongX) {
    wall.from = r.minX, wall.to = r.maxX, wall.acrossMin = r.minZ, wall.acrossMax = r.maxZ;
  } else {
    wall.from = r.minZ, wall.to = r.maxZ, wall.acrossMin = r.minX, wall.acrossMax = r.maxX;
  }
  wall.firstFloor = first;
  wall.lastFloor = last;
  wall.bottom = bottom;
  wall.top = top;
  return wall;
}

}  // namespace

// On the first storey lane B's mouth leads only under the second flight, so a full wall closes it;
// higher up that flight arrives there. On the last storey no flight leaves lane A, so a rail
// guards the drop.
std::vector<Wall> StairShapes::Walls(const Stair& stair) {
  const int first = stair.firstFloor, last = stair.lastFloor;
  const float depth = Stair::kDepth, width = Stair::kWidth;
  // The corridor's own wall fills d 0..T beside the stairwell, so the sides start behind it.
  std::vector<Wall> walls{
      ShaftWall(stair, "SideA", T, depth, -T, 0, first, last),
      ShaftWall(stair, "SideB", T, depth, width, width + T, first, last),
      ShaftWall(stair, "End", depth, depth + T, -T, width + T, first, last),
      ShaftWall(stair, "Spine", 0, Stair::kFlight, W, laneB, first, last),
      ShaftWall(stair, "LintelA", 0, T, 0, W, first, last, kLintelBottom),
      ShaftWall(stair, "UnderFlight", 0, T, laneB, width, first, first),
      ShaftWall(stair, "Rail", 0, T, 0, W, last, last, 0, kRailHeight),
  };
  // A stair on a single storey would give this wall a backward range.
  if (last > first) walls.push_back(ShaftWall(stair, "LintelB", 0, T, laneB, width, first + 1, last, kLintelBottom));
  return walls;
}

void StairShapes::Add(const Stair& stair, ShapeSink& sink) {
  auto at = [&](float d, float s, float y) {
    const Vec2 p = stair.At(d, s);
    return Vec3(p.x, y, p.y);
  };
  const Vec3 down(0, -kSlabThickness, 0);
  // Height y0 belongs to d0 and y1 to d1, even when d0 is the larger.
  auto slope = [&](int storey, float d0, float d1, float s0, float s1, float y0, float y1) {
    const MeshBuilder::Corners top{at(d0, s0, y0), at(d1, s0, y1), at(d1, s1, y1), at(d0, s1, y0)};
    sink.Quad(storey, SchoolSurface::Stairs, top, {0, 1, 0});
    // The underside stops sight both ways, as a ceiling does.
    const MeshBuilder::Corners under{top[0] + down, top[1] + down, top[2] + down, top[3] + down};
    sink.Quad(storey, SchoolSurface::Ceiling, under, {0, -1, 0});
    sink.Quad(storey, SchoolSurface::Ceiling, under, {0, 1, 0}, false);
  };
  const float half = kStoreyHeight / 2;
  // The last storey has no flight up. Storey 1 climbs from 4 to 6, crosses the landing at 6 and
  // returns up to 8.
  for (int storey = stair.firstFloor; storey < stair.lastFloor; ++storey) {
    const float y = StoreyY(storey);
    slope(storey, 0, Stair::kFlight, 0, W, y, y + half);
    slope(storey, Stair::kFlight, Stair::kDepth, 0, Stair::kWidth, y + half, y + half);
    slope(storey, Stair::kFlight, 0, laneB, Stair::kWidth, y + half, y + kStoreyHeight);
  }
}

}  // namespace content
