#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <utility>

#include "autoplay/BotRoute.h"
#include "engine/core/Math.h"

namespace autoplay {

class BotFingers;
struct BotView;

// The bot's legs and eyes: it walks a route with the stick, turning the view along the way with the look
// field, faces what it wants to look at, and backs away from what stops it.
class BotWalker {
 public:
  enum class Step { Going, Arrived, Stalled };

  // The view turns at most this fast, or, in a hurry, this.
  static constexpr float kTurnPerSecond = 300;
  static constexpr float kHurriedTurnPerSecond = 720;
  // Standing this near the end of the route counts as there.
  static constexpr float kArrived = 0.5f;
  // A walk that stalls this near the end of its route has arrived as near as it can.
  static constexpr float kCloseEnough = 1.5f;
  // The ground's drag slows the player by about this much per second of speed: the coasting distance is the
  // speed over this.
  static constexpr float kCoastRate = 5;
  // Getting unstuck: a step back, then a step to the side with more room.
  static constexpr double kBackUpSeconds = 0.3;
  static constexpr double kSidestepSeconds = 0.6;

  explicit BotWalker(std::uint32_t seed) : random_(seed) {}

  // A route from where the player stands; false when the mesh does not lead there.
  bool PlanTo(const BotView& view, const engine::Vec3& destination, double now);
  float RouteLength() const { return route_.Length(); }
  // One frame along the route: the stick toward the next corner, the view toward the way ahead.
  Step Walk(const BotView& view, BotFingers& fingers, double now, float dt);
  // Straight toward a point, the view with it, as for the last steps where the route ends short.
  void Head(const BotView& view, BotFingers& fingers, const engine::Vec3& point, float dt);
  // Turns the view toward the point with the stick let go; true once it looks there within `tolerance` degrees.
  bool Face(const BotView& view, BotFingers& fingers, const engine::Vec3& point, float dt, float tolerance);
  // A step back and one to the side, away from what stopped the walk, toward where the mesh has more room.
  void StartBackingUp(const BotView& view, double now);
  // True while backing up lasts.
  bool BackingUp(const BotView& view, BotFingers& fingers, double now);
  void SetHurry(bool hurry) { hurry_ = hurry; }
  // Once a frame, before the rest: keeps track of the speed.
  void Observe(const BotView& view, double now);

 private:
  void TurnToward(const BotView& view, BotFingers& fingers, float yaw, float pitch, float dt);

  BotRoute route_;
  engine::Vec3 destination_{0};
  std::mt19937 random_;
  double backUntil_ = -1;
  double sideUntil_ = -1;
  float side_ = 1;
  // Where the feet were over the last few frames: frames without a physics step show no motion.
  std::deque<std::pair<double, engine::Vec3>> trail_;
  float speed_ = 0;
  bool hurry_ = false;
};

}  // namespace autoplay
