#pragma once

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class PhysicsWorld;
class SceneObject;
}  // namespace engine

namespace autoplay {

// A way through a place the navigation mesh does not cover (the trap field): the floor around the player is
// felt out in a grid of steps, each step a body-wide sweep that a wall stops, and the shortest way over the
// free steps is taken, its corners pulled straight where nothing stands between.
class BotDarkRoute {
 public:
  static constexpr float kCell = 0.6f;
  // How far from where it starts the search feels its way.
  static constexpr float kReach = 40;
  // The sweep's radius and its height over the floor: the player's body, with a little room.
  static constexpr float kBodyRadius = 0.42f;
  static constexpr float kSweepHeight = 0.9f;
  // The goal counts as reached this near, on the ground: its own box stops the sweeps around it.
  static constexpr float kGoalNear = 1.8f;
  static constexpr float kCornerReached = 0.45f;

  // From `from` to near `goal` over the floor at `floorY`; `self` (the player's body) is no obstacle.
  bool Plan(engine::PhysicsWorld& physics, const engine::SceneObject* self, const engine::Vec3& from,
            const engine::Vec3& goal, float floorY);
  void Clear() { corners_.clear(); }
  bool Empty() const { return corners_.empty(); }
  // The corner to head for, passing those reached; none at the end.
  std::optional<engine::Vec3> Steer(const engine::Vec3& feet);
  float Length() const;
  const std::vector<engine::Vec3>& Corners() const { return corners_; }

 private:
  bool Free(engine::PhysicsWorld& physics, const engine::SceneObject* self, const engine::Vec3& a,
            const engine::Vec3& b) const;

  std::vector<engine::Vec3> corners_;
  std::size_t next_ = 0;
};

}  // namespace autoplay
