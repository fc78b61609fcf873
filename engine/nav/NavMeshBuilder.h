#pragma once

#include <memory>

#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshSettings.h"
#include "engine/render/Mesh.h"

namespace engine {

// Builds a tiled navigation mesh with Recast from static world-space triangles.
// Triangles whose front faces up within the slope limit are walkable; all others only block.
class NavMeshBuilder {
 public:
  // Triangles with indices outside the vertex list are skipped (one log line). Geometry with nothing
  // walkable gives a mesh without tiles, on which every query finds nothing. The tiles are built side by side
  // on every core, or on at most `threads` of them; the mesh is the same to the byte however many there are.
  static std::shared_ptr<const NavMeshData> Build(const Mesh& geometry, const NavMeshSettings& settings = {},
                                                  unsigned threads = 0);
};

}  // namespace engine
