#pragma once

#include <memory>
#include <vector>

#include "DetourNavMeshQuery.h"
#include "engine/core/Math.h"
#include "engine/nav/NavMeshData.h"
#include "engine/nav/NavMeshHit.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneSystem.h"

namespace engine {

class NavMeshAgent;

struct DetourQueryDeleter {
  void operator()(dtNavMeshQuery* query) const;
};

// The scene's navigation: its mesh, queries on it, and the agents that walk it (moved after Update).
class NavMeshWorld : public SceneSystem {
 public:
  // Polygons searched for a point that is to be put on the mesh: generous in height, so a point at an
  // agent's eye or in mid-air still finds the floor under it.
  static constexpr float kPlaceHorizontal = 2.0f;
  static constexpr float kPlaceVertical = 4.0f;

  explicit NavMeshWorld(Scene& scene);
  ~NavMeshWorld() override;

  // Agents walking an old mesh are put on the new one at their next update. Null clears the mesh.
  void SetNavMesh(std::shared_ptr<const NavMeshData> data);
  const std::shared_ptr<const NavMeshData>& NavMesh() const { return data_; }
  bool HasNavMesh() const { return query_ != nullptr; }

  // The nearest point of the mesh within maxDistance of point.
  bool SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) const;
  // The corners of the shortest path, from the mesh point nearest to `from` to the one nearest to `to`.
  // True only when the path reaches `to`; otherwise the corners lead as close as the mesh allows.
  bool CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const;
  // A point put on the mesh once, for the many paths that start or end there.
  struct Placed {
    Vec3 asked{0};
    dtPolyRef polygon = 0;
    Vec3 onMesh{0};
  };
  // The polygon and mesh point nearest to the point, as a path finds them; false when none is near.
  bool Place(const Vec3& point, Placed& placed) const;
  bool CalculatePath(const Placed& from, const Placed& to, std::vector<Vec3>& corners) const;
  // Walks the mesh surface from `from` toward `to`; true when an edge of the mesh stops it first,
  // hit then holding where. Without a hit, hit.position is `to` on the mesh.
  bool Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit) const;

  int Priority() const override { return -10; }  // agents move before tweens and audio read positions
  void PostUpdate(Scene& scene, float dt) override;

  // For agents.
  void Register(NavMeshAgent& agent);
  void Unregister(NavMeshAgent& agent);
  // Counts mesh changes, so that an agent knows its polygon references went stale.
  int MeshVersion() const { return meshVersion_; }
  dtNavMeshQuery* Query() const { return query_.get(); }
  const dtQueryFilter& Filter() const { return filter_; }
  // The polygon and point of the mesh nearest to point (straight-line distance) inside the box.
  bool FindNearest(const Vec3& point, const Vec3& halfExtents, dtPolyRef& ref, Vec3& nearest) const;

 private:
  std::shared_ptr<const NavMeshData> data_;
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query_;
  dtQueryFilter filter_;
  std::vector<Handle<NavMeshAgent>> agents_;
  int meshVersion_ = 0;
};

}  // namespace engine
