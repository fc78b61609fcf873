#pragma once

#include <array>

#include "engine/render/Mesh.h"

namespace content {

// Adds quads and boxes with UVs of their own to a mesh, for furniture and trims whose pictures are laid
// on a piece rather than projected from the world. They carry no vertex colours: the renderer draws a
// mesh without them untinted.
class FittingMesh {
 public:
  using Corners = std::array<engine::Vec3, 4>;
  using Uvs = std::array<engine::Vec2, 4>;

  explicit FittingMesh(engine::Mesh& mesh) : mesh_(mesh) {}

  // Corners in order around the quad; it is wound to face `facing`.
  void Quad(const Corners& corners, const Uvs& uvs, const engine::Vec3& facing);
  // A box given in a local frame and placed by `place`. Its faces tile the picture at `uvPerUnit`,
  // except that with `pictureFront` its +z face shows the whole picture and the others only its edge.
  // A box without `closed` leaves its bottom open: it stands on the floor.
  void Box(const engine::Mat4& place, const engine::Vec3& lo, const engine::Vec3& hi, float uvPerUnit,
           bool pictureFront = false, bool closed = false);
  // A thin strip from a to b of the given width, flat across `side` (drawn from both faces by its material).
  void Strip(const engine::Mat4& place, const engine::Vec3& a, const engine::Vec3& b, const engine::Vec3& side,
             float width);

 private:
  engine::Mesh& mesh_;
};

}  // namespace content
