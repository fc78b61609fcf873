#pragma once

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content {

// Small meshes for props, with each face's picture stretched once over it (0..1 UVs), unlike the
// school's surfaces whose pictures tile in world units.
class PropMeshes {
 public:
  // A box centred on the origin. Its front (-z) face shows the whole texture upright; the other faces too.
  static engine::MeshRef Box(engine::Vec3 size);
  // A box standing on the origin: its bottom face at y 0.
  static engine::MeshRef StandingBox(engine::Vec3 size);
  // A flat picture in the x-y plane facing -z, centred on the origin.
  static engine::MeshRef Quad(engine::Vec2 size);
  // A flat picture on the ground, facing up.
  static engine::MeshRef FloorQuad(engine::Vec2 size);
  // An upright cylinder standing on the origin, its side wrapped once round by the texture; open at the top
  // when `open` (a bin), closed otherwise (a can).
  static engine::MeshRef Cylinder(float radius, float height, int segments, bool open = false);
  // A lumpy ball, as a crumpled sheet of paper is; the same `seed` gives the same lumps.
  static engine::MeshRef Lump(float radius, unsigned seed);

  // Yaw and pitch (degrees, as Euler angles x and y) that look from `from` toward `to`.
  static engine::Vec3 LookAngles(engine::Vec3 from, engine::Vec3 to);
};

}  // namespace content
