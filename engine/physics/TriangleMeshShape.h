#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

class btBvhTriangleMeshShape;
class btTriangleIndexVertexArray;
struct btTriangleInfoMap;

namespace engine {

// A mesh's triangles as Bullet collides with them: a copy of the vertices at one scale, the bounding volume
// tree over them and the table of inner edges. Nothing changes it once built, so any number of colliders in
// any number of worlds may share one; each holds it for as long as its Bullet object is in a world.
class TriangleMeshShape {
 public:
  // Triangles with indices outside the mesh are left out; without a triangle left there is no Bullet shape.
  static std::shared_ptr<const TriangleMeshShape> Build(const Mesh& mesh, const Vec3& scale);
  // The shape of a mesh that never changes, built on the first call for that mesh and scale and kept for the
  // rest of the process, so that every later load reuses it. The mesh is kept too: its address names it.
  static std::shared_ptr<const TriangleMeshShape> Shared(const MeshRef& mesh, const Vec3& scale);

  ~TriangleMeshShape();
  TriangleMeshShape(const TriangleMeshShape&) = delete;
  TriangleMeshShape& operator=(const TriangleMeshShape&) = delete;

  int TriangleCount() const { return static_cast<int>(indices_.size() / 3); }
  // Triangles of the mesh that Build left out.
  std::size_t SkippedTriangles() const { return skipped_; }
  // Triangle `index` at the built scale; false when there is none.
  bool Triangle(int index, Vec3& a, Vec3& b, Vec3& c) const;
  // Null without triangles. Bullet takes shapes by non-const pointer, but a static object's shape is only read:
  // no caller may change it (no scaling, margin or user pointer).
  btBvhTriangleMeshShape* BulletShape() const { return shape_.get(); }

 private:
  TriangleMeshShape();

  std::vector<float> vertices_;
  std::vector<int> indices_;
  std::size_t skipped_ = 0;
  // The shape points into the edge table and the arrays, which point into the copies above; members go in
  // reverse order.
  std::unique_ptr<btTriangleIndexVertexArray> arrays_;
  std::unique_ptr<btTriangleInfoMap> edgeInfo_;
  std::unique_ptr<btBvhTriangleMeshShape> shape_;
};

}  // namespace engine
