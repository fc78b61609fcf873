#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
#include "engine/render/Mesh.h"

namespace navtest {

// Three storeys 4 apart, stacked, joined by two ramps, with a wall across the ground floor and an island
// no ramp reaches (all in world units):
//   ground  y 0, x 0..30, z 0..10; wall at x 10 from z 0 to 7, leaving a gap at z 7..10
//   ramp 1  on the ground at z 6..10, from x 28 (y 0) up to x 18 (y 4)
//   first   y 4, x 0..18, z 0..10
//   ramp 2  on the first floor at z 0..4, from x 2 (y 4) up to x 12 (y 8)
//   second  y 8, x 12..30, z 0..10
//   island  y 0, x 40..50, z 0..10
engine::Mesh StoreyMap();

// An upward-facing quad over x0..x1, z0..z1, its height going linearly from y0 at x0 to y1 at x1.
void AddFloor(engine::Mesh& mesh, float x0, float x1, float z0, float z1, float y0, float y1);
// A closed box, faces outward.
void AddBox(engine::Mesh& mesh, const engine::Vec3& min, const engine::Vec3& max);

// StoreyMap built once for the whole test program (the build is the slow part).
std::shared_ptr<const engine::NavMeshData> StoreyNavMesh();

inline const engine::Vec3 kGroundStart{5, 0, 2};
inline const engine::Vec3 kTopGoal{25, 8, 5};

}  // namespace navtest
