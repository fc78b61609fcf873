#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

// Triangle geometry shared by rendering, colliders and the navigation mesh build.
// Triangles wind clockwise seen from their front, as in the usual left-handed engines.
struct Mesh {
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<Color> colors;  // optional, per vertex
  std::vector<std::uint32_t> indices;

  std::size_t TriangleCount() const { return indices.size() / 3; }
  void Append(const Mesh& other, const Mat4& transform = Mat4(1));
  // A hash of positions and indices, for caches keyed on geometry.
  std::uint64_t GeometryHash() const;
  // Recomputes flat per-face normals where normals are missing.
  void EnsureNormals();
  // Gives back the room the vectors grew into while the mesh was built; for a finished mesh kept for
  // the whole run.
  void ShrinkToFit();
  // Keeps only positions and indices, all that colliders and the navigation build read, and shrinks.
  void KeepShapeOnly();
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace engine
