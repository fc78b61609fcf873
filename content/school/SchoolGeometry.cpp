#include "content/school/SchoolGeometry.h"

#include <algorithm>
#include <map>
#include <memory>

#include "content/meshes/MeshBuilder.h"
#include "content/school/FurnitureSolids.h"
#include "content/school/ShapeSink.h"
#include "content/school/SlabShapes.h"
#include "content/school/StairShapes.h"
#include "content/school/WallShapes.h"
#include "engine/nav/NavMeshSettings.h"

namespace content {

namespace {

using engine::Color;
using engine::Mesh;
using engine::Vec3;

// Above the navigation's climb of 0.4, with room for the voxels' rounding.
constexpr float kFurnitureNavigationHeight = 0.7f;

// Walls darken toward the floor, where grime gathers.
Color WallShade(float heightAboveFloor) {
  const float v = 0.72f + 0.28f * std::clamp(heightAboveFloor / 2.5f, 0.0f, 1.0f);
  return {v, v, v, 1};
}

MeshBuilder::Colors ShapeColors(const Shape& shape) {
  MeshBuilder::Colors colors;
  for (int i = 0; i < 4; ++i) {
    colors[i] =
        shape.surface == SchoolSurface::Wall ? WallShade(shape.corners[i].y - StoreyY(shape.storey)) : Color::White();
  }
  return colors;
}

const Opening* FindExitDoor(const SchoolMap& map, const Wall*& wallOut) {
  for (const Wall& wall : map.walls) {
    for (const Opening& o : wall.openings) {
      if (o.kind == OpeningKind::ExitDoor) {
        wallOut = &wall;
        return &o;
      }
    }
  }
  return nullptr;
}

// The exit door's leaf and push bar in the goal's space: x across the doorway, z out of the wall.
std::shared_ptr<Mesh> ExitDoorMesh(const SchoolMap& map) {
  auto mesh = std::make_shared<Mesh>();
  const Wall* wall = nullptr;
  const Opening* door = FindExitDoor(map, wall);
  if (!door) return mesh;
  const float halfWidth = (door->to - door->from) / 2;
  const float height = door->top - door->bottom;
  constexpr float halfThickness = 0.03f;
  ShapeSink sink;
  sink.Box(0, SchoolSurface::Door, {-halfWidth, 0, -halfThickness}, {halfWidth, height, halfThickness});
  sink.Box(0, SchoolSurface::Frame, {-halfWidth * 0.8f, 1.0f, halfThickness},
           {halfWidth * 0.8f, 1.06f, halfThickness + 0.06f});
  MeshBuilder builder(*mesh);
  for (const Shape& shape : sink.Shapes()) builder.Quad(shape.corners, shape.facing);
  return mesh;
}

std::shared_ptr<Mesh> FloodMesh(const SchoolMap& map) {
  auto mesh = std::make_shared<Mesh>();
  ShapeSink sink;
  for (const Rect& r : map.SlabsOn(0)) sink.Level(0, SchoolSurface::Floor, r, map.floodLevel, true);
  MeshBuilder builder(*mesh);
  for (const Shape& shape : sink.Shapes()) builder.Quad(shape.corners, shape.facing);
  return mesh;
}

}  // namespace

std::vector<Wall> SchoolGeometry::Walls(const SchoolMap& map) {
  std::vector<Wall> walls = map.walls;
  for (const Stair& stair : map.stairs) {
    const auto own = StairShapes::Walls(stair);
    walls.insert(walls.end(), own.begin(), own.end());
  }
  return walls;
}

SchoolGeometry SchoolGeometry::Build(const SchoolMap& map) { return Build(map, SchoolFurniture::Place(map)); }

SchoolGeometry SchoolGeometry::Build(const SchoolMap& map, const std::vector<FurniturePiece>& furniture) {
  ShapeSink sink;
  for (const Wall& wall : Walls(map)) WallShapes::Add(wall, sink);
  for (const Stair& stair : map.stairs) StairShapes::Add(stair, sink);
  SlabShapes::Add(map, sink);

  std::map<std::pair<int, SchoolSurface>, std::shared_ptr<Mesh>> drawn;
  auto colliders = std::make_shared<Mesh>();
  auto navigation = std::make_shared<Mesh>();
  MeshBuilder solid(*colliders);
  MeshBuilder walked(*navigation);
  for (const Shape& shape : sink.Shapes()) {
    if (shape.render) {
      auto& mesh = drawn[{shape.storey, shape.surface}];
      if (!mesh) mesh = std::make_shared<Mesh>();
      MeshBuilder(*mesh).Quad(shape.corners, shape.facing, ShapeColors(shape));
    }
    if (shape.solid) {
      solid.Quad(shape.corners, shape.facing);
      // Ceilings stop sight and heads, but they would only add spans under the floor above to the navigation.
      const bool walkedOn = shape.storey != SchoolMap::kTrapFieldFloor && shape.surface != SchoolSurface::Ceiling;
      if (walkedOn) walked.Quad(shape.corners, shape.facing);
    }
  }

  std::map<int, std::shared_ptr<Mesh>> furnitureSolids;
  for (const FurniturePiece& piece : furniture) {
    if (!FurnitureSolids::Blocks(piece.kind)) continue;
    auto& mesh = furnitureSolids[piece.Storey()];
    if (!mesh) mesh = std::make_shared<Mesh>();
    MeshBuilder box(*mesh);
    FurnitureSolids::Add(piece, box);
    // A fallen desk or chair lies lower than the navigation's climb, yet the player's capsule cannot step
    // onto it: to the navigation it stands taller, so routes go round it. The navigation's voxels round a
    // box's edge in by up to a cell: grown by most of one, the rows of desks and chairs leave aisles the
    // player's body passes without snagging on a corner. (A teacher's desk, grown, would keep a walkable top.)
    const bool rows = piece.kind == FurnitureKind::Desk || piece.kind == FurnitureKind::Chair;
    FurnitureSolids::Add(piece, walked, kFurnitureNavigationHeight,
                         rows ? engine::NavMeshSettings{}.cellSize * 0.75f : 0);
  }

  // The geometry is kept for the whole run: the solid faces need no normals, UVs or colours, and no
  // mesh needs the room its vectors grew into.
  SchoolGeometry geometry;
  for (auto& [storey, mesh] : furnitureSolids) {
    mesh->KeepShapeOnly();
    geometry.furniture.push_back({storey, std::move(mesh)});
  }
  for (auto& [key, mesh] : drawn) {
    mesh->ShrinkToFit();
    geometry.pieces.push_back({key.first, key.second, std::move(mesh)});
  }
  colliders->KeepShapeOnly();
  navigation->KeepShapeOnly();
  geometry.colliders = std::move(colliders);
  geometry.navigation = std::move(navigation);
  geometry.flood = FloodMesh(map);
  geometry.exitDoor = ExitDoorMesh(map);
  return geometry;
}

}  // namespace content
