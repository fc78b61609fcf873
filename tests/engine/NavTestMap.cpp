/*
 * Makes the test geometry out of quads. Floors and boxes go through AddQuad, which appends four
 * vertices of its own per quad, so neighbouring pieces touch without sharing vertices. StoreyMap
 * puts them together and StoreyNavMesh keeps the mesh built from it.
 */
#include "tests/engine/NavTestMap.h"

#include "engine/nav/NavMeshBuilder.h"

namespace navtest {

using engine::Mesh;
using engine::Vec3;

namespace {

// Adds the quad a-b-c-d, wound so that its front faces along `outward`.
void AddQuad(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Vec3& outward) {
  // Exchanging b and d walks the same quad the other way round, so callers may list corners in
  // either direction.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0) std::swap(b, d);
  // Taken before the insert, so the indices point at the new vertices.
  const auto base = static_cast<std::uint32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
  mesh.indices.insert(mesh.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace

void AddFloor(Mesh& mesh, float x0, float x1, float z0, float z1, float y0, float y1) {
  AddQuad(mesh, {x0, y0, z0}, {x0, y0, z1}, {x1, y1, z1}, {x1, y1, z0}, Vec3(0, 1, 0));
}

void AddBox(Mesh& mesh, const Vec3& min, const Vec3& max) {
  // Corner i + 4 lies straight above corner i.
  const Vec3 p[8] = {{min.x, min.y, min.z}, {max.x, min.y, min.z}, {max.x, min.y, max.z}, {min.x, min.y, max.z},
                     {min.x, max.y, min.z}, {max.x, max.y, min.z}, {max.x, max.y, max.z}, {min.x, max.y, max.z}};
  AddQuad(mesh, p[0], p[1], p[2], p[3], Vec3(0, -1, 0));
  AddQuad(mesh, p[4], p[5], p[6], p[7], Vec3(0, 1, 0));
  AddQuad(mesh, p[0], p[1], p[5], p[4], Vec3(0, 0, -1));
  AddQuad(mesh, p[3], p[2], p[6], p[7], Vec3(0, 0, 1));
  AddQuad(mesh, p[0], p[3], p[7], p[4], Vec3(-1, 0, 0));
  AddQuad(mesh, p[1], p[2], p[6], p[5], Vec3(1, 0, 0));
}

Mesh StoreyMap() {
  Mesh mesh;
  AddFloor(mesh, 0, 30, 0, 10, 0, 0);
  AddBox(mesh, {9.9f, 0, 0}, {10.1f, 3, 7});
  // Height falls as x grows: 4 at x 18, 2 at x 23, 0 at x 28.
  AddFloor(mesh, 18, 28, 6, 10, 4, 0);
  AddFloor(mesh, 0, 18, 0, 10, 4, 4);
  AddFloor(mesh, 2, 12, 0, 4, 4, 8);
  AddFloor(mesh, 12, 30, 0, 10, 8, 8);
  AddFloor(mesh, 40, 50, 0, 10, 0, 0);
  return mesh;
}

std::shared_ptr<const engine::NavMeshData> StoreyNavMesh() {
  static const auto mesh = engine::NavMeshBuilder::Build(StoreyMap());
  return mesh;
}

}  // namespace navtest
