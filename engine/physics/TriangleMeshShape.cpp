/*
 * Copies a mesh's triangles at one scale and wraps the copy in a Bullet triangle mesh shape. Build
 * does the work in order: vertices, checked indices, the array view over both, the tree, then the
 * edge table. Shared puts a process-wide table in front of Build, where a mutex guards the lookup
 * and a future hands the result to callers that arrive while it is being built.
 */
#include "engine/physics/TriangleMeshShape.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include <future>
#include <map>
#include <mutex>
#include <tuple>

namespace engine {

static_assert(sizeof(btScalar) == sizeof(float), "the vertex copy is handed to Bullet as btScalar");

TriangleMeshShape::TriangleMeshShape() = default;

// Defined here because the header only declares the Bullet types, and the unique_ptr members need
// them complete to delete them.
TriangleMeshShape::~TriangleMeshShape() = default;

std::shared_ptr<const TriangleMeshShape> TriangleMeshShape::Build(const Mesh& mesh, const Vec3& scale) {
  std::shared_ptr<TriangleMeshShape> built(new TriangleMeshShape());
  built->vertices_.reserve(mesh.positions.size() * 3);
  for (const Vec3& p : mesh.positions) {
    const Vec3 scaled = p * scale;
    built->vertices_.insert(built->vertices_.end(), {scaled.x, scaled.y, scaled.z});
  }
  const std::size_t vertexCount = mesh.positions.size();
  // Rounds down to whole triangles: 8 indices reserve 6, and the loop below likewise ignores the
  // last 2.
  built->indices_.reserve(mesh.indices.size() / 3 * 3);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t t[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
    if (t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount) {
      ++built->skipped_;
      continue;
    }
    built->indices_.insert(built->indices_.end(),
                           {static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2])});
  }
  if (built->indices_.empty()) return built;
  // Bullet gets pointers into both vectors, not copies, so neither may grow or be reassigned from
  // here on.
  built->arrays_ = std::make_unique<btTriangleIndexVertexArray>(
      built->TriangleCount(), built->indices_.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(built->vertices_.size() / 3), built->vertices_.data(), static_cast<int>(3 * sizeof(float)));
  built->shape_ = std::make_unique<btBvhTriangleMeshShape>(built->arrays_.get(), true);
  // Contacts on the seams between triangles get the face normal, so bodies slide over them without catching.
  built->edgeInfo_ = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(built->shape_.get(), built->edgeInfo_.get());
  return built;
}

std::shared_ptr<const TriangleMeshShape> TriangleMeshShape::Shared(const MeshRef& mesh, const Vec3& scale) {
  using Key = std::tuple<const Mesh*, float, float, float>;
  using Made = std::shared_future<std::shared_ptr<const TriangleMeshShape>>;
  struct Kept {
    MeshRef mesh;
    Made shape;
  };
  static std::mutex guard;
  static std::map<Key, Kept> kept;
  std::promise<std::shared_ptr<const TriangleMeshShape>> promise;
  Made shape;
  {
    const std::lock_guard lock(guard);
    auto [entry, isNew] = kept.try_emplace(Key(mesh.get(), scale.x, scale.y, scale.z));
    if (!isNew) {
      shape = entry->second.shape;
    } else {
      // The future is stored before the lock is released, so whoever finds this entry next has
      // something to wait on.
      entry->second = {mesh, promise.get_future().share()};
    }
  }
  // Built outside the lock, so that shapes of other meshes are built side by side; a second caller for the
  // same one waits for it.
  if (shape.valid()) return shape.get();
  // Only the caller that inserted the entry gets here, so the promise is set once.
  auto built = Build(*mesh, scale);
  promise.set_value(built);
  return built;
}

// The index counts the triangles that were kept: if Build skipped the mesh's triangle 1, its
// triangle 2 is index 1 here. Index 1 reads indices_[3] to [5], and a vertex number 5 there reads
// floats 15 to 17. The outputs are left alone on false.
bool TriangleMeshShape::Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const {
  if (index < 0 || index >= TriangleCount()) return false;
  auto vertex = [this](std::size_t i) {
    const std::size_t at = static_cast<std::size_t>(indices_[i]) * 3;
    return Vec3(vertices_[at], vertices_[at + 1], vertices_[at + 2]);
  };
  const std::size_t first = static_cast<std::size_t>(index) * 3;
  a = vertex(first);
  b = vertex(first + 1);
  c = vertex(first + 2);
  return true;
}

}  // namespace engine
