/*
 * Appends quads, boxes and strips to the mesh given at construction. Box and Strip work out
 * corners and UVs in a local frame, move them by `place` and hand them to Quad, which does the
 * writing. Each quad adds four vertices of its own, so neighbouring faces share none and edges
 * stay sharp.
 */
#include "content/school/FittingMesh.h"

#include <cstdint>

namespace content {

using engine::Vec2;
using engine::Vec3;

void FittingMesh::Quad(const Corners& c, const Uvs& uvs, const Vec3& facing) {
  // Only the sign of the dot product counts, so `facing` need not be of unit length. Box's front
  // face, for example, gives a cross product along -z against a facing of +z, so its normal is
  // flipped and the second index order is used.
  const Vec3 raw = glm::cross(c[1] - c[0], c[2] - c[0]);
  const bool reversed = glm::dot(raw, facing) < 0;
  const Vec3 normal = engine::SafeNormalize(reversed ? -raw : raw);
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  for (int i = 0; i < 4; ++i) {
    mesh_.positions.push_back(c[i]);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uvs[i]);
  }
  const std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
  const std::uint32_t backwards[6] = {0, 2, 1, 0, 3, 2};
  for (std::uint32_t k : reversed ? backwards : order) mesh_.indices.push_back(base + k);
}

void FittingMesh::Box(const engine::Mat4& place, const Vec3& lo, const Vec3& hi, float uvPerUnit, bool pictureFront,
                      bool closed) {
  auto p = [&](float x, float y, float z) { return Vec3(place * glm::vec4(x, y, z, 1)); };
  // With w = 0 the placement's translation drops out, as it must for a direction.
  auto dir = [&](const Vec3& d) { return Vec3(place * glm::vec4(d, 0)); };
  // Side faces of a picture box show a sliver of the picture's edge.
  const Uvs edge{Vec2(0.01f, 0.5f), Vec2(0.01f, 0.52f), Vec2(0.02f, 0.52f), Vec2(0.02f, 0.5f)};
  auto tiled = [&](float u0, float v0, float u1, float v1) {
    return pictureFront ? edge
                        : Uvs{Vec2(u0, v0) * uvPerUnit, Vec2(u0, v1) * uvPerUnit, Vec2(u1, v1) * uvPerUnit,
                              Vec2(u1, v0) * uvPerUnit};
  };
  const Uvs whole{Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)};
  // Front (+z) and back (-z): u along x, v up.
  Quad({p(lo.x, lo.y, hi.z), p(lo.x, hi.y, hi.z), p(hi.x, hi.y, hi.z), p(hi.x, lo.y, hi.z)},
       pictureFront ? whole : tiled(lo.x, lo.y, hi.x, hi.y), dir({0, 0, 1}));
  // u is negated here so that it grows from the first corner to the last, as on the front: x from
  // 0 to 2 at 0.5 per unit gives u from -1 to 0.
  Quad({p(hi.x, lo.y, lo.z), p(hi.x, hi.y, lo.z), p(lo.x, hi.y, lo.z), p(lo.x, lo.y, lo.z)},
       tiled(-hi.x, lo.y, -lo.x, hi.y), dir({0, 0, -1}));
  // Right and left: u along z.
  Quad({p(hi.x, lo.y, hi.z), p(hi.x, hi.y, hi.z), p(hi.x, hi.y, lo.z), p(hi.x, lo.y, lo.z)},
       tiled(hi.z, lo.y, lo.z, hi.y), dir({1, 0, 0}));
  Quad({p(lo.x, lo.y, lo.z), p(lo.x, hi.y, lo.z), p(lo.x, hi.y, hi.z), p(lo.x, lo.y, hi.z)},
       tiled(lo.z, lo.y, hi.z, hi.y), dir({-1, 0, 0}));
  // Top, and the bottom when it can be seen.
  Quad({p(lo.x, hi.y, lo.z), p(lo.x, hi.y, hi.z), p(hi.x, hi.y, hi.z), p(hi.x, hi.y, lo.z)},
       tiled(lo.x, lo.z, hi.x, hi.z), dir({0, 1, 0}));
  if (closed) {
    Quad({p(lo.x, lo.y, lo.z), p(hi.x, lo.y, lo.z), p(hi.x, lo.y, hi.z), p(lo.x, lo.y, hi.z)},
         tiled(lo.x, lo.z, hi.x, hi.z), dir({0, -1, 0}));
  }
}

void FittingMesh::Strip(const engine::Mat4& place, const Vec3& a, const Vec3& b, const Vec3& side, float width) {
  // `side` must be of unit length for the strip to come out `width` wide: 0.04 puts 0.02 on either
  // side of the line from a to b.
  const Vec3 half = side * (width / 2);
  const Vec3 facing = glm::cross(b - a, side);
  auto p = [&](const Vec3& v) { return Vec3(place * glm::vec4(v, 1)); };
  Quad({p(a - half), p(b - half), p(b + half), p(a + half)},
       {Vec2(0.1f, 0.1f), Vec2(0.1f, 0.9f), Vec2(0.15f, 0.9f), Vec2(0.15f, 0.1f)}, Vec3(place * glm::vec4(facing, 0)));
}

}  // namespace content
