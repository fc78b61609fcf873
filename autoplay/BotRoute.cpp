#include "autoplay/BotRoute.h"

#include <cmath>

#include "engine/nav/NavMeshWorld.h"

namespace autoplay {

namespace {

float FlatDistance(const engine::Vec3& a, const engine::Vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }
engine::Vec2 Flat(const engine::Vec3& v) { return {v.x, v.z}; }

}  // namespace

bool BotRoute::Plan(const engine::NavMeshWorld& nav, const engine::Vec3& from, const engine::Vec3& to, double now) {
  Clear();
  std::vector<engine::Vec3> corners;
  if (!nav.CalculatePath(from, to, corners) || corners.empty()) return false;
  corners_ = std::move(corners);
  KeepOffCorners(nav);
  // The first corner is where the walk starts.
  next_ = corners_.size() > 1 ? 1 : 0;
  windowStart_ = now;
  windowRemaining_ = Remaining(from);
  return true;
}

void BotRoute::KeepOffCorners(const engine::NavMeshWorld& nav) {
  // A shortest path grazes every corner it turns round, and the mesh lies nearer the walls than the
  // player's body is wide: each turn is taken a little out from the corner, as far as the mesh allows.
  const std::vector<engine::Vec3> original = corners_;
  for (std::size_t i = 1; i + 1 < original.size(); ++i) {
    const engine::Vec2 in = Flat(original[i] - original[i - 1]);
    const engine::Vec2 out = Flat(original[i + 1] - original[i]);
    if (glm::length(in) < 1e-3f || glm::length(out) < 1e-3f) continue;
    const engine::Vec2 away = glm::normalize(in) - glm::normalize(out);
    if (glm::length(away) < 0.1f) continue;
    const engine::Vec2 push = glm::normalize(away) * kCornerMargin;
    const engine::Vec3 wanted = original[i] + engine::Vec3(push.x, 0, push.y);
    engine::NavMeshHit edge;
    engine::Vec3 moved =
        nav.Raycast(original[i], wanted, edge) ? original[i] + (edge.position - original[i]) * 0.5f : wanted;
    moved.y = original[i].y;
    corners_[i] = moved;
  }
}

void BotRoute::Clear() {
  corners_.clear();
  next_ = 0;
}

std::optional<engine::Vec3> BotRoute::Steer(const engine::Vec3& feet) {
  while (next_ < corners_.size()) {
    const engine::Vec3& corner = corners_[next_];
    // Stairs: a corner on another storey is not reached by standing under or over it.
    if (FlatDistance(feet, corner) > kCornerReached || std::abs(feet.y - corner.y) > 1.2f) return corner;
    ++next_;
  }
  return std::nullopt;
}

std::optional<engine::Vec3> BotRoute::AfterNext() const {
  if (next_ + 1 >= corners_.size()) return std::nullopt;
  return corners_[next_ + 1];
}

float BotRoute::Remaining(const engine::Vec3& feet) const {
  if (next_ >= corners_.size()) return 0;
  float left = glm::distance(feet, corners_[next_]);
  for (std::size_t i = next_ + 1; i < corners_.size(); ++i) left += glm::distance(corners_[i - 1], corners_[i]);
  return left;
}

float BotRoute::Length() const {
  float length = 0;
  for (std::size_t i = 1; i < corners_.size(); ++i) length += glm::distance(corners_[i - 1], corners_[i]);
  return length;
}

bool BotRoute::Stalled(const engine::Vec3& feet, double now) {
  if (now - windowStart_ < kStallWindow) return false;
  const float left = Remaining(feet);
  const bool stalled = windowRemaining_ - left < kProgress;
  windowStart_ = now;
  windowRemaining_ = left;
  return stalled;
}

}  // namespace autoplay
