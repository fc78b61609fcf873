#pragma once

#include <array>

#include "engine/core/Color.h"
#include "engine/render/Mesh.h"

namespace content {

// Adds flat-shaded quads to a mesh: normals per face, UVs projected along the face's main axis
// in world units (so that tiling textures keep their size), a colour per corner.
class MeshBuilder {
 public:
  using Corners = std::array<engine::Vec3, 4>;
  using Colors = std::array<engine::Color, 4>;

  explicit MeshBuilder(engine::Mesh& mesh, float uvPerUnit = 0.5f) : mesh_(mesh), uvPerUnit_(uvPerUnit) {}

  // Corners in order around the quad, either way round; the quad is wound so that its front faces
  // `facing` (clockwise seen from the front).
  void Quad(const Corners& corners, const engine::Vec3& facing, const Colors& colors);
  void Quad(const Corners& corners, const engine::Vec3& facing, engine::Color color = engine::Color::White());

 private:
  engine::Mesh& mesh_;
  float uvPerUnit_;
};

}  // namespace content
