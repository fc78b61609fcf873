#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/render/Mesh.h"
#include "platform/Gl.h"

namespace platform {

// A run of a mesh's triangles that lie close together, with a sphere around them: a big mesh (a
// storey of the school) is cut into such pieces so that what the camera can't see is not drawn.
struct GpuChunk {
  GLint firstIndex = 0;
  GLsizei indexCount = 0;
  engine::Vec3 boundsCenter{0};
  float boundsRadius = 0;
};

// A mesh in GPU memory: one vertex array with positions, normals, uvs and colours (packed into whole
// numbers where that loses nothing seen), and its indices.
struct GpuMesh {
  GLuint vertexArray = 0;
  GLuint vertexBuffer = 0;
  GLuint indexBuffer = 0;
  GLsizei indexCount = 0;
  bool hasColors = false;
  // A sphere around the vertices in the mesh's own space, for leaving out what the camera can't see.
  engine::Vec3 boundsCenter{0};
  float boundsRadius = 0;
  std::vector<GpuChunk> chunks;  // in index order, covering every triangle
};

// Uploads each mesh once (meshes are immutable once shared) and frees it when the last reference
// to the mesh is gone.
class GlMeshCache {
 public:
  GlMeshCache() = default;
  ~GlMeshCache();
  GlMeshCache(const GlMeshCache&) = delete;
  GlMeshCache& operator=(const GlMeshCache&) = delete;

  const GpuMesh& Get(const engine::MeshRef& mesh);
  // Frees the GPU copies of meshes nobody holds any more.
  void Collect();
  std::size_t Size() const { return entries_.size(); }

  // Vertex attribute slots shared with the shaders.
  static constexpr GLuint kPosition = 0, kNormal = 1, kUv = 2, kColor = 3;
  // Meshes with more triangles than this are cut into chunks of about this many metres.
  static constexpr std::size_t kChunkAbove = 1024;
  static constexpr float kChunkSize = 8.0f;

 private:
  struct Entry {
    std::weak_ptr<const engine::Mesh> source;
    GpuMesh gpu;
  };
  static void Release(GpuMesh& gpu);

  std::unordered_map<const engine::Mesh*, Entry> entries_;
};

}  // namespace platform
