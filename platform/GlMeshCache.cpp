/*
 * Turns meshes into GPU buffers on first use and keeps them, keyed by the mesh's address, for as
 * long as the mesh lives. Get returns the stored copy or runs Upload, which fills in missing
 * normals, drops broken triangles, packs the vertices, and has Chunk sort the indices into nearby
 * groups before they are sent. Each entry holds only a weak reference, so the cache keeps no mesh
 * alive; buffers of dead meshes go in Collect, or in Get when their address is used again.
 * Construction of entries and their release both need the GL context current.
 */
#include "platform/GlMeshCache.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Math.h"

namespace platform {

namespace {

// 32 bytes a vertex instead of 48 in floats: on software GL the buffers sit in main memory. Normals in
// 16 bits a component (the fourth pads) light as smoothly as floats; vertex colours are 0..1 tints, which
// 8 bits hold as finely as the texels they multiply.
struct Vertex {
  float position[3];
  std::int16_t normal[4];
  float uv[2];
  std::uint8_t color[4];
};
// 12 bytes of position, 8 of normal, 8 of uv and 4 of colour, which puts them at offsets 0, 12, 20
// and 28. Hidden padding would change the stride and undo the saving.
static_assert(sizeof(Vertex) == 32);

// The triangles whose three indices name real vertices; a damaged mesh loses the others, not the frame.
std::vector<std::uint32_t> ValidIndices(const engine::Mesh& mesh) {
  std::vector<std::uint32_t> valid;
  valid.reserve(mesh.indices.size());
  const std::size_t count = mesh.positions.size();
  // Adding to i rather than subtracting from the unsigned size keeps an empty list from wrapping
  // round. One or two indices left over at the end are dropped: with 7, the triangles at 0 and 3
  // are read and 6 is not.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t* tri = &mesh.indices[i];
    if (tri[0] < count && tri[1] < count && tri[2] < count) valid.insert(valid.end(), tri, tri + 3);
  }
  if (valid.size() != mesh.indices.size()) {
    engine::Log::Write("Mesh with indices beyond its vertices: " +
                       std::to_string(mesh.TriangleCount() - valid.size() / 3) + " triangles are not drawn.");
  }
  return valid;
}

struct Sphere {
  engine::Vec3 center{0};
  float radius = 0;
};

// Takes the box around the indexed vertices and puts a sphere through its corners. It encloses
// them all but is not the tightest one: a box from (0, 0, 0) to (2, 4, 4) has a diagonal of 6,
// giving centre (1, 2, 2) and radius 3. The indices must already be valid, and none at all give a
// zero sphere.
Sphere BoundsOf(const engine::Mesh& mesh, const std::uint32_t* indices, std::size_t count) {
  if (count == 0) return {};
  engine::Vec3 low = mesh.positions[indices[0]], high = low;
  for (std::size_t i = 0; i < count; ++i) {
    low = glm::min(low, mesh.positions[indices[i]]);
    high = glm::max(high, mesh.positions[indices[i]]);
  }
  return {(low + high) * 0.5f, glm::length(high - low) * 0.5f};
}

// Orders the triangles by the grid cell their centre falls in and notes where each cell's run starts.
std::vector<GpuChunk> Chunk(const engine::Mesh& mesh, std::vector<std::uint32_t>& indices) {
  const std::size_t triangles = indices.size() / 3;
  // A small mesh stays a single chunk in its given order; an empty one also gets a chunk, with no
  // indices.
  if (triangles <= GlMeshCache::kChunkAbove) {
    const Sphere all = BoundsOf(mesh, indices.data(), indices.size());
    return {GpuChunk{0, static_cast<GLsizei>(indices.size()), all.center, all.radius}};
  }
  std::map<std::tuple<int, int, int>, std::vector<std::uint32_t>> cells;
  for (std::size_t t = 0; t < triangles; ++t) {
    const std::uint32_t* tri = &indices[t * 3];
    const engine::Vec3 centre = (mesh.positions[tri[0]] + mesh.positions[tri[1]] + mesh.positions[tri[2]]) / 3.0f;
    // Rounding down matters below zero: a centre at x = -3 gives -0.375 and so cell -1, while a
    // plain cast would put it in cell 0 with the triangles on the other side of the origin. A
    // triangle goes whole into the cell of its centre, so a chunk may reach beyond its 8-unit
    // cell.
    const engine::Vec3 cell = glm::floor(centre / GlMeshCache::kChunkSize);
    auto& run = cells[{static_cast<int>(cell.x), static_cast<int>(cell.y), static_cast<int>(cell.z)}];
    run.insert(run.end(), tri, tri + 3);
  }
  std::vector<GpuChunk> chunks;
  std::vector<std::uint32_t> ordered;
  ordered.reserve(indices.size());
  for (const auto& [cell, run] : cells) {
    const Sphere bounds = BoundsOf(mesh, run.data(), run.size());
    // The start is taken before the run is appended and counts indices, not bytes: after a first
    // run of 300 indices the second chunk starts at 300.
    chunks.push_back(
        {static_cast<GLint>(ordered.size()), static_cast<GLsizei>(run.size()), bounds.center, bounds.radius});
    ordered.insert(ordered.end(), run.begin(), run.end());
  }
  // The chunk offsets refer to this new order, so the caller's list has to be replaced along with
  // them.
  indices = std::move(ordered);
  return chunks;
}

GpuMesh Upload(const engine::Mesh& source) {
  engine::Mesh withNormals;
  const engine::Mesh* meshPointer = &source;
  // The packing loop reads a normal for each position, so the counts must match. The source is
  // shared and const, so normals are added to a copy, made only when needed; it has to outlive the
  // pointer to it.
  if (source.normals.size() != source.positions.size()) {
    withNormals = source;
    withNormals.EnsureNormals();
    meshPointer = &withNormals;
  }
  const engine::Mesh& mesh = *meshPointer;
  std::vector<std::uint32_t> indices = ValidIndices(mesh);
  std::vector<Vertex> vertices(mesh.positions.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    Vertex& v = vertices[i];
    const engine::Vec3& p = mesh.positions[i];
    // The shaders normalise after interpolating; unit length here keeps every component within -1..1.
    const float length = glm::length(mesh.normals[i]);
    // A zero normal is left as it is, since dividing by its length would give NaN.
    const engine::Vec3 n = length > 0 ? mesh.normals[i] / length : mesh.normals[i];
    const engine::Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : engine::Vec2(0);
    // Vertices without a colour get white, which leaves what it multiplies unchanged, so the
    // layout is the same for all meshes.
    const engine::Color c = i < mesh.colors.size() ? mesh.colors[i] : engine::Color::White();
    v = {{p.x, p.y, p.z},
         {engine::ToSnorm16(n.x), engine::ToSnorm16(n.y), engine::ToSnorm16(n.z), 0},
         {uv.x, uv.y},
         {engine::ToUnorm8(c.r), engine::ToUnorm8(c.g), engine::ToUnorm8(c.b), engine::ToUnorm8(c.a)}};
  }
  GpuMesh gpu;
  gpu.indexCount = static_cast<GLsizei>(indices.size());
  gpu.hasColors = !mesh.colors.empty();
  // Measured over the valid indices, so vertices that no drawn triangle uses don't enlarge the
  // sphere.
  const Sphere bounds = BoundsOf(mesh, indices.data(), indices.size());
  gpu.boundsCenter = bounds.center;
  gpu.boundsRadius = bounds.radius;
  // Has to run before the index buffer is filled, because it reorders indices.
  gpu.chunks = Chunk(mesh, indices);
  glGenVertexArrays(1, &gpu.vertexArray);
  glBindVertexArray(gpu.vertexArray);
  glGenBuffers(1, &gpu.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  glGenBuffers(1, &gpu.indexBuffer);
  // The vertex array records this binding, so it must be bound by now and be unbound before
  // another index buffer is.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  // Whole numbers reach the shaders as floats: normals in -1..1, colours in 0..1.
  auto attribute = [](GLuint slot, GLint size, GLenum type, std::size_t offset) {
    glEnableVertexAttribArray(slot);
    glVertexAttribPointer(slot, size, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offset));
  };
  attribute(GlMeshCache::kPosition, 3, GL_FLOAT, offsetof(Vertex, position));
  // Reads three of the four stored components; the last is padding.
  attribute(GlMeshCache::kNormal, 3, GL_SHORT, offsetof(Vertex, normal));
  attribute(GlMeshCache::kUv, 2, GL_FLOAT, offsetof(Vertex, uv));
  attribute(GlMeshCache::kColor, 4, GL_UNSIGNED_BYTE, offsetof(Vertex, color));
  glBindVertexArray(0);
  return gpu;
}

}  // namespace

GlMeshCache::~GlMeshCache() {
  for (auto& [key, entry] : entries_) Release(entry.gpu);
}

void GlMeshCache::Release(GpuMesh& gpu) {
  glDeleteBuffers(1, &gpu.vertexBuffer);
  glDeleteBuffers(1, &gpu.indexBuffer);
  glDeleteVertexArrays(1, &gpu.vertexArray);
  // Clears the names and chunks too, so that a second Release deletes nothing.
  gpu = {};
}

// The mesh must not be null, as a miss dereferences it. The returned reference survives later
// insertions, even when the map rehashes, but ends when its entry is erased, which can't happen
// while the caller holds the mesh.
const GpuMesh& GlMeshCache::Get(const engine::MeshRef& mesh) {
  const auto it = entries_.find(mesh.get());
  // A dead entry at the same address is a new mesh that reuses freed memory.
  if (it != entries_.end() && !it->second.source.expired()) return it->second.gpu;
  // The dead entry has to go first, since emplace leaves an existing key untouched.
  if (it != entries_.end()) {
    Release(it->second.gpu);
    entries_.erase(it);
  }
  Entry entry{mesh, Upload(*mesh)};
  // The entry is copied into the map, which is harmless because GpuMesh frees nothing on
  // destruction; only Release does.
  return entries_.emplace(mesh.get(), entry).first->second.gpu;
}

void GlMeshCache::Collect() {
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (it->second.source.expired()) {
      Release(it->second.gpu);
      // Erasing invalidates the iterator, so the walk goes on from the one erase returns.
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace platform
