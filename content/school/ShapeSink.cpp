/*
 * Collects the school's faces as a flat list of quads. Level and Upright turn a rectangle or a
 * plan edge into corners, Box calls those two for its six sides, and they all end in Quad, which
 * appends to the list. Shapes come out in the order they were added.
 */
#include "content/school/ShapeSink.h"

namespace content {

using engine::Vec2;
using engine::Vec3;

// Facing is stored next to the corners because their order doesn't tell the side: Level passes the
// same order for up and for down.
void ShapeSink::Quad(int storey, SchoolSurface surface, const MeshBuilder::Corners& corners, const Vec3& facing,
                     bool render, bool solid) {
  // A quad that is neither drawn nor solid would serve nobody, so it is dropped.
  if (!render && !solid) return;
  shapes_.push_back({storey, surface, corners, facing, render, solid});
}

void ShapeSink::Level(int storey, SchoolSurface surface, const Rect& r, float y, bool up, bool render, bool solid) {
  if (r.Empty()) return;
  Quad(storey, surface,
       {Vec3(r.minX, y, r.minZ), Vec3(r.minX, y, r.maxZ), Vec3(r.maxX, y, r.maxZ), Vec3(r.maxX, y, r.minZ)},
       {0, up ? 1.0f : -1.0f, 0}, render, solid);
}

void ShapeSink::Upright(int storey, SchoolSurface surface, Vec2 a, Vec2 b, Vec2 outward, float y0, float y1,
                        bool render, bool solid) {
  // Faces without height or length are skipped, so callers may pass spans that shrink to nothing.
  if (y1 <= y0 || a == b) return;
  Quad(storey, surface, {Vec3(a.x, y0, a.y), Vec3(a.x, y1, a.y), Vec3(b.x, y1, b.y), Vec3(b.x, y0, b.y)},
       {outward.x, 0, outward.y}, render, solid);
}

// Needs lo at or below hi on each axis; with a swapped pair some faces are dropped as empty and
// others stay.
void ShapeSink::Box(int storey, SchoolSurface surface, const Vec3& lo, const Vec3& hi, bool render, bool solid) {
  const Rect plan{lo.x, lo.z, hi.x, hi.z};
  Level(storey, surface, plan, hi.y, true, render, solid);
  Level(storey, surface, plan, lo.y, false, render, solid);
  Upright(storey, surface, {hi.x, lo.z}, {hi.x, hi.z}, {1, 0}, lo.y, hi.y, render, solid);
  Upright(storey, surface, {lo.x, lo.z}, {lo.x, hi.z}, {-1, 0}, lo.y, hi.y, render, solid);
  Upright(storey, surface, {lo.x, hi.z}, {hi.x, hi.z}, {0, 1}, lo.y, hi.y, render, solid);
  Upright(storey, surface, {lo.x, lo.z}, {hi.x, lo.z}, {0, -1}, lo.y, hi.y, render, solid);
}

}  // namespace content
