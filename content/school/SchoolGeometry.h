#pragma once

#include <vector>

#include "content/school/SchoolFurniture.h"
#include "content/school/SchoolMap.h"
#include "content/school/SchoolSurface.h"
#include "engine/render/Mesh.h"

namespace content {

// The drawn meshes of one storey and one surface kind.
struct SchoolPiece {
  int storey = 0;
  SchoolSurface surface = SchoolSurface::Wall;
  engine::MeshRef mesh;
};

// The solid boxes of one storey's furniture.
struct FurnitureSolid {
  int storey = 0;
  engine::MeshRef mesh;
};

// Everything made from the plan: what is drawn, what is solid and what is walked on.
struct SchoolGeometry {
  std::vector<SchoolPiece> pieces;  // non-empty ones only
  // Every solid face, the trap field's too: floors and ramps face up, ceilings and the flights' undersides down.
  engine::MeshRef colliders;
  // Per storey the boxes of the furniture that stands in the way, fronts outward and without bottoms;
  // kept apart from the walls so the shell's collider stays that of the plan.
  std::vector<FurnitureSolid> furniture;
  // The school's solid faces without the trap field and the ceilings, the furniture's boxes with them: up-facing floors
  // and ramps are walked on, walls and the rest block (a desk's top lies above the climb, an island of its
  // own).
  engine::MeshRef navigation;
  // The last night's flood: a surface at the flood level over the whole ground floor.
  engine::MeshRef flood;
  // The exit door's leaf, in the goal's own space; its collider is among the colliders.
  engine::MeshRef exitDoor;

  static SchoolGeometry Build(const SchoolMap& map);
  static SchoolGeometry Build(const SchoolMap& map, const std::vector<FurniturePiece>& furniture);
  // The plan's walls with the stairwells' walls.
  static std::vector<Wall> Walls(const SchoolMap& map);
};

}  // namespace content
