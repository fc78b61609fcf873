/*
 * Appends each quad as four vertices of its own and two triangles, so neighbouring faces share no
 * normals and keep hard edges.
 */
#include "content/meshes/MeshBuilder.h"

#include <cmath>
#include <cstdint>

namespace content {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

void MeshBuilder::Quad(const Corners& corners, const Vec3& facing, const Colors& colors) {
  // Only the first three corners give the normal, so they must not lie on one line. Corners
  // (0,0,0), (1,0,0), (1,1,0) give +z; a facing of -z flips the normal and picks the backwards
  // order.
  const Vec3 raw = glm::cross(corners[1] - corners[0], corners[2] - corners[0]);
  const bool reversed = glm::dot(raw, facing) < 0;
  const Vec3 normal = engine::SafeNormalize(reversed ? -raw : raw);

  const Vec3 a = glm::abs(normal);
  auto uv = [&](const Vec3& p) {
    if (a.y >= a.x && a.y >= a.z) return Vec2(p.x, p.z) * uvPerUnit_;
    if (a.x >= a.z) return Vec2(p.z, p.y) * uvPerUnit_;
    return Vec2(p.x, p.y) * uvPerUnit_;
  };
  // Taken before the corners are added, so the indices point at this quad's own vertices.
  const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
  for (int i = 0; i < 4; ++i) {
    mesh_.positions.push_back(corners[i]);
    mesh_.normals.push_back(normal);
    mesh_.uvs.push_back(uv(corners[i]));
    mesh_.colors.push_back(colors[i]);
  }
  // The engine's front normal of (a, b, c) is (b - a) x (c - a); corners whose order gives the other side go backwards.
  const std::uint32_t order[6] = {0, 1, 2, 0, 2, 3};
  const std::uint32_t backwards[6] = {0, 2, 1, 0, 3, 2};
  for (std::uint32_t k : reversed ? backwards : order) mesh_.indices.push_back(base + k);
}

void MeshBuilder::Quad(const Corners& corners, const Vec3& facing, Color color) {
  Quad(corners, facing, Colors{color, color, color, color});
}

}  // namespace content
