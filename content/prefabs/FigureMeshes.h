#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace content {

// Smooth, rounded meshes for the figures: limbs, heads, cloth and hair, with normals that shade softly
// under the torch instead of the faceted look of the props' boxes.
class FigureMeshes {
 public:
  // One ring of a lathe: its height, half-widths across (x) and front to back (z), and how far its centre
  // sits forward of the axis.
  struct Ring {
    float y;
    float rx;
    float rz;
    float forward = 0;
  };

  // A surface of `columns` x `rows` quads through at(u, v), u and v in 0..1, its normals pointing away
  // from centre(u, v). UVs are (u, v).
  static engine::MeshRef Surface(int columns, int rows, const std::function<engine::Vec3(float u, float v)>& at,
                                 const std::function<engine::Vec3(float u, float v)>& centre);
  // A closed body of revolution through rings ordered from the bottom up (a ring of zero size closes an
  // end). u runs once round starting behind, so u 0.5 faces +z; v runs from the lowest ring to the highest.
  static engine::MeshRef Lathe(const std::vector<Ring>& rings, int segments = 14);
  // A rounded limb hanging from its joint at the origin down to -length, tapering from `top` to `bottom`
  // radius; depth scales its front-to-back thickness.
  static engine::MeshRef Limb(float length, float top, float bottom, float depth = 1);
  static engine::MeshRef Ellipsoid(engine::Vec3 radii, int segments = 14);
  // Hair falling from a crown, a skirt or a coat's tails: a curved sheet round the y axis over the angles
  // [from, to] (degrees, 0 is +z), `radius` at the top and `flare` wider at the bottom, hanging `length`
  // below y 0, its lower edge ragged by up to `ragged`. Meant for a double-sided material.
  static engine::MeshRef Drape(float from, float to, float radius, float flare, float length, float ragged,
                               unsigned seed);
};

}  // namespace content
