#include "engine/nav/NavMeshAgent.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <glm/gtx/norm.hpp>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "engine/core/Log.h"
#include "engine/nav/NavMeshWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace engine {

namespace {

constexpr int kMaxPathPolys = 512;
constexpr int kMaxCorners = 128;
// Squared distance by which the object must have been moved by other code before the agent follows it.
constexpr float kMovedEpsilonSqr = 1e-8f;

float MoveTowardsAngle(float current, float target, float maxDelta) {
  float delta = std::fmod(target - current, 360.0f);
  if (delta > 180.0f) delta -= 360.0f;
  if (delta < -180.0f) delta += 360.0f;
  if (std::abs(delta) <= maxDelta) return current + delta;
  return current + (delta > 0 ? maxDelta : -maxDelta);
}

// Distances along the path are measured on the floor plan: corner heights come from the coarse polygon
// mesh and can sit a few tenths above the surface the agent stands on.
float FlatDistance(const Vec3& a, const Vec3& b) { return glm::length(Vec2(b.x - a.x, b.z - a.z)); }

// Moving less than this share of the step it asked for counts as being held.
constexpr float kStuckFraction = 0.1f;
constexpr float kStuckSeconds = 1.0f;

Vec3 PlaceExtents() {
  return Vec3(NavMeshWorld::kPlaceHorizontal, NavMeshWorld::kPlaceVertical, NavMeshWorld::kPlaceHorizontal);
}

}  // namespace

NavMeshAgent::NavMeshAgent() { corridor_.init(kMaxPathPolys); }

NavMeshAgent::~NavMeshAgent() = default;

NavMeshWorld& NavMeshAgent::World() {
  if (!world_) world_ = &GetScene().System<NavMeshWorld>();
  return *world_;
}

void NavMeshAgent::OnEnable() {
  World().Register(*this);
  placed_ = false;
  reportedOffMesh_ = false;
  EnsurePlaced();
}

void NavMeshAgent::OnDisable() {
  if (world_) world_->Unregister(*this);
  placed_ = false;
  hasDestination_ = false;
  ClearPath();
}

void NavMeshAgent::OnDestroy() {
  if (world_) world_->Unregister(*this);
}

bool NavMeshAgent::EnsurePlaced() {
  NavMeshWorld& world = World();
  if (!world.HasNavMesh()) {
    placed_ = false;
    return false;
  }
  if (placed_ && placedMeshVersion_ == world.MeshVersion()) return true;
  // On a replaced mesh the agent stays where it stood; otherwise it starts where its object is.
  return Place(placed_ ? position_ : Object().Position());
}

bool NavMeshAgent::Place(const Vec3& position) {
  NavMeshWorld& world = World();
  dtPolyRef ref = 0;
  Vec3 nearest;
  if (!world.FindNearest(position, PlaceExtents(), ref, nearest)) {
    placed_ = false;
    ClearPath();
    if (!reportedOffMesh_) {
      char where[96];
      std::snprintf(where, sizeof(where), " (%.2f, %.2f, %.2f)", position.x, position.y, position.z);
      Log::Write("NavMeshAgent " + Object().Path() + ": no navigation mesh near" + where);
      reportedOffMesh_ = true;
    }
    return false;
  }
  placed_ = true;
  reportedOffMesh_ = false;
  placedMeshVersion_ = world.MeshVersion();
  position_ = nearest;
  corridor_.reset(ref, &position_.x);
  ClearPath();
  pathPending_ = hasDestination_;
  WriteObjectPosition();
  return true;
}

bool NavMeshAgent::SetDestination(const Vec3& target) {
  if (!IsActiveAndEnabled() || !EnsurePlaced()) return false;
  dtPolyRef ref = 0;
  Vec3 nearest;
  if (!World().FindNearest(target, PlaceExtents(), ref, nearest)) return false;
  destination_ = nearest;
  hasDestination_ = true;
  pathPending_ = true;
  // A new way to go: the watch against being held starts again.
  watchSeconds_ = 0;
  watchAsked_ = 0;
  return true;
}

Vec3 NavMeshAgent::Destination() const { return hasDestination_ ? destination_ : position_; }

bool NavMeshAgent::Warp(const Vec3& position) {
  if (!IsActiveAndEnabled() || !World().HasNavMesh()) return false;
  return Place(position);
}

void NavMeshAgent::ResetPath() {
  hasDestination_ = false;
  ClearPath();
  if (placed_) corridor_.reset(corridor_.getFirstPoly(), &position_.x);
}

void NavMeshAgent::ClearPath() {
  pathPending_ = false;
  hasPath_ = false;
  corners_.clear();
  remaining_ = 0;
  currentSpeed_ = 0;
  velocity_ = Vec3(0);
}

void NavMeshAgent::Step(float dt) {
  if (!EnsurePlaced()) return;
  const Vec3 objectPosition = Object().Position();
  if (glm::distance2(objectPosition, writtenPosition_) > kMovedEpsilonSqr && !Place(objectPosition)) return;
  if (pathPending_) Plan();
  Move(dt);
  Turn(dt);
  WriteObjectPosition();
}

void NavMeshAgent::Plan() {
  pathPending_ = false;
  NavMeshWorld& world = World();
  dtNavMeshQuery& query = *world.Query();
  dtPolyRef targetRef = 0;
  Vec3 target;
  if (!world.FindNearest(destination_, PlaceExtents(), targetRef, target)) {
    ClearPath();
    return;
  }
  // A destination that moved a little (a chased player) is followed along the surface from the old
  // one, which saves a search over the whole map every frame.
  if (hasPath_ && corridor_.moveTargetPosition(&target.x, &query, &world.Filter()) &&
      corridor_.getLastPoly() == targetRef) {
    const float* moved = corridor_.getTarget();
    if (std::abs(moved[0] - target.x) < 1e-3f && std::abs(moved[2] - target.z) < 1e-3f) {
      const std::vector<dtPolyRef> path(corridor_.getPath(), corridor_.getPath() + corridor_.getPathCount());
      corridor_.setCorridor(&target.x, path.data(), int(path.size()));
      RefreshCorners();
      return;
    }
  }
  std::array<dtPolyRef, kMaxPathPolys> path;
  int count = 0;
  const dtStatus status = query.findPath(corridor_.getFirstPoly(), targetRef, &position_.x, &target.x, &world.Filter(),
                                         path.data(), &count, kMaxPathPolys);
  if (dtStatusFailed(status) || count == 0) {
    ClearPath();
    return;
  }
  // Unreachable: walk to the nearest point of the last polygon reached.
  if (path[std::size_t(count - 1)] != targetRef) {
    query.closestPointOnPoly(path[std::size_t(count - 1)], &destination_.x, &target.x, nullptr);
  }
  corridor_.setCorridor(&target.x, path.data(), count);
  hasPath_ = true;
  RefreshCorners();
}

void NavMeshAgent::RefreshCorners() {
  NavMeshWorld& world = World();
  std::array<float, kMaxCorners * 3> points;
  std::array<unsigned char, kMaxCorners> flags;
  std::array<dtPolyRef, kMaxCorners> polys;
  const int count =
      corridor_.findCorners(points.data(), flags.data(), polys.data(), kMaxCorners, world.Query(), &world.Filter());
  corners_.clear();
  for (int i = 0; i < count; ++i) corners_.emplace_back(points[i * 3], points[i * 3 + 1], points[i * 3 + 2]);
  cornersReachTarget_ = count < kMaxCorners || (flags[std::size_t(count - 1)] & DT_STRAIGHTPATH_END);
  SumRemaining();
}

void NavMeshAgent::SumRemaining() {
  remaining_ = 0;
  Vec3 from = position_;
  for (const Vec3& corner : corners_) {
    remaining_ += FlatDistance(from, corner);
    from = corner;
  }
  // More corners than the buffer holds: the rest of the way counts as a straight line.
  if (!cornersReachTarget_) {
    const float* target = corridor_.getTarget();
    remaining_ += FlatDistance(from, Vec3(target[0], target[1], target[2]));
  }
}

void NavMeshAgent::Move(float dt) {
  if (!hasPath_) return;
  RefreshCorners();
  const float toStop = std::max(0.0f, remaining_ - stoppingDistance);
  float desired = isStopped ? 0.0f : std::max(0.0f, speed);
  if (autoBraking) desired = std::min(desired, std::sqrt(2.0f * acceleration * toStop));
  currentSpeed_ = MoveTowards(currentSpeed_, desired, acceleration * dt);
  float step = std::min(currentSpeed_ * dt, toStop);
  if (corners_.empty() || step <= 0 || dt <= 0) {
    velocity_ = Vec3(0);
    if (toStop <= 0) currentSpeed_ = 0;
    return;
  }

  const float intended = step;
  // Along the straightened path, corner by corner. The surface is walked to each corner passed before the rest of
  // the step: a corner is where the path turns round the end of a wall, and a single move that cut past it would
  // slide along the wall and end short of it, on the wall's edge, from where Detour finds no way on.
  NavMeshWorld& world = World();
  dtNavMeshQuery& query = *world.Query();
  Vec3 point = position_;
  std::size_t reached = 0;
  while (step > 0 && reached < corners_.size()) {
    const float d = FlatDistance(point, corners_[reached]);
    if (d <= step) {
      step -= d;
      point = corners_[reached++];
      if (step > 0 && reached < corners_.size()) corridor_.movePosition(&point.x, &query, &world.Filter());
    } else {
      point += (corners_[reached] - point) * (step / d);
      step = 0;
    }
  }
  corridor_.movePosition(&point.x, &query, &world.Filter());
  const float* moved = corridor_.getPos();
  Vec3 newPosition(moved[0], moved[1], moved[2]);
  // Stand on the surface. A point on a polygon's very edge fails Detour's inside test, hence the fallback.
  float height = newPosition.y;
  if (dtStatusSucceed(query.getPolyHeight(corridor_.getFirstPoly(), &newPosition.x, &height))) {
    newPosition.y = height;
  } else {
    Vec3 closest;
    if (dtStatusSucceed(query.closestPointOnPoly(corridor_.getFirstPoly(), &newPosition.x, &closest.x, nullptr))) {
      newPosition.y = closest.y;
    }
  }
  velocity_ = (newPosition - position_) / dt;
  position_ = newPosition;

  corners_.erase(corners_.begin(), corners_.begin() + std::ptrdiff_t(reached));
  SumRemaining();
  // A guard, which the school's own mesh never calls on: should the surface refuse the steps the path asks for,
  // the agent would rock on the spot with its way still ahead, for ever. Over each second its way must shrink by a
  // share of what it asked to walk; if not, it plans its way anew, and if that leaves it held too, it stops where
  // it is, as at the end of its way. Either is logged.
  if (watchSeconds_ == 0) watchRemaining_ = remaining_ + intended;
  watchSeconds_ += dt;
  watchAsked_ += intended;
  if (watchSeconds_ < kStuckSeconds) return;
  const bool held = watchRemaining_ - remaining_ < watchAsked_ * kStuckFraction;
  watchSeconds_ = 0;
  watchAsked_ = 0;
  if (!held) {
    replannedWhileStuck_ = false;
  } else if (replannedWhileStuck_) {
    replannedWhileStuck_ = false;
    Log::Write("NavMeshAgent " + Object().Path() + ": held on the spot again, stops");
    ClearPath();
  } else {
    replannedWhileStuck_ = true;
    Log::Write("NavMeshAgent " + Object().Path() + ": held on the spot, plans its way again");
    Plan();
  }
  // Without braking the agent halts on the spot once it is there.
  if (remaining_ <= stoppingDistance + 1e-4f) currentSpeed_ = 0;
}

void NavMeshAgent::Turn(float dt) {
  if (!updateRotation) return;
  const Vec2 heading(velocity_.x, velocity_.z);
  if (glm::dot(heading, heading) < 1e-6f) return;
  SceneObject& object = Object();
  const Vec3 euler = object.EulerAngles();
  const float targetYaw = glm::degrees(std::atan2(heading.x, heading.y));
  object.SetEulerAngles(Vec3(euler.x, MoveTowardsAngle(euler.y, targetYaw, angularSpeed * dt), euler.z));
}

void NavMeshAgent::WriteObjectPosition() {
  SceneObject& object = Object();
  object.SetPosition(position_);
  writtenPosition_ = object.Position();
}

}  // namespace engine
