/*
 * Builds a collision shape from sharedMesh, either through the shared route or for this collider
 * alone, and keeps the triangles so that Triangle can look them up by index. The returned pointer
 * shares ownership of the whole triangle object while pointing at the Bullet shape inside.
 */
#include "engine/physics/MeshCollider.h"

#include <btBulletDynamicsCommon.h>

#include "engine/core/Log.h"
#include "engine/physics/TriangleMeshShape.h"
#include "engine/scene/SceneObject.h"

namespace engine {

MeshCollider::MeshCollider() = default;

MeshCollider::~MeshCollider() = default;

bool MeshCollider::Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const {
  return triangles_ && triangles_->Triangle(index, a, b, c);
}

std::shared_ptr<btCollisionShape> MeshCollider::BuildShape(const Vec3& scale) {
  // Dropped first, so that a build without a mesh cannot leave Triangle answering from the old
  // one.
  triangles_.reset();
  if (sharedMesh) {
    triangles_ = shareShapeAcrossLoads ? TriangleMeshShape::Shared(sharedMesh, scale)
                                       : TriangleMeshShape::Build(*sharedMesh, scale);
    if (triangles_->SkippedTriangles() > 0) {
      Log::Write("MeshCollider on '" + Object().Path() + "': triangles with indices outside the mesh were left out.");
    }
  }
  if (!triangles_ || !triangles_->BulletShape()) {
    Log::Write("MeshCollider on '" + Object().Path() + "' has no triangles; it collides with nothing.");
    triangles_.reset();
    return nullptr;
  }
  // The collider's shape holds the shared triangles for as long as its object is in a world.
  return std::shared_ptr<btCollisionShape>(triangles_, triangles_->BulletShape());
}

}  // namespace engine
