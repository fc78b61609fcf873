#include "content/school/SlabShapes.h"

#include "content/school/RectSet.h"

namespace content {

namespace {

// Draws a band along the outer boundary of the rectangles taken together; it adds no collider.
void Edges(const std::vector<Rect>& rects, int storey, float y0, float y1, ShapeSink& sink) {
  for (const RectEdge& edge : RectSet::Boundary(rects)) {
    sink.Upright(storey, SchoolSurface::Wall, edge.a, edge.b, edge.outward, y0, y1, true, false);
  }
}

}  // namespace

void SlabShapes::Add(const SchoolMap& map, ShapeSink& sink) {
  for (int storey : map.Storeys()) {
    const float y = StoreyY(storey);
    const std::vector<Rect> floors = map.FloorsOn(storey);
    for (const Rect& r : floors) sink.Level(storey, SchoolSurface::Floor, r, y, true);
    Edges(floors, storey, y - (storey == 0 ? kFoundationDepth : kSlabThickness), y, sink);

    // A stairwell is open up to its top storey, which it shares the ceiling of. Rays skip back faces, and one cast
    // from a pivot on a floor starts on it, so the ceiling is solid both ways: it stops sight up from below and down
    // from the floor above.
    std::vector<Rect> openAbove;
    for (const Stair* stair : map.StairsThrough(storey)) {
      if (stair->lastFloor > storey) openAbove.push_back(stair->Shaft());
    }
    for (const Rect& r : RectSet::Subtract(map.SlabsOn(storey), openAbove)) {
      sink.Level(storey, SchoolSurface::Ceiling, r, y + kCeilingHeight, false);
      sink.Level(storey, SchoolSurface::Ceiling, r, y + kCeilingHeight, true, false);
    }

    const std::vector<Rect> roofs = RectSet::Subtract(map.SlabsOn(storey), map.SlabsOn(storey + 1));
    for (const Rect& r : roofs) sink.Level(storey, SchoolSurface::Roof, r, y + kStoreyHeight, true, true, false);
    Edges(roofs, storey, y + kCeilingHeight, y + kStoreyHeight, sink);
  }
  sink.Level(0, SchoolSurface::Ground, map.ground, -kFoundationDepth, true, true, false);
}

}  // namespace content
