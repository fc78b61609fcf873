#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class NavMeshWorld;
}

namespace autoplay {

// A way over the navigation mesh and the walk along it: which corner to head for next, how far is left,
// and whether the walk has stopped getting anywhere.
class BotRoute {
 public:
  // A corner counts as reached this near, on the ground.
  static constexpr float kCornerReached = 0.45f;
  // Progress looked at over this long; less than kProgress in that time is a stall.
  static constexpr double kStallWindow = 2;
  static constexpr float kProgress = 0.5f;
  // How far out from a corner the way turns.
  static constexpr float kCornerMargin = 0.45f;

  // The shortest way from `from` to `to` on the mesh; false, leaving the route empty, when the mesh does not
  // lead there.
  bool Plan(const engine::NavMeshWorld& nav, const engine::Vec3& from, const engine::Vec3& to, double now);
  void Clear();
  bool Empty() const { return corners_.empty(); }

  // The corner to head for from `feet`, passing those already reached; none once the end is reached.
  std::optional<engine::Vec3> Steer(const engine::Vec3& feet);
  // What comes after the corner being headed for; none at the last.
  std::optional<engine::Vec3> AfterNext() const;
  bool AtLastCorner() const { return !corners_.empty() && next_ + 1 >= corners_.size(); }
  // The way left along the route from `feet`.
  float Remaining(const engine::Vec3& feet) const;
  float Length() const;
  const std::vector<engine::Vec3>& Corners() const { return corners_; }
  // True once per window in which the way left did not shrink by kProgress.
  bool Stalled(const engine::Vec3& feet, double now);

 private:
  void KeepOffCorners(const engine::NavMeshWorld& nav);

  std::vector<engine::Vec3> corners_;
  std::size_t next_ = 0;
  double windowStart_ = 0;
  float windowRemaining_ = 0;
};

}  // namespace autoplay
