#pragma once

#include "content/meshes/MeshBuilder.h"
#include "content/school/SchoolFurniture.h"

namespace content {

// The boxes that stand in the way of the player and the pursuers: one for each desk, chair, teacher's desk
// and locker, upright around whatever the piece covers (so a fallen one lies in a low wide box). Pieces
// flat on a wall get none: they stand out less than a wall's own rails.
class FurnitureSolids {
 public:
  static bool Blocks(FurnitureKind kind);
  // The piece's box without its bottom, which rests on the floor: ten triangles, fronts outward. It is
  // made at least `minHeight` tall, and `margin` wider on every side.
  static void Add(const FurniturePiece& piece, MeshBuilder& mesh, float minHeight = 0, float margin = 0);
};

}  // namespace content
