#pragma once

#include <vector>

#include "content/meshes/MeshBuilder.h"
#include "content/school/SchoolParts.h"
#include "content/school/SchoolSurface.h"

namespace content {

// One quad of the school, before it is sorted into meshes.
struct Shape {
  int storey = 0;
  SchoolSurface surface = SchoolSurface::Wall;
  MeshBuilder::Corners corners;
  engine::Vec3 facing{0};
  bool render = true;  // drawn
  bool solid = true;   // in the colliders and in the navigation input
};

// Collects the quads that the plan's parts turn into.
class ShapeSink {
 public:
  void Quad(int storey, SchoolSurface surface, const MeshBuilder::Corners& corners, const engine::Vec3& facing,
            bool render = true, bool solid = true);
  // A horizontal rectangle at height y, facing up or down.
  void Level(int storey, SchoolSurface surface, const Rect& rect, float y, bool up, bool render = true,
             bool solid = true);
  // A vertical face over a plan edge, from y0 to y1, facing the edge's outward direction.
  void Upright(int storey, SchoolSurface surface, engine::Vec2 a, engine::Vec2 b, engine::Vec2 outward, float y0,
               float y1, bool render = true, bool solid = true);
  // The six faces of an axis-aligned box.
  void Box(int storey, SchoolSurface surface, const engine::Vec3& min, const engine::Vec3& max, bool render = true,
           bool solid = true);

  const std::vector<Shape>& Shapes() const { return shapes_; }

 private:
  std::vector<Shape> shapes_;
};

}  // namespace content
