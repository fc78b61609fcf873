/*
 * Answers ray and standing-room questions against a triangle mesh. The constructor files each
 * triangle under the plan cells its bounding box touches, Raycast searches the cells spanned by
 * the ray and keeps the nearest front-facing hit, and FreeFloor combines several rays into a
 * reason or an empty string. The mesh is held by reference and binned once, so it must outlive the
 * probe and keep its triangles unchanged.
 */
#include "tests/content/SchoolProbe.h"

#include <algorithm>
#include <cmath>
#include <sstream>

using engine::Vec3;

SchoolProbe::SchoolProbe(const engine::Mesh& mesh, float cell) : mesh_(mesh), cell_(cell) {
  for (std::uint32_t t = 0; t < mesh.TriangleCount(); ++t) {
    // Starts inside out, so the first vertex sets both bounds.
    Vec3 lo(INFINITY), hi(-INFINITY);
    for (int k = 0; k < 3; ++k) {
      lo = glm::min(lo, mesh.positions[mesh.indices[t * 3 + k]]);
      hi = glm::max(hi, mesh.positions[mesh.indices[t * 3 + k]]);
    }
    for (int i = CellOf(lo.x); i <= CellOf(hi.x); ++i) {
      for (int j = CellOf(lo.z); j <= CellOf(hi.z); ++j) bins_[Key(i, j)].push_back(t);
    }
  }
}

// Rounds down, where a plain cast would round toward zero and merge the cells on either side of
// it: with cells of 2, -0.5 falls in cell -1 and 0.5 in cell 0.
int SchoolProbe::CellOf(float v) const { return static_cast<int>(std::floor(v / cell_)); }

std::optional<SchoolProbe::Hit> SchoolProbe::Raycast(const Vec3& origin, const Vec3& direction,
                                                     float maxDistance) const {
  // Unit length makes d below a distance in world units; a zero direction cannot be normalised and
  // must not be passed.
  const Vec3 dir = glm::normalize(direction);
  const Vec3 end = origin + dir * maxDistance;
  std::optional<Hit> best;
  // Visits the whole rectangle between the ray's ends: a diagonal from 0 to 10 on both axes with
  // cells of 2 looks up 36 cells, while a vertical ray needs one.
  for (int i = CellOf(std::min(origin.x, end.x)); i <= CellOf(std::max(origin.x, end.x)); ++i) {
    for (int j = CellOf(std::min(origin.z, end.z)); j <= CellOf(std::max(origin.z, end.z)); ++j) {
      const auto bin = bins_.find(Key(i, j));
      if (bin == bins_.end()) continue;
      for (std::uint32_t t : bin->second) {
        const Vec3& a = mesh_.positions[mesh_.indices[t * 3]];
        const Vec3& b = mesh_.positions[mesh_.indices[t * 3 + 1]];
        const Vec3& c = mesh_.positions[mesh_.indices[t * 3 + 2]];
        // A triangle without area gives a zero vector here and is skipped by the next test, so the
        // normalize below never divides by zero.
        const Vec3 front = glm::cross(b - a, c - a);
        if (glm::dot(front, dir) >= 0) continue;  // back faces do not stop rays
        // Moller-Trumbore.
        const Vec3 e1 = b - a, e2 = c - a;
        const Vec3 p = glm::cross(dir, e2);
        const float det = glm::dot(e1, p);
        if (std::fabs(det) < 1e-12f) continue;
        const Vec3 s = origin - a;
        const float u = glm::dot(s, p) / det;
        if (u < 0 || u > 1) continue;
        const Vec3 q = glm::cross(s, e1);
        const float v = glm::dot(dir, q) / det;
        if (v < 0 || u + v > 1) continue;
        const float d = glm::dot(e2, q) / det;
        // A triangle filed in several cells can come up again; its equal distance is then
        // rejected.
        if (d < 0 || d > maxDistance || (best && d >= best->distance)) continue;
        best = Hit{d, origin + dir * d, glm::normalize(front)};
      }
    }
  }
  return best;
}

std::string SchoolProbe::FreeFloor(const Vec3& floorPoint, float radius, float minNormalY) const {
  std::ostringstream why;
  const auto floor = Raycast(floorPoint + Vec3(0, 1, 0), {0, -1, 0}, 1.5f);
  if (!floor || std::fabs(floor->point.y - floorPoint.y) > 0.01f || floor->normal.y < minNormalY) {
    why << "no floor under it";
    if (floor) why << " (first hit at y " << floor->point.y << ")";
    return why.str();
  }
  // Rays out of the middle and back in from the rim: a wall crossing the disc is met from one side or the other.
  for (float h : {0.3f, 1.0f, 1.7f}) {
    for (int k = 0; k < 8; ++k) {
      const float angle = static_cast<float>(k) * 0.785398f;
      const Vec3 dir(std::cos(angle), 0, std::sin(angle));
      const Vec3 centre = floorPoint + Vec3(0, h, 0);
      if (const auto out = Raycast(centre, dir, radius)) {
        why << "wall " << out->distance << " away toward (" << dir.x << ", " << dir.z << ") at height " << h;
        return why.str();
      }
      if (Raycast(centre + dir * radius, -dir, radius)) {
        why << "inside a wall, seen from (" << dir.x << ", " << dir.z << ") at height " << h;
        return why.str();
      }
    }
  }
  // Solid surfaces face up, so headroom is looked for from above.
  if (const auto above = Raycast(floorPoint + Vec3(0, 2.2f, 0), {0, -1, 0}, 2.1f)) {
    // The ray ended 0.1 above the floor point, so the floor itself cannot be this hit.
    why << "something overhead at y " << above->point.y;
    return why.str();
  }
  return "";
}
