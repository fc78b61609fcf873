#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

// A static triangle mesh in the object's local space. Only front faces (clockwise seen from the front) block
// rays and casts, so a floor stops what comes from above. It never moves with a rigid body.
class MeshCollider : public Collider {
 public:
  MeshRef sharedMesh;

  MeshCollider();
  ~MeshCollider() override;

  // Triangle `index` of the built shape in the collider's own space, scale applied; false when there is none.
  bool Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const;

 protected:
  ShapeParams Params() const override { return {Vec3(0), Vec3(0), sharedMesh.get()}; }
  std::unique_ptr<btCollisionShape> BuildShape(const Vec3& scale) override;

 private:
  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btTriangleInfoMap> edgeInfo_;
};

}  // namespace engine
