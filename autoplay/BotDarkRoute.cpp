/*
 * Finds a walkable line by sphere sweeps alone and hands it out corner by corner. Plan spreads
 * from the start, cell by cell, until one lies near the goal, follows the parents back and then
 * drops the steps a straight sweep can skip. Free decides both which steps exist and which
 * shortcuts hold. Steer relies on the corners of the last Plan and moves its index on as they are
 * reached; after a failed Plan there are none, and it returns nothing.
 */
#include "autoplay/BotDarkRoute.h"

#include <algorithm>
#include <cmath>
#include <queue>

#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsWorld.h"

namespace autoplay {

namespace {

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

}  // namespace

bool BotDarkRoute::Free(engine::PhysicsWorld& physics, const engine::SceneObject* self, const engine::Vec3& a,
                        const engine::Vec3& b) const {
  const engine::Vec3 way = b - a;
  const float length = glm::length(way);
  if (length < 1e-4f) return true;
  engine::RaycastHit hit;
  if (!physics.SphereCast(a, kBodyRadius, way / length, hit, length, engine::LayerMask::DefaultRaycastLayers,
                          engine::QueryTriggerInteraction::Ignore)) {
    return true;
  }
  // The body itself is where it stands, and the goal is there to be walked into.
  return hit.object == self;
}

bool BotDarkRoute::Plan(engine::PhysicsWorld& physics, const engine::SceneObject* self, const engine::Vec3& from,
                        const engine::Vec3& goal, float floorY) {
  Clear();
  next_ = 0;
  // 40 / 0.6 is cut down to 66 cells each way, so the grid is 133 by 133 with the start at (66,
  // 66).
  const int half = static_cast<int>(kReach / kCell);
  const int side = 2 * half + 1;
  const float y = floorY + kSweepHeight;
  const engine::Vec3 origin{from.x, y, from.z};
  auto at = [&](int i, int j) {
    return engine::Vec3{origin.x + static_cast<float>(i - half) * kCell, y,
                        origin.z + static_cast<float>(j - half) * kCell};
  };
  // Parent and visited mark in one: -1 is a cell not yet entered, and the start is its own parent
  // so that it is not entered again.
  std::vector<int> cameFrom(static_cast<std::size_t>(side * side), -1);
  std::queue<int> open;
  const int start = half * side + half;
  cameFrom[static_cast<std::size_t>(start)] = start;
  open.push(start);
  int reached = -1;
  static constexpr int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
  while (!open.empty()) {
    const int cell = open.front();
    open.pop();
    const int i = cell / side;
    const int j = cell % side;
    const engine::Vec3 here = at(i, j);
    if (FlatDistance(here, goal) < kGoalNear) {
      reached = cell;
      break;
    }
    for (const auto& step : kSteps) {
      const int ni = i + step[0];
      const int nj = j + step[1];
      if (ni < 0 || nj < 0 || ni >= side || nj >= side) continue;
      const int next = ni * side + nj;
      if (cameFrom[static_cast<std::size_t>(next)] >= 0) continue;
      // A blocked step leaves the neighbour unmarked, so it can still be entered from another
      // side.
      if (!Free(physics, self, here, at(ni, nj))) continue;
      cameFrom[static_cast<std::size_t>(next)] = cell;
      open.push(next);
    }
  }
  if (reached < 0) return false;
  std::vector<engine::Vec3> cells;
  for (int cell = reached; cell != start; cell = cameFrom[static_cast<std::size_t>(cell)]) {
    cells.push_back(at(cell / side, cell % side));
  }
  cells.push_back(origin);
  std::reverse(cells.begin(), cells.end());
  cells.push_back({goal.x, y, goal.z});
  // Straight on from each corner to the farthest step that can be seen and walked to.
  std::size_t i = 0;
  corners_.push_back(cells.front());
  while (i + 1 < cells.size()) {
    // The next step is taken without a sweep when nothing farther is free: the search has swept it
    // already, or it is the goal itself. So each round moves on by at least one.
    std::size_t far = i + 1;
    for (std::size_t j = cells.size() - 1; j > i + 1; --j) {
      if (Free(physics, self, cells[i], cells[j])) {
        far = j;
        break;
      }
    }
    corners_.push_back(cells[far]);
    i = far;
  }
  // Corner 0 is where the body already stands.
  next_ = corners_.size() > 1 ? 1 : 0;
  return true;
}

std::optional<engine::Vec3> BotDarkRoute::Steer(const engine::Vec3& feet) {
  while (next_ < corners_.size()) {
    if (FlatDistance(feet, corners_[next_]) > kCornerReached) return corners_[next_];
    ++next_;
  }
  return std::nullopt;
}

float BotDarkRoute::Length() const {
  float length = 0;
  for (std::size_t i = 1; i < corners_.size(); ++i) length += glm::distance(corners_[i - 1], corners_[i]);
  return length;
}

}  // namespace autoplay
