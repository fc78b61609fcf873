#include "engine/physics/MeshCollider.h"

#include <BulletCollision/CollisionDispatch/btInternalEdgeUtility.h>
#include <BulletCollision/CollisionShapes/btTriangleInfoMap.h>
#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace engine {

static_assert(sizeof(btScalar) == sizeof(float), "the vertex copy is handed to Bullet as btScalar");

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() {
  // The shape points into the arrays below, which go first.
  Release();
}

bool MeshCollider::Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const {
  if (index < 0 || static_cast<std::size_t>(index) * 3 + 2 >= indices_.size()) return false;
  auto vertex = [this](int i) {
    const std::size_t at = static_cast<std::size_t>(indices_[i]) * 3;
    return Vec3(vertices_[at], vertices_[at + 1], vertices_[at + 2]);
  };
  a = vertex(index * 3);
  b = vertex(index * 3 + 1);
  c = vertex(index * 3 + 2);
  return true;
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) {
  vertices_.clear();
  indices_.clear();
  if (sharedMesh) {
    const Mesh& mesh = *sharedMesh;
    for (const Vec3& p : mesh.positions) {
      const Vec3 scaled = p * scale;
      vertices_.insert(vertices_.end(), {scaled.x, scaled.y, scaled.z});
    }
    const std::size_t vertexCount = mesh.positions.size();
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t t[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
      if (t[0] >= vertexCount || t[1] >= vertexCount || t[2] >= vertexCount) continue;
      indices_.insert(indices_.end(), {static_cast<int>(t[0]), static_cast<int>(t[1]), static_cast<int>(t[2])});
    }
    if (indices_.size() != mesh.indices.size() / 3 * 3) {
      Log::Write("MeshCollider on '" + Object().Path() + "': triangles with indices outside the mesh were left out.");
    }
  }
  if (indices_.empty()) {
    Log::Write("MeshCollider on '" + Object().Path() + "' has no triangles; it collides with nothing.");
    arrays_.reset();
    edgeInfo_.reset();
    return nullptr;
  }
  arrays_ = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(indices_.size() / 3), indices_.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(vertices_.size() / 3), vertices_.data(), static_cast<int>(3 * sizeof(float)));
  auto shape = std::make_unique<btBvhTriangleMeshShape>(arrays_.get(), true);
  // Contacts on the seams between triangles get the face normal, so bodies slide over them without catching.
  edgeInfo_ = std::make_unique<btTriangleInfoMap>();
  btGenerateInternalEdgeInfo(shape.get(), edgeInfo_.get());
  return shape;
}

}  // namespace engine
