/*
 * Makes meshes by sampling a function of u and v on a grid. Surface does the sampling, the normals
 * and the triangles; Lathe and Drape each hand it a position function and a centre function, and
 * Limb and Ellipsoid only compute rings for Lathe. Rings run from the bottom up, so v 0 is the
 * lowest edge throughout. Each call returns a new mesh and keeps no state.
 */
#include "content/prefabs/FigureMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "content/textures/DrawRandom.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// Linear between the two rings around v, with v spread evenly over the rings.
FigureMeshes::Ring RingAt(const std::vector<FigureMeshes::Ring>& rings, float v) {
  // Needs at least two rings. With 9 rings, v 0.3 gives at 2.4, so ring 2 blended 0.4 of the way
  // to ring 3. The cap on i keeps v 1 in the last span, with i 7 and t 1, instead of reading past
  // the end.
  const float at = std::clamp(v, 0.0f, 1.0f) * static_cast<float>(rings.size() - 1);
  const auto i = std::min(static_cast<std::size_t>(at), rings.size() - 2);
  const float t = at - static_cast<float>(i);
  const FigureMeshes::Ring& a = rings[i];
  const FigureMeshes::Ring& b = rings[i + 1];
  return {a.y + (b.y - a.y) * t, a.rx + (b.rx - a.rx) * t, a.rz + (b.rz - a.rz) * t,
          a.forward + (b.forward - a.forward) * t};
}

}  // namespace

engine::MeshRef FigureMeshes::Surface(int columns, int rows, const std::function<Vec3(float, float)>& at,
                                      const std::function<Vec3(float, float)>& centre) {
  auto mesh = std::make_shared<engine::Mesh>();
  const float du = 1.0f / static_cast<float>(columns);
  const float dv = 1.0f / static_cast<float>(rows);
  // Both loops include their end value, so 16 x 8 quads take 17 x 9 vertices. On a closed body the
  // first and last columns share positions but keep their own u of 0 and 1, which the texture
  // needs at the seam.
  for (int row = 0; row <= rows; ++row) {
    for (int column = 0; column <= columns; ++column) {
      const float u = static_cast<float>(column) * du;
      const float v = static_cast<float>(row) * dv;
      const Vec3 p = at(u, v);
      // Tangents from the function itself, so that seams and ends shade like the rest; at a closed end
      // the ring has no extent and the normal is taken a little way in.
      Vec3 n(0);
      for (const float inward : {0.0f, 0.25f, 0.5f}) {
        const float vv = v < 0.5f ? v + inward * dv : v - inward * dv;
        // u may step half a column outside 0..1 here, so the position function has to accept that:
        // Lathe wraps round and Drape clamps. v is held inside the range below.
        const Vec3 tu = at(u + du * 0.5f, vv) - at(u - du * 0.5f, vv);
        const Vec3 tv = at(u, std::min(vv + dv * 0.5f, 1.0f)) - at(u, std::max(vv - dv * 0.5f, 0.0f));
        n = glm::cross(tu, tv);
        if (glm::length(n) > 1e-9f) break;
      }
      n = glm::length(n) > 1e-9f ? glm::normalize(n) : Vec3(0, v < 0.5f ? -1 : 1, 0);
      // The centre only decides the sign of the normal. At a closed end the point coincides with
      // its centre and gives no direction, so the normal is set straight down or up, the same for
      // the whole ring.
      const Vec3 away = p - centre(u, v);
      if (glm::dot(n, away) < 0) n = -n;
      if (glm::length(away) < 1e-6f) n = Vec3(0, v < 0.5f ? -1 : 1, 0);
      mesh->positions.push_back(p);
      mesh->normals.push_back(n);
      mesh->uvs.push_back({u, v});
    }
  }
  const auto index = [columns](int column, int row) {
    return static_cast<std::uint32_t>(row * (columns + 1) + column);
  };
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const std::uint32_t a = index(column, row), b = index(column + 1, row), c = index(column + 1, row + 1),
                          d = index(column, row + 1);
      // Clockwise seen from the side the normals point to.
      const Vec3 face = glm::cross(mesh->positions[d] - mesh->positions[a], mesh->positions[b] - mesh->positions[a]);
      const Vec3 facing = mesh->normals[a] + mesh->normals[b] + mesh->normals[c] + mesh->normals[d];
      const bool asIs = glm::dot(face, facing) >= 0;
      for (const std::uint32_t i : asIs ? std::array{a, d, c, a, c, b} : std::array{a, b, c, a, c, d})
        mesh->indices.push_back(i);
    }
  }
  return mesh;
}

engine::MeshRef FigureMeshes::Lathe(const std::vector<Ring>& rings, int segments) {
  const auto at = [&rings](float u, float v) {
    const Ring ring = RingAt(rings, v);
    // u 0 lies at -z, 0.25 at -x, 0.5 at +z and 0.75 at +x.
    const float a = 2 * kPi * u - kPi;
    return Vec3(std::sin(a) * ring.rx, ring.y, ring.forward + std::cos(a) * ring.rz);
  };
  const auto centre = [&rings](float, float v) {
    const Ring ring = RingAt(rings, v);
    return Vec3(0, ring.y, ring.forward);
  };
  // One row of quads per gap between rings, so each row of vertices falls on a given ring.
  return Surface(segments, static_cast<int>(rings.size()) - 1, at, centre);
}

engine::MeshRef FigureMeshes::Limb(float length, float top, float bottom, float depth) {
  std::vector<Ring> rings;
  // A rounded end below, a slight swell of muscle a third of the way down, a rounded end at the joint.
  const float swell = std::max(top, bottom) * 1.06f;
  // The radius follows a quarter circle: 0, then about 0.89 and 0.99 of the full radius. The tip
  // lies 0.7 of the radius beyond the length, so limbs chained end to end overlap at the joint. k
  // rises here and falls in the loop for the top, which keeps the heights ascending.
  for (const float k : {0.0f, 0.55f, 0.85f}) {
    const float r = bottom * std::sqrt(1 - (1 - k) * (1 - k));
    rings.push_back({-length - bottom * (1 - k) * 0.7f, r, r * depth});
  }
  rings.push_back({-length * 0.55f, (bottom + swell) * 0.5f, (bottom + swell) * 0.5f * depth});
  rings.push_back({-length * 0.3f, swell, swell * depth});
  for (const float k : {0.85f, 0.55f, 0.0f}) {
    const float r = top * std::sqrt(1 - (1 - k) * (1 - k));
    rings.push_back({top * (1 - k) * 0.7f, r, r * depth});
  }
  return Lathe(rings, 12);
}

engine::MeshRef FigureMeshes::Ellipsoid(Vec3 radii, int segments) {
  std::vector<Ring> rings;
  // 14 segments give 8 rings, about 26 degrees apart from pole to pole. Fewer than 4 segments
  // leave no ring between the poles.
  const int count = segments / 2 + 1;
  for (int i = 0; i < count; ++i) {
    const float polar = kPi * static_cast<float>(i) / static_cast<float>(count - 1);
    const float s = std::sin(polar);
    rings.push_back({-std::cos(polar) * radii.y, s * radii.x, s * radii.z});
  }
  return Lathe(rings, segments);
}

engine::MeshRef FigureMeshes::Drape(float from, float to, float radius, float flare, float length, float ragged,
                                    unsigned seed) {
  constexpr int kColumns = 16;
  DrawRandom random(seed);
  // One tip per column edge, so the last column has a right-hand neighbour to blend with. The same
  // seed repeats the same cut.
  std::vector<float> tips(kColumns + 1);
  for (float& tip : tips) tip = random.Range(0.0f, ragged);
  const float a0 = from * kPi / 180, a1 = to * kPi / 180;
  const auto tipAt = [&tips](float u) {
    const float at = u * kColumns;
    const auto i = std::min(static_cast<std::size_t>(at), tips.size() - 2);
    const float t = at - static_cast<float>(i);
    return tips[i] + (tips[i + 1] - tips[i]) * t;
  };
  const auto at = [=](float u, float v) {
    const float a = a0 + (a1 - a0) * std::clamp(u, 0.0f, 1.0f);
    // Close to the head at the crown, then falling straight with a little spread.
    const float fall = 1 - v;
    // The square root spreads the sheet early: a quarter of the way down it already has half the
    // flare.
    const float r = radius + flare * std::sqrt(fall);
    // Tips shorten the sheet and never lengthen it: length 0.3 with a tip of 0.05 ends at y -0.25.
    const float y = -(length - tipAt(std::clamp(u, 0.0f, 1.0f))) * fall;
    return Vec3(std::sin(a) * r, y, std::cos(a) * r);
  };
  const auto centre = [&at](float u, float v) { return Vec3(0, at(u, v).y, 0); };
  return Surface(kColumns, 8, at, centre);
}

}  // namespace content
