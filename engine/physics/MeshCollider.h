#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace engine {

class TriangleMeshShape;

// A static triangle mesh in the object's local space. Only front faces (clockwise seen from the front) block
// rays and casts, so a floor stops what comes from above. It never moves with a rigid body.
class MeshCollider : public Collider {
 public:
  MeshRef sharedMesh;
  // The mesh never changes and comes back on every load (the school): its Bullet shape, tree and edge table are
  // built once per process and shared by every later collider of it instead of being built again.
  bool shareShapeAcrossLoads = false;

  MeshCollider();
  ~MeshCollider() override;

  // Triangle `index` of the built shape in the collider's own space, scale applied; false when there is none.
  bool Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const;

 protected:
  ShapeParams Params() const override { return {Vec3(0), Vec3(0), sharedMesh.get()}; }
  std::shared_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

 private:
  std::shared_ptr<const TriangleMeshShape> triangles_;
};

}  // namespace engine
