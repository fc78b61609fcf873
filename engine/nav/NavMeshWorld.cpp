/*
 * Finds points, paths and mesh edges through Detour and steps the scene's agents. Searches return
 * false until SetNavMesh has made a working query. World points first go through FindNearest,
 * which pairs a polygon with a point on it; paths and rays then start from that pair. The searches
 * are const but share the query's working memory, so two threads must not run them at once.
 */
#include "engine/nav/NavMeshWorld.h"

#include <algorithm>
#include <array>
#include <cfloat>

#include "DetourCommon.h"
#include "DetourNavMesh.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {

namespace {

constexpr int kMaxSearchNodes = 4096;
constexpr int kMaxPathPolys = 1024;
constexpr int kMaxCorners = 256;

// Keeps the polygon whose closest point is nearest in straight-line distance. Detour's own nearest
// search weighs height differently, which can pick the floor above on a multi-storey map.
class NearestPolygon : public dtPolyQuery {
 public:
  NearestPolygon(const dtNavMeshQuery& query, const float* point) : query_(query), point_(point) {}
  // Detour may deliver the candidates in several batches, so the best one is kept in members
  // between calls. A bestRef still 0 at the end means nothing was found.
  void process(const dtMeshTile* /*tile*/, dtPoly** /*polys*/, dtPolyRef* refs, int count) override {
    for (int i = 0; i < count; ++i) {
      float closest[3];
      if (dtStatusFailed(query_.closestPointOnPoly(refs[i], point_, closest, nullptr))) continue;
      const float d = dtVdistSqr(closest, point_);
      if (d < bestDistance) {
        bestDistance = d;
        bestRef = refs[i];
        dtVcopy(best, closest);
      }
    }
  }
  dtPolyRef bestRef = 0;
  float best[3]{};
  float bestDistance = FLT_MAX;

 private:
  const dtNavMeshQuery& query_;
  const float* point_;
};

}  // namespace

void DetourQueryDeleter::operator()(dtNavMeshQuery* query) const { dtFreeNavMeshQuery(query); }

NavMeshWorld::NavMeshWorld(Scene& /*scene*/) {}

// Members die in reverse order of declaration, so query_ goes before data_, whose mesh it points
// into.
NavMeshWorld::~NavMeshWorld() = default;

void NavMeshWorld::SetNavMesh(std::shared_ptr<const NavMeshData> data) {
  // The old query holds a bare pointer to the old mesh, so it must go before data_ may release
  // that mesh.
  query_.reset();
  data_ = std::move(data);
  ++meshVersion_;
  if (!data_) return;
  std::unique_ptr<dtNavMeshQuery, DetourQueryDeleter> query(dtAllocNavMeshQuery());
  // If allocation or init fails, query_ stays null although data_ is set, and HasNavMesh reports
  // false.
  if (query && dtStatusSucceed(query->init(&data_->Mesh(), kMaxSearchNodes))) query_ = std::move(query);
}

bool NavMeshWorld::FindNearest(const Vec3& point, const Vec3& halfExtents, dtPolyRef& ref, Vec3& nearest) const {
  if (!query_) return false;
  NearestPolygon search(*query_, &point.x);
  query_->queryPolygons(&point.x, &halfExtents.x, &filter_, &search);
  if (!search.bestRef) return false;
  ref = search.bestRef;
  nearest = Vec3(search.best[0], search.best[1], search.best[2]);
  return true;
}

bool NavMeshWorld::SamplePosition(const Vec3& point, float maxDistance, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  dtPolyRef ref = 0;
  Vec3 nearest;
  if (maxDistance < 0 || !FindNearest(point, Vec3(maxDistance), ref, nearest)) return false;
  const float distance = glm::distance(point, nearest);
  // The search box reaches farther at its corners than maxDistance: with 1, a corner lies about
  // 1.73 away. This check cuts the box down to a sphere.
  if (distance > maxDistance) return false;
  hit = {true, nearest, distance};
  return true;
}

bool NavMeshWorld::Place(const Vec3& point, Placed& placed) const {
  placed.asked = point;
  // No distance check follows, so a point beyond the box's reach in a straight line can still be
  // accepted near a corner.
  return FindNearest(point, Vec3(kPlaceHorizontal, kPlaceVertical, kPlaceHorizontal), placed.polygon, placed.onMesh);
}

bool NavMeshWorld::CalculatePath(const Vec3& from, const Vec3& to, std::vector<Vec3>& corners) const {
  Placed start, end;
  if (!Place(from, start) || !Place(to, end)) {
    corners.clear();
    return false;
  }
  return CalculatePath(start, end, corners);
}

bool NavMeshWorld::CalculatePath(const Placed& from, const Placed& to, std::vector<Vec3>& corners) const {
  corners.clear();
  if (!query_ || !from.polygon || !to.polygon) return false;
  const dtPolyRef startRef = from.polygon, endRef = to.polygon;
  const Vec3 start = from.onMesh;
  Vec3 end = to.onMesh;

  std::array<dtPolyRef, kMaxPathPolys> path;
  int pathCount = 0;
  const dtStatus status =
      query_->findPath(startRef, endRef, &start.x, &end.x, &filter_, path.data(), &pathCount, kMaxPathPolys);
  if (dtStatusFailed(status) || pathCount == 0) return false;
  // When the goal cannot be reached, findPath still succeeds with a path to the polygon it found
  // closest to it. With polygons A, B, C and goal D, the last entry C differs from endRef, so the
  // path is partial.
  const bool complete = path[std::size_t(pathCount - 1)] == endRef;
  // The end must lie on the last polygon of the path, so it moves to the point there closest to
  // the one originally asked for.
  if (!complete) query_->closestPointOnPoly(path[std::size_t(pathCount - 1)], &to.asked.x, &end.x, nullptr);

  std::array<float, kMaxCorners * 3> points;
  int pointCount = 0;
  query_->findStraightPath(&start.x, &end.x, path.data(), pathCount, points.data(), nullptr, nullptr, &pointCount,
                           kMaxCorners);
  for (int i = 0; i < pointCount; ++i) corners.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
  return complete && !corners.empty();
}

bool NavMeshWorld::Raycast(const Vec3& from, const Vec3& to, NavMeshHit& hit) const {
  hit = NavMeshHit{};
  dtPolyRef startRef = 0;
  Vec3 start;
  if (!FindNearest(from, Vec3(kPlaceHorizontal, kPlaceVertical, kPlaceHorizontal), startRef, start)) return false;
  std::array<dtPolyRef, kMaxPathPolys> visited;
  int visitedCount = 0;
  float t = 0;
  float normal[3];
  const Vec3 end(to.x, start.y, to.z);
  if (dtStatusFailed(query_->raycast(startRef, &start.x, &end.x, &filter_, &t, normal, visited.data(), &visitedCount,
                                     kMaxPathPolys)) ||
      visitedCount == 0) {
    return false;
  }
  // Detour leaves t at FLT_MAX when the ray reaches its end. A t of 0.25 on a ray 8 long means an
  // edge stops it 2 units from start.
  const bool blocked = t <= 1.0f;
  Vec3 point = blocked ? start + (end - start) * t : end;
  // The ray runs in the plane; the point is lifted onto the last polygon it crossed.
  float height = point.y;
  // If the height lookup fails, the point keeps the height of start.
  if (dtStatusSucceed(query_->getPolyHeight(visited[std::size_t(visitedCount - 1)], &point.x, &height))) {
    point.y = height;
  }
  hit = {blocked, point, glm::distance(start, point)};
  return blocked;
}

void NavMeshWorld::PostUpdate(Scene& /*scene*/, float dt) {
  std::erase_if(agents_, [](const Handle<NavMeshAgent>& agent) { return !agent; });
  for (const Handle<NavMeshAgent>& agent : agents_) {
    // Checked again because an earlier agent's Step may have destroyed this one.
    if (agent) agent->Step(dt);
  }
}

void NavMeshWorld::Register(NavMeshAgent& agent) {
  // A second registration is ignored, otherwise the agent would step twice per update.
  if (std::find(agents_.begin(), agents_.end(), &agent) == agents_.end()) agents_.emplace_back(agent);
}

void NavMeshWorld::Unregister(NavMeshAgent& agent) {
  std::erase_if(agents_, [&agent](const Handle<NavMeshAgent>& entry) { return !entry || entry == &agent; });
}

}  // namespace engine
