/*
 * Generates prop geometry in code and works out the angles for aiming one point at another. The
 * mesh builders each fill a fresh mesh, mostly through AddQuad, which appends four corners, a flat
 * normal and two triangles; the cylinder's end caps are written directly in the same clockwise
 * winding. Vertices are not shared between faces, so edges stay hard. No state is kept between
 * calls.
 */
#include "content/prefabs/PropMeshes.h"

#include <cmath>
#include <memory>
#include <numbers>

#include "content/textures/DrawRandom.h"

namespace content {

namespace {

using engine::Vec2;
using engine::Vec3;

constexpr float kPi = std::numbers::pi_v<float>;

// Adds a quad from its bottom-left, top-left, top-right and bottom-right corners as its viewer sees it,
// which is clockwise from the front.
void AddQuad(engine::Mesh& mesh, Vec3 bl, Vec3 tl, Vec3 tr, Vec3 br, Vec2 uvMin = Vec2(0), Vec2 uvMax = Vec2(1)) {
  // The corner order decides which way the face looks: bottom-left (0,0,0), top-left (0,1,0) and
  // bottom-right (1,0,0) give a normal of (0,0,-1), toward the viewer. The corners must span an
  // area, or there is no direction to normalise.
  const Vec3 normal = glm::normalize(glm::cross(tl - bl, br - bl));
  const auto first = static_cast<std::uint32_t>(mesh.positions.size());
  const Vec3 corners[] = {bl, tl, tr, br};
  const Vec2 uvs[] = {{uvMin.x, uvMin.y}, {uvMin.x, uvMax.y}, {uvMax.x, uvMax.y}, {uvMax.x, uvMin.y}};
  for (int i = 0; i < 4; ++i) {
    mesh.positions.push_back(corners[i]);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uvs[i]);
  }
  // Indices count from the vertices already in the mesh, which is what lets several quads share
  // one mesh.
  for (const std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mesh.indices.push_back(first + i);
}

void AddBox(engine::Mesh& mesh, Vec3 min, Vec3 max) {
  const float x0 = min.x, y0 = min.y, z0 = min.z, x1 = max.x, y1 = max.y, z1 = max.z;
  AddQuad(mesh, {x0, y0, z0}, {x0, y1, z0}, {x1, y1, z0}, {x1, y0, z0});  // front, seen from -z
  AddQuad(mesh, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}, {x0, y0, z1});  // back
  AddQuad(mesh, {x1, y0, z0}, {x1, y1, z0}, {x1, y1, z1}, {x1, y0, z1});  // right
  AddQuad(mesh, {x0, y0, z1}, {x0, y1, z1}, {x0, y1, z0}, {x0, y0, z0});  // left
  AddQuad(mesh, {x0, y1, z0}, {x0, y1, z1}, {x1, y1, z1}, {x1, y1, z0});  // top
  AddQuad(mesh, {x0, y0, z1}, {x0, y0, z0}, {x1, y0, z0}, {x1, y0, z1});  // bottom
}

}  // namespace

engine::MeshRef PropMeshes::Box(Vec3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  AddBox(*mesh, -size * 0.5f, size * 0.5f);
  return mesh;
}

engine::MeshRef PropMeshes::StandingBox(Vec3 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  AddBox(*mesh, Vec3(-size.x * 0.5f, 0, -size.z * 0.5f), Vec3(size.x * 0.5f, size.y, size.z * 0.5f));
  return mesh;
}

engine::MeshRef PropMeshes::Quad(Vec2 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  const Vec2 h = size * 0.5f;
  AddQuad(*mesh, {-h.x, -h.y, 0}, {-h.x, h.y, 0}, {h.x, h.y, 0}, {h.x, -h.y, 0});
  return mesh;
}

engine::MeshRef PropMeshes::FloorQuad(Vec2 size) {
  auto mesh = std::make_shared<engine::Mesh>();
  const Vec2 h = size * 0.5f;
  AddQuad(*mesh, {-h.x, 0, -h.y}, {-h.x, 0, h.y}, {h.x, 0, h.y}, {h.x, 0, -h.y});
  return mesh;
}

engine::MeshRef PropMeshes::Cylinder(float radius, float height, int segments, bool open) {
  auto mesh = std::make_shared<engine::Mesh>();
  // Angles start at +z and move toward +x. rim(segments) comes back round to rim(0), which closes
  // the wall, while u still runs on to 1 there instead of jumping back to 0.
  auto rim = [&](int i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return Vec3(std::sin(a) * radius, 0, std::cos(a) * radius);
  };
  const Vec3 up(0, height, 0);
  for (int i = 0; i < segments; ++i) {
    const Vec3 a = rim(i);
    const Vec3 b = rim(i + 1);
    const float u0 = static_cast<float>(i) / static_cast<float>(segments);
    const float u1 = static_cast<float>(i + 1) / static_cast<float>(segments);
    // Seen from outside, going round clockwise from above means b is to the viewer's left.
    AddQuad(*mesh, b, b + up, a + up, a, {u1, 0}, {u0, 1});
    // The same corners in the opposite order turn the normal toward the axis, so the inner wall is
    // lit from within.
    if (open) AddQuad(*mesh, a, a + up, b + up, b, {u0, 0}, {u1, 1});  // the inside wall
    const auto first = static_cast<std::uint32_t>(mesh->positions.size());
    // The bottom (and the lid of a closed one) as fans of triangles.
    for (const Vec3& p : {Vec3(0), b, a}) {
      mesh->positions.push_back(p);
      mesh->normals.push_back({0, -1, 0});
      // Lays the texture's inscribed circle on the disc: with radius 0.2, x from -0.2 to 0.2 maps
      // to u from 0 to 1. The radius must not be zero.
      mesh->uvs.push_back({0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)});
    }
    for (const std::uint32_t k : {0u, 1u, 2u}) mesh->indices.push_back(first + k);
    if (!open) {
      const auto top = static_cast<std::uint32_t>(mesh->positions.size());
      for (const Vec3& p : {up, a + up, b + up}) {
        mesh->positions.push_back(p);
        mesh->normals.push_back({0, 1, 0});
        mesh->uvs.push_back({0.5f + p.x / (2 * radius), 0.5f + p.z / (2 * radius)});
      }
      for (const std::uint32_t k : {0u, 1u, 2u}) mesh->indices.push_back(top + k);
    }
  }
  return mesh;
}

engine::MeshRef PropMeshes::Lump(float radius, unsigned seed) {
  auto mesh = std::make_shared<engine::Mesh>();
  DrawRandom random(seed);
  constexpr int kRings = 6;
  constexpr int kSides = 8;
  std::vector<float> bump((kRings + 1) * kSides);
  for (float& b : bump) b = random.Range(0.75f, 1.15f);
  // The modulo makes side 8 reuse the bump and angle of side 0, so the ball closes without a gap.
  auto at = [&](int ring, int side) {
    const float polar = kPi * static_cast<float>(ring) / kRings;
    const float azimuth = 2 * kPi * static_cast<float>(side % kSides) / kSides;
    // The sides of a pole ring must all meet in one point, so the poles take a fixed 0.9 in place
    // of their random bumps. Elsewhere a radius of 0.11 yields distances from about 0.083 to
    // 0.127, so a lump can reach past its nominal radius.
    const float r = radius * ((ring == 0 || ring == kRings) ? 0.9f : bump[ring * kSides + side % kSides]);
    return Vec3(std::sin(polar) * std::sin(azimuth), std::cos(polar), std::sin(polar) * std::cos(azimuth)) * r;
  };
  for (int ring = 0; ring < kRings; ++ring) {
    for (int side = 0; side < kSides; ++side) {
      const Vec2 uv0(static_cast<float>(side) / kSides, 1 - static_cast<float>(ring) / kRings);
      const Vec2 uv1(static_cast<float>(side + 1) / kSides, 1 - static_cast<float>(ring + 1) / kRings);
      AddQuad(*mesh, at(ring + 1, side + 1), at(ring, side + 1), at(ring, side), at(ring + 1, side), {uv1.x, uv1.y},
              {uv0.x, uv0.y});
    }
  }
  return mesh;
}

// Yaw 0 looks along +z and 90 along +x; a positive pitch looks down, hence the minus sign. An
// offset of (3, -5, 4) has a flat length of 5, giving pitch 45 and yaw about 37. Using atan2 also
// copes with a target straight above or below, where the flat length is 0.
Vec3 PropMeshes::LookAngles(Vec3 from, Vec3 to) {
  const Vec3 d = to - from;
  const float flat = std::sqrt(d.x * d.x + d.z * d.z);
  constexpr float kDegrees = 180.0f / kPi;
  return {-std::atan2(d.y, flat) * kDegrees, std::atan2(d.x, d.z) * kDegrees, 0};
}

}  // namespace content
